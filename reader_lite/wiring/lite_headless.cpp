#include "reader_lite/wiring/lite_headless.h"

#include <string>
#include <system_error>

#include "reader/platform/temp_folder.h"
#include "reader_lite/wiring/lite_dispatch_services.h"

namespace reader_lite {
namespace {

constexpr const char* kPageFolderName = "lite-pages";
constexpr std::string_view kPageSuffix = ".wml";

}  // namespace

std::optional<std::filesystem::path> PreparePageFolder() {
  const std::optional<std::filesystem::path> base = reader::ChooseTempFolder();
  if (!base) return std::nullopt;
  const std::filesystem::path folder = *base / kPageFolderName;
  if (!reader::EnsurePrivateFolder(folder)) return std::nullopt;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && !entry.is_symlink(error) && name.ends_with(kPageSuffix)) {
      std::filesystem::remove(folder / name, error);
    }
  }
  return folder;
}

int RunLiteHeadless(const reader::HeadlessOptions& options, std::FILE* out, std::FILE* err) {
  const std::optional<std::filesystem::path> pageFolder = PreparePageFolder();
  if (!pageFolder) {
    std::fprintf(err, "tagsprite-lite: no private folder for the call pages\n");
    return reader::kHeadlessFailed;
  }
  std::unique_ptr<LiteDispatchServices> services;  // outlives the shell whose thread uses it
  reader::HeadlessHooks hooks;
  hooks.makeDecodeThread = [&](const reader::DispatchSeams& seams) {
    services = std::make_unique<LiteDispatchServices>(seams, options.dryRun, out, *pageFolder);
    return LiteDecodeThreadFactory(*services, out);
  };
  return reader::RunHeadless(options, hooks, out, err);
}

}  // namespace reader_lite
