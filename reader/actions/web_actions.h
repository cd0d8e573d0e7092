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
#include "reader/platform/temp_folder.h"

namespace reader {

// Types 1 and 2, after the user confirmed: the record's text in the browser; the reader closes.
void OpenUrlAction(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers);

// A MEBKM text: the URL (with "http://" put in front when it has no scheme, and CR LF after it)
// into `url`, the title into `title`; false when it is not a valid bookmark.
bool ParseBookmark(std::u16string_view text, std::span<char16_t> url, std::span<char16_t> title);

// The first two whitespace-separated words of `text`: the name and the URL; false with fewer.
bool SplitTextUrl(std::u16string_view text, std::span<char16_t> name, std::span<char16_t> url);

// Types 12 and 15: the URL result dialog, or the text shown when it does not parse.
void BookmarkAction(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers);

// The URL result dialog (306) and what its commands do, with W1 as the URL and W2 as the name.
void UrlResultDialog(const ActionContext& context, WorkBuffers& buffers);
// The favourite dialog (307): edits the name and URL, then saves the shortcut.
void FavouriteDialog(const ActionContext& context, WorkBuffers& buffers);

// The bytes of an Internet shortcut file for `url` (written as it stands, normally ending in CR LF).
std::string InternetShortcut(std::u16string_view url);

// Saves the shortcut as name + ".url" in `folder`, or name + n + ".url" with the first free
// n = 1, 2, 3, ... when that is taken. The name is made safe for a file name first. False when
// no file could be created.
bool WriteFavourite(const std::filesystem::path& folder, std::u16string_view name, std::u16string_view url);

// "file://" and the path, every byte but letters, digits and "/-._~" percent-encoded.
std::u16string FileUrl(const std::filesystem::path& path);

// The WML call page of `link` (UTF-16LE with its byte-order mark); the link and the number are
// escaped for XML.
std::string WtaiPage(std::u16string_view link, std::u16string_view cardTitle, std::u16string_view prompt);

// "wtai_" + the part of the link after its first ";" (the whole link without one) + ".wml",
// made safe for a file name.
std::string WtaiPageFileName(std::u16string_view link);

// Writes the page into `folder`; true when written.
bool WriteWtaiPage(const std::filesystem::path& folder, std::u16string_view link, std::u16string_view cardTitle,
                   std::u16string_view prompt);

// Type 6: writes the call page and opens it; the reader closes. A failure is reported.
void WtaiPageAction(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers);

}  // namespace reader
