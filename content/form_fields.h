#pragma once
// The fields of the three structured forms, as Shift_JIS strings. The member names are the
// form field names that the forms, the builders, the parsers and the settings share.

#include <string>
#include <string_view>

namespace content {

struct NameCardFields {
  std::string Name{};
  std::string Sound{};  // the reading of the name
  std::string Tel1{};
  std::string Tel2{};
  std::string Addr1{};  // mail addresses
  std::string Addr2{};
  std::string Memo{};

  bool operator==(const NameCardFields&) const = default;
};

struct MailFields {
  std::string MailTo{};
  std::string Subject{};
  std::string Body{};  // may hold CR LF

  bool operator==(const MailFields&) const = default;
};

// The text the bookmark form puts into an empty URL field; alone it is no address.
inline constexpr std::string_view kUrlPlaceholder = "http://";

struct BookmarkFields {
  std::string Title{};
  std::string URL{};

  bool operator==(const BookmarkFields&) const = default;
};

// What a parser reports: whether it found any non-empty field.
inline bool AnyFieldSet(const NameCardFields& f) {
  return !(f.Name.empty() && f.Sound.empty() && f.Tel1.empty() && f.Tel2.empty() && f.Addr1.empty() &&
           f.Addr2.empty() && f.Memo.empty());
}
inline bool AnyFieldSet(const MailFields& f) { return !(f.MailTo.empty() && f.Subject.empty() && f.Body.empty()); }
inline bool AnyFieldSet(const BookmarkFields& f) { return !(f.Title.empty() && f.URL.empty()); }

}  // namespace content
