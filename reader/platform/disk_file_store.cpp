/*
 * Puts the file store interface on the real disk by passing each write to the temp folder helpers
 * and translating their outcome.
 */
#include "reader/platform/disk_file_store.h"

#include <system_error>

#include "reader/platform/temp_folder.h"

namespace reader {
namespace {

StoreOutcome Stored(WriteOutcome outcome) {
  switch (outcome) {
    case WriteOutcome::kWritten: return StoreOutcome::kWritten;
    case WriteOutcome::kExists: return StoreOutcome::kExists;
    case WriteOutcome::kFailed: break;
  }
  // Reached by kFailed and by a value outside the enum, so an unknown outcome counts as a failure.
  return StoreOutcome::kFailed;
}

}  // namespace

bool DiskFileStore::MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The folder may exist already, which create_directories does not treat as an error, so the
  // final check decides.
  return !error && std::filesystem::is_directory(folder, error);
}

StoreOutcome DiskFileStore::WriteNew(const std::filesystem::path& folder, std::string_view name,
                                     std::string_view bytes) {
  return Stored(WriteNewFile(folder, name, bytes));
}

StoreOutcome DiskFileStore::WriteReplacing(const std::filesystem::path& folder, std::string_view name,
                                           std::string_view bytes) {
  return Stored(WriteReplacingFile(folder, name, bytes));
}

// Built on the first call and shared by later callers, who do not own it.
FileStore& DiskFiles() {
  static DiskFileStore store;
  return store;
}

}  // namespace reader
