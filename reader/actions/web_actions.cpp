#include "reader/actions/web_actions.h"

#include <algorithm>
#include <cctype>

#include "platform/percent_encoding.h"
#include "platform/text_codec.h"
#include "platform/utf16_converter.h"
#include "reader/core/content_lines.h"
#include "reader/core/find_text.h"
#include "reader/core/resource_ids.h"
#include "reader/core/safe_file_name.h"
#include "reader/core/shell_open.h"
#include "reader/core/visible_text.h"

namespace reader {
namespace {

constexpr std::u16string_view kFavouriteFailed = u"Saved Failed!";
constexpr std::u16string_view kFavouriteFailedCaption = u"Bookmark";
constexpr std::u16string_view kPageFailedCaption = u"Wtai";
constexpr int kMaxFavouriteNumber = 9999;

constexpr std::size_t kBookmarkPrefixLength = 6;  // "MEBKM:"
constexpr std::size_t kLongestKey = 7;

// A bounded writer into a fixed field: stops at its capacity minus one and keeps it terminated.
class FieldWriter {
 public:
  explicit FieldWriter(std::span<char16_t> field) : field_(field) { Terminate(); }
  void Append(std::u16string_view text) {
    const std::size_t room = field_.empty() ? 0 : field_.size() - 1 - length_;
    const std::size_t n = std::min(room, text.size());
    std::copy_n(text.begin(), n, field_.begin() + static_cast<std::ptrdiff_t>(length_));
    length_ += n;
    Terminate();
  }

 private:
  void Terminate() {
    if (!field_.empty()) field_[length_] = 0;
  }
  std::span<char16_t> field_;
  std::size_t length_ = 0;
};

void WriteBookmarkUrl(std::u16string_view value, FieldWriter& url) {
  while (!value.empty() && IsContentBlank(value.front())) value.remove_prefix(1);
  if (HasPrefixFolded(value, u"http\\://")) {
    url.Append(u"http");
    value.remove_prefix(5);
  } else if (HasPrefixFolded(value, u"https\\://")) {
    url.Append(u"https");
    value.remove_prefix(6);
  } else if (!HasPrefixFolded(value, u"http://") && !HasPrefixFolded(value, u"https://")) {
    url.Append(u"http://");
  }
  url.Append(value);
  url.Append(u"\r\n");
}

void ShowText(const ActionContext& context, std::u16string_view text) {
  context.prompt->Show(text, context.resources->String(kCaptionMessage), PromptIcon::kNone);
}

// A URL with a control character is never opened or saved; the user is told why.
bool RefusedUrl(const ActionContext& context, std::u16string_view url) {
  if (!HoldsControlCharacter(url)) return false;
  ShowText(context, std::u16string(kControlInUrl) + std::u16string(url));
  return true;
}

// The bookmark parser ends its URL with CR LF, as the shortcut file's line wants; the browser and
// the dialog get the URL alone.
void DropLineEnd(std::array<char16_t, kWorkBufferUnits>& url) {
  std::u16string text(FieldText(url));
  if (text.ends_with(u"\r\n")) text.resize(text.size() - 2);
  CopyField(url, text);
}

bool IsWebUrl(std::u16string_view url) {
  for (const std::u16string_view scheme : {u"http://", u"https://"}) {
    if (url.size() > scheme.size() && HasPrefixFolded(url, scheme)) return true;
  }
  return false;
}

// Bytes a URL line of a shortcut file keeps; control characters (a line break among them) are
// percent-encoded, so the URL can never end its line.
bool KeptInShortcutUrl(unsigned char c) { return c >= 0x20 && c != 0x7F; }

void AppendUtf16Le(std::string& out, std::u16string_view text) {
  for (const char16_t unit : text) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
}

std::u16string EscapeXml(std::u16string_view text) {
  std::u16string out;
  for (const char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'\'': out += u"&apos;"; break;
      case u'"': out += u"&quot;"; break;
      default: out += c; break;
    }
  }
  return out;
}

std::u16string_view AfterFirstSemicolon(std::u16string_view link, bool wholeWithout) {
  const std::size_t semicolon = link.find(u';');
  if (semicolon == std::u16string_view::npos) return wholeWithout ? link : std::u16string_view();
  return link.substr(semicolon + 1);
}

// Path characters kept as they are in a file URL; every other byte is percent-encoded.
bool KeptInFileUrl(unsigned char c) {
  return std::isalnum(c) != 0 || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::u16string FileUrl(const std::filesystem::path& path) {
  const std::string encoded = platform::PercentEncoded(path.string(), KeptInFileUrl);
  std::u16string url = u"file://";
  url.append(encoded.begin(), encoded.end());
  return url;
}

void OpenUrlAction(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) {
  CopyField(buffers.w1, FieldText(record.text));
  OpenInBrowser(*context.launcher, FieldText(buffers.w1));
  context.mainWindow->PostClose();
}

bool ParseBookmark(std::u16string_view t, std::span<char16_t> urlField, std::span<char16_t> titleField) {
  FieldWriter url(urlField);
  FieldWriter title(titleField);
  const auto length = static_cast<int>(t.size());
  int n = length - 1;
  while (n >= 0 && IsContentBlank(t[static_cast<std::size_t>(n)])) --n;
  if (n < 0) n = length - 1;
  if (FindText(u"MEBKM:", t, 0, 0, true) != 0 || n < 1 || t.substr(static_cast<std::size_t>(n - 1), 2) != u";;") {
    return false;
  }
  bool haveTitle = false;
  bool haveUrl = false;
  for (int start = static_cast<int>(kBookmarkPrefixLength); start <= n;) {
    const int end = FindText(u";", t, start);
    if (end < 0 || end == n) break;
    const int colon = end > start ? FindText(u":", t, start, end) : -1;
    if (colon < 0) break;
    const std::u16string_view key = t.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(colon - start));
    const std::u16string_view value =
        t.substr(static_cast<std::size_t>(colon + 1), static_cast<std::size_t>(end - colon - 1));
    if (key.size() > kLongestKey) return false;
    if (KeyIs(key, u"TITLE")) {
      if (haveTitle) return false;
      haveTitle = true;
      title.Append(value);
    } else if (KeyIs(key, u"URL")) {
      if (haveUrl) return false;
      haveUrl = true;
      WriteBookmarkUrl(value, url);
    } else {
      return false;
    }
    start = end + 1;
  }
  return haveUrl;
}

bool SplitTextUrl(std::u16string_view text, std::span<char16_t> nameField, std::span<char16_t> urlField) {
  const auto isSpace = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  std::u16string_view words[2];
  std::size_t at = 0;
  for (std::u16string_view& word : words) {
    while (at < text.size() && isSpace(text[at])) ++at;
    const std::size_t begin = at;
    while (at < text.size() && !isSpace(text[at])) ++at;
    word = text.substr(begin, at - begin);
  }
  // Only a web address is taken from a text: another scheme (javascript:, file:) would hand the
  // stranger's text to the browser as something else.
  if (words[0].empty() || !IsWebUrl(words[1])) return false;
  CopyField(nameField, words[0]);
  CopyField(urlField, words[1]);
  return true;
}

void BookmarkAction(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) {
  const std::u16string_view text = FieldText(record.text);
  const bool parsed = record.type == TypeMebkm ? ParseBookmark(text, buffers.w1, buffers.w2)
                                               : SplitTextUrl(text, buffers.w2, buffers.w1);
  if (!parsed || context.webDialogs == nullptr) return ShowText(context, text);
  DropLineEnd(buffers.w1);
  if (RefusedUrl(context, FieldText(buffers.w1))) return;
  CopyField(buffers.w2, VisibleControls(FieldText(buffers.w2)));
  UrlResultDialog(context, buffers);
}

void UrlResultDialog(const ActionContext& context, WorkBuffers& buffers) {
  switch (context.webDialogs->RunUrlResultDialog(FieldText(buffers.w1))) {
    case UrlDialogCommand::kOpenUrl:
      OpenInBrowser(*context.launcher, FieldText(buffers.w1));
      context.mainWindow->PostClose();
      return;
    case UrlDialogCommand::kAddFavourite: FavouriteDialog(context, buffers); return;
    case UrlDialogCommand::kCancel: return;
  }
}

void FavouriteDialog(const ActionContext& context, WorkBuffers& buffers) {
  if (buffers.w2[0] == 0) CopyField(buffers.w2, context.resources->String(kEnterFileName));
  std::u16string name(FieldText(buffers.w2));
  std::u16string url(FieldText(buffers.w1));
  if (!context.webDialogs->RunFavouriteDialog(name, url)) return;
  CopyField(buffers.w2, name);
  CopyField(buffers.w1, url);
  switch (
      WriteFavourite(context.paths.favouritesFolder, FieldText(buffers.w2), FieldText(buffers.w1), FilesOf(context))) {
    case StoreOutcome::kWritten:
      context.prompt->Show(context.resources->String(kFavouriteSaved), context.resources->String(kCaptionMessage),
                           PromptIcon::kNone);
      return;
    case StoreOutcome::kRehearsed: return;
    case StoreOutcome::kExists:
    case StoreOutcome::kFailed: context.prompt->Show(kFavouriteFailed, kFavouriteFailedCaption, PromptIcon::kNone);
  }
}

std::string InternetShortcut(std::u16string_view url) {
  return "[InternetShortcut]\r\nURL=" + platform::PercentEncoded(platform::Utf16ToUtf8(url), KeptInShortcutUrl) +
         "\r\n";
}

StoreOutcome WriteFavourite(const std::filesystem::path& folder, std::u16string_view name, std::u16string_view url,
                            FileStore& files) {
  files.MakeFolder(folder);
  const std::string safeName = platform::Utf16ToUtf8(SafeFileNamePart(name));
  const std::string bytes = InternetShortcut(url);
  for (int number = 0; number <= kMaxFavouriteNumber; ++number) {
    const std::string file = safeName + (number == 0 ? "" : std::to_string(number)) + ".url";
    const StoreOutcome outcome = files.WriteNew(folder, file, bytes);
    if (outcome != StoreOutcome::kExists) return outcome;
  }
  return StoreOutcome::kFailed;
}

std::string WtaiPage(std::u16string_view link, std::u16string_view cardTitle, std::u16string_view prompt) {
  // clang-format off
  const std::u16string pieces[] = {
      u"<?xml version='1.0'?>\r\n",
      u"<!DOCTYPE wml PUBLIC '-//WAPFORUM//DTD WML 1.1//EN'\r\n",
      u"'http://www.wapforum.org/DTD/wml_1.1.xml'>\r\n",
      u"<wml>\r\n",
      u"<card title='" + EscapeXml(cardTitle) + u"'>\r\n",
      u"<p>\r\n",
      u"<a href='" + EscapeXml(link) + u"'>" + EscapeXml(prompt) + EscapeXml(AfterFirstSemicolon(link, false)),
      u"</a>\r\n",
      u"</p>\r\n",
      u"</card>\r\n",
      u"</wml>\n",
  };
  // clang-format on
  std::string page;
  AppendUtf16Le(page, u"\uFEFF");
  for (const std::u16string& piece : pieces) AppendUtf16Le(page, piece);
  return page;
}

std::string WtaiPageFileName(std::u16string_view link) {
  return "wtai_" + platform::Utf16ToUtf8(SafeFileNamePart(AfterFirstSemicolon(link, true))) + ".wml";
}

bool WriteWtaiPage(const std::filesystem::path& folder, std::u16string_view link, std::u16string_view cardTitle,
                   std::u16string_view prompt, FileStore& files) {
  const StoreOutcome outcome = files.WriteReplacing(folder, WtaiPageFileName(link), WtaiPage(link, cardTitle, prompt));
  return outcome == StoreOutcome::kWritten || outcome == StoreOutcome::kRehearsed;
}

void WtaiPageAction(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) {
  const std::u16string_view link = FieldText(record.text);
  if (RefusedUrl(context, link)) return;
  const std::filesystem::path path = context.paths.tempFolder / WtaiPageFileName(link);
  CopyField(buffers.caption, context.resources->String(kCallPageTitle));
  CopyField(buffers.w2, context.resources->String(kCallPagePrompt));
  if (!WriteWtaiPage(context.paths.tempFolder, link, FieldText(buffers.caption), FieldText(buffers.w2),
                     FilesOf(context))) {
    const std::optional<std::u16string> shownPath = platform::Utf8ToUtf16(path.string());
    context.prompt->Show((shownPath ? *shownPath : std::u16string()) + u" Saved Failed!", kPageFailedCaption,
                         PromptIcon::kNone);
    return;
  }
  CopyField(buffers.w1, FileUrl(path));
  ShellOpen(*context.launcher, FieldText(buffers.w1));
  context.mainWindow->PostClose();
}

}  // namespace reader
