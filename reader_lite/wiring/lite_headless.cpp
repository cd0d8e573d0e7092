#include "reader_lite/wiring/lite_headless.h"

#include "reader/platform/temp_folder.h"
#include "reader/wiring/reader_settings.h"
#include "reader_lite/wiring/lite_dispatch_services.h"

namespace reader_lite {
namespace {

constexpr const char* kPageFolderName = "lite-pages";

}  // namespace

std::optional<std::filesystem::path> PreparePageFolder() {
  const std::optional<std::filesystem::path> base = reader::ChooseTempFolder();
  if (!base) return std::nullopt;
  const std::filesystem::path folder = *base / kPageFolderName;
  if (!reader::EnsurePrivateFolder(folder)) return std::nullopt;
  reader::ClearPages(folder);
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
  hooks.shell = reader::ShellSettingsFromEnvironment();
  hooks.makeDecodeThread = [&](const reader::DispatchSeams& seams) {
    services = std::make_unique<LiteDispatchServices>(seams, options.dryRun, out, *pageFolder);
    return LiteDecodeThreadFactory(*services, out);
  };
  return reader::RunHeadless(options, hooks, out, err);
}

}  // namespace reader_lite
