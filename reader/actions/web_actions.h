#pragma once
// The dispatcher's actions for web contents: a URL opened in the browser, the bookmark and
// text-with-URL dialogs with their favourites, and the WML call page of "wtai://wp/mc;" links.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "reader/core/action_context.h"
#include "reader/core/result_record.h"
#include "reader/core/work_buffers.h"
#include "reader/platform/disk_file_store.h"
#include "reader/platform/temp_folder.h"

namespace reader {

// Types 1 and 2, after the user confirmed: the record's text in the browser; the reader closes.
void OpenUrlAction(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers);

// A MEBKM text: the URL (with "http://" put in front when it has no scheme, and CR LF after it)
// into `url`, the title into `title`; false when it is not a valid bookmark.
bool ParseBookmark(std::u16string_view text, std::span<char16_t> url, std::span<char16_t> title);

// The first two whitespace-separated words of `text`: the name and the URL; false with fewer, or
// when the second is not an "http://" or "https://" URL.
bool SplitTextUrl(std::u16string_view text, std::span<char16_t> name, std::span<char16_t> url);

// Types 12 and 15: the URL result dialog (with the URL alone, without the parser's CR LF), or the
// text shown when it does not parse; a URL holding a control character is refused with a message.
void BookmarkAction(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers);

// The URL result dialog (306) and what its commands do, with W1 as the URL and W2 as the name.
void UrlResultDialog(const ActionContext& context, WorkBuffers& buffers);
// The favourite dialog (307): edits the name and URL, then saves the shortcut.
void FavouriteDialog(const ActionContext& context, WorkBuffers& buffers);

// The bytes of an Internet shortcut file for `url`: its line ends in CR LF, and control
// characters inside the URL are percent-encoded, so no content line reaches the file's structure.
std::string InternetShortcut(std::u16string_view url);

// Saves the shortcut as name + ".url" in `folder`, or name + n + ".url" with the first free
// n = 1, 2, 3, ... when that is taken. The name is made safe for a file name first. kFailed when
// no file could be created.
StoreOutcome WriteFavourite(const std::filesystem::path& folder, std::u16string_view name, std::u16string_view url,
                            FileStore& files = DiskFiles());

// "file://" and the path, every byte but letters, digits and "/-._~" percent-encoded.
std::u16string FileUrl(const std::filesystem::path& path);

// The WML call page of `link` (UTF-16LE with its byte-order mark); the link and the number are
// escaped for XML.
std::string WtaiPage(std::u16string_view link, std::u16string_view cardTitle, std::u16string_view prompt);

// "wtai_" + the part of the link after its first ";" (the whole link without one) + ".wml",
// made safe for a file name.
std::string WtaiPageFileName(std::u16string_view link);

// Writes the page into `folder`; true when written (or, in a dry run, when the write was printed).
bool WriteWtaiPage(const std::filesystem::path& folder, std::u16string_view link, std::u16string_view cardTitle,
                   std::u16string_view prompt, FileStore& files = DiskFiles());

// Type 6: writes the call page and opens it; the reader closes. A failure is reported.
void WtaiPageAction(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers);

}  // namespace reader
