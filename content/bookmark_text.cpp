/*
 * Copies the title as it stands and filters the address; a bare placeholder address is dropped
 * only when there is no title.
 */
#include "content/bookmark_text.h"

#include "content/field_operations.h"

namespace content {

std::string BuildBookmarkText(const BookmarkFields& fields) {
  std::string text;
  if (!fields.Title.empty()) text = fields.Title + "\r\n";
  std::string url = fields.URL;
  FilterField(url, FilterMailAddress);
  if (!(text.empty() && url == kUrlPlaceholder) && !url.empty()) text += url + "\r\n";
  return text;
}

}  // namespace content
