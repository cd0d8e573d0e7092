#include "editor/settings_salvage.h"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace editor {
namespace {

bool Parses(const std::string& text) {
  GKeyFile* file = g_key_file_new();
  const bool parsed = g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_NONE, nullptr);
  g_key_file_free(file);
  return parsed;
}

bool IsBlankOrComment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

bool IsGroupHeader(std::string_view line) { return !line.empty() && line.front() == '['; }

bool Exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

}  // namespace

std::string SalvageKeyFileLines(std::string_view bytes) {
  std::string kept;
  bool inGroup = false;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string line(bytes.substr(start, end - start));
    start = end + 1;
    bool keep = false;
    if (line.find('\0') != std::string::npos) {
      keep = false;
    } else if (IsBlankOrComment(line)) {
      keep = Parses(line);
    } else if (IsGroupHeader(line)) {
      keep = Parses(line);
      inGroup = inGroup || keep;
    } else {
      // A value line counts only under a header that was kept, and only if it reads alone.
      keep = inGroup && Parses("[Setting]\n" + line);
    }
    if (keep) kept += line + "\n";
  }
  return kept;
}

std::optional<std::string> KeepDamagedFileAside(const std::string& path) {
  constexpr int kMostAttempts = 100;
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    const std::string aside = path + ".damaged" + (attempt == 1 ? std::string() : "-" + std::to_string(attempt));
    if (Exists(aside)) continue;
    if (std::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    return aside;
  }
  return std::nullopt;
}

std::string DescribeDamagedSettings(const std::string& path, const std::optional<std::string>& keptAs) {
  if (keptAs) {
    return "設定ファイル「" + path + "」が壊れていたため、「" + *keptAs +
           "」として残しました。\r\n読み取れた設定だけを使います。";
  }
  return "設定ファイル「" + path + "」が壊れていて、別の名前で残すこともできませんでした。\r\n" +
         "このファイルを失わないよう、終了時に設定を保存しません。";
}

}  // namespace editor
