// The resource module's files: read here, parsed by the core.
#include "platform/file_input.h"
#include "reader/core/resource_module.h"

namespace reader {
namespace {

// Far more than every text of the reader in any language; a larger file is no resource file.
constexpr std::size_t kMaxResourceFileBytes = 1 << 20;

}  // namespace

std::optional<ResourceModule> ResourceModule::FromFile(const std::filesystem::path& file) {
  const platform::FileInput input = platform::ReadRegularFile(file.string(), kMaxResourceFileBytes);
  if (input.status != platform::FileInputStatus::kOk) return std::nullopt;
  return FromText(input.bytes);
}

ResourceModule ResourceModule::ForLanguage(const std::filesystem::path& folder, std::uint16_t languageId) {
  std::optional<ResourceModule> loaded = FromFile(folder / ResourceFileName(languageId));
  return loaded ? std::move(*loaded) : BuiltIn();
}

}  // namespace reader
