#include "content/mebkm.h"

#include "content/field_operations.h"
#include "content/tagged_fields.h"

namespace content {

std::string BuildMebkm(const BookmarkFields& fields) {
  TaggedContentWriter out(kMebkmPrefix);
  std::string title = fields.Title;
  EscapeField(title);
  out.Add("TITLE", title);
  std::string url = fields.URL;
  FilterField(url, FilterMailAddress);
  // The placeholder alone is left out only when it would be all there is; beside a title it
  // is written like any address.
  if (!(title.empty() && url == kUrlPlaceholder)) {
    EscapeField(url);
    out.Add("URL", url);
  }
  return std::move(out).Finish();
}

bool ParseMebkm(std::string_view text, std::size_t prefixPos, BookmarkFields& fields) {
  fields = {};
  ReadTaggedFields(text, prefixPos + kMebkmPrefix.size(), {{"TITLE", &fields.Title}, {"URL", &fields.URL}});
  return AnyFieldSet(fields);
}

}  // namespace content
