#pragma once
// What the earlier reader's dispatcher asks of the phone beyond the reader's platform services:
// its short messages and its address book.

#include <string>
#include <string_view>

namespace reader_lite {

// A contact as the earlier reader adds it. A person card fills name and mobile telephone; a
// company card fills the company's name, its telephone, e-mail and postal address.
struct LiteContact {
  enum class Kind { kPerson, kCompany };
  Kind kind = Kind::kPerson;
  std::u16string name;       // person: the name; company: the company's name
  std::u16string telephone;  // person: mobile; company: business telephone
  std::u16string city;
  std::u16string street;
  std::u16string postalCode;
  std::u16string email;
};

enum class ContactOutcome { kAdded, kNoAddressBook, kFailed };

class LitePhoneServices {
 public:
  virtual ~LitePhoneServices() = default;
  // Sends `text` to `number` as it stands (address type unknown: no blanks or "+" removed);
  // 0 when it was sent.
  virtual int SendShortMessage(std::u16string_view number, std::u16string_view text) = 0;
  virtual ContactOutcome AddContact(const LiteContact& contact) = 0;
};

}  // namespace reader_lite
