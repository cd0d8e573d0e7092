#include "reader_text/charset_plugin.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "reader_text/charset_plugin_format.h"
#include "reader_text/text_conversion.h"

namespace reader_text {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::optional<std::string> ProgramFolder() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return std::nullopt;
  const std::string program(path.data(), static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  return program.substr(0, slash + 1);
}

}  // namespace

std::optional<std::string> PluginPath(int charset) {
  if (charset != kCharsetBig5 && charset != kCharsetGb2312) return std::nullopt;
  const std::optional<std::string> folder = ProgramFolder();
  if (!folder) return std::nullopt;
  return *folder + std::string(charset == kCharsetBig5 ? kBig5PluginName : kGb2312PluginName);
}

bool ConvertWithPluginFile(std::string_view bytes, int charset, const std::string& path, std::u16string& out) {
  out.clear();
  if (charset != kCharsetBig5 && charset != kCharsetGb2312) return false;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  const bool big5 = charset == kCharsetBig5;
  const PluginScramble scramble = big5 ? kBig5Scramble : kGb2312Scramble;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      continue;
    }
    if (i + 1 == bytes.size()) break;
    const auto trail = static_cast<std::uint8_t>(bytes[++i]);
    const std::uint16_t index = big5 ? Big5PluginIndex(lead, trail) : Gb2312PluginIndex(lead, trail);
    std::array<unsigned char, 2> entry{};
    if (std::fseek(file.get(), 2L * index, SEEK_SET) != 0 || std::fread(entry.data(), 1, 2, file.get()) != 2) {
      return false;
    }
    out.push_back(
        static_cast<char16_t>(ScrambleEntry(static_cast<std::uint16_t>(entry[0] | (entry[1] << 8)), index, scramble)));
  }
  return true;
}

bool ConvertWithPlugin(std::string_view bytes, int charset, std::u16string& out) {
  out.clear();
  const std::optional<std::string> path = PluginPath(charset);
  return path && ConvertWithPluginFile(bytes, charset, *path, out);
}

}  // namespace reader_text
