#pragma once
// The reader's files written to disk (WriteNewFile and WriteReplacingFile).

#include "reader/core/action_context.h"
#include "reader/core/platform_interfaces.h"

namespace reader {

class DiskFileStore final : public FileStore {
 public:
  bool MakeFolder(const std::filesystem::path& folder) override;
  StoreOutcome WriteNew(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) override;
  StoreOutcome WriteReplacing(const std::filesystem::path& folder, std::string_view name,
                              std::string_view bytes) override;
};

// The one disk store, for callers given none.
FileStore& DiskFiles();

// The context's store, or the disk when it names none.
inline FileStore& FilesOf(const ActionContext& context) {
  return context.files != nullptr ? *context.files : DiskFiles();
}

}  // namespace reader
