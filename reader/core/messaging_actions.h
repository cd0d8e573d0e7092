#pragma once
// The actions that reach another person: a telephone call through the desktop's "tel:" handler,
// a short message through the modem, a mail through a mailto URL and a Skype call.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "reader/core/action_context.h"
#include "reader/core/sms_result.h"
#include "reader/core/work_buffers.h"

namespace reader {

// Splits an "SMSTO:NUMBER:TEXT", "SMS:NUMBER:TEXT", "NUMBER/TEXT" or "NUMBER:TEXT" content into
// the number (W1) and the message (W2); false when there is no separator or the number is empty.
// After the prefix, a "?" before any ":" makes it an "sms:" URI (RFC 5724): the number runs to the
// "?", the message is the query's percent-decoded "body".
bool ParseSms(std::u16string_view text, std::span<char16_t> number, std::span<char16_t> message);

// "%HH" escapes decoded; nothing when the result is not UTF-8.
std::optional<std::u16string> PercentDecoded(std::u16string_view text);

inline constexpr int kSmsAddressInternational = 1;

// The destination as the message is addressed: always of the international type, the number with
// its leading blanks and everything up to a leading "+" removed.
struct SmsAddress {
  int type = kSmsAddressInternational;
  std::u16string address;
  bool plusRemoved = false;  // the number was written "+CC...": it is a full international number
};

inline constexpr std::size_t kSmsAddressUnits = 256;

SmsAddress CleanSmsNumber(std::u16string_view number);

class SmsSender {
 public:
  virtual ~SmsSender() = default;
  virtual SmsResult Send(const SmsAddress& destination, std::u16string_view message) = 0;
};

// The number handed to ModemManager: a number that was written with "+" gets it back, as the
// international address type means it; any other is passed as it stands.
std::string ModemNumber(const SmsAddress& destination);

// SendSms: cleans the number up and sends; kSmsDelivered when the message went out.
SmsResult SendSms(SmsSender& sender, std::u16string_view number, std::u16string_view message);

// The three fields of a mail.
struct MailFields {
  std::u16string_view address, subject, body;
  bool hasSubject = false;
  bool hasBody = false;
};

// A mail text "ADDRESS[:SUBJECT[:BODY]]" split at its first two colons: the subject is there when
// the text has a colon, the body when it has a second one.
MailFields SplitMailText(std::u16string_view text);

// How a build writes a mailto URL: the subject's key, and the bytes of the fields' UTF-8 kept as
// they are (every other is percent-encoded).
struct MailtoForm {
  std::string_view subjectKey;
  bool (*keptInAddress)(unsigned char byte);
  bool (*keptInFields)(unsigned char byte);
};

// "mailto:" + address, "?" + the subject key + "=" + subject when there is a subject, "&body="
// (after a subject) or "?body=" + body when there is a body, encoded as `form` says.
std::string MailtoUrlText(const MailFields& fields, const MailtoForm& form);

// The reader's mailto URL (MailtoUrlText with "Subject"): characters that would change the URL's
// meaning for the mail program (blanks, "?", "&", "#", a "%" that starts no "%HH" escape, control
// characters) and every non-ASCII character (as its UTF-8 bytes) are percent-encoded; the
// fields' own "%HH" escapes are kept.
std::u16string MailtoUrl(std::u16string_view address, std::u16string_view subject, bool hasSubject,
                         std::u16string_view body, bool hasBody);

// Type 7: "ADDRESS[:SUBJECT[:BODY]]"; always succeeds.
void MailtoFromText(std::u16string_view text, std::span<char16_t> url);
// Type 13: a MATMSG text with TO and at most one SUB and one BODY; false when not valid.
bool MailtoFromMatmsg(std::u16string_view text, std::span<char16_t> url);
// Type 16: a MAILTO text of lines MAILTO:, SUBJECT:, BODY:; false when not valid. A one-line
// text that is a mailto URL is taken as it stands (only blanks, control and non-ASCII bytes
// encoded).
bool MailtoFromMailto(std::u16string_view text, std::span<char16_t> url);

// Type 3: hands "tel:NUMBER" to the desktop's opener; whether a handler took it is not reported.
void PlaceCall(Launcher& launcher, std::u16string_view number);

// Type 10: starts the Skype program with "callto://CALLEE" and closes the reader, or tells the
// user that Skype is not installed (an empty program).
void SkypeCall(const ActionContext& context, const std::string& skypeProgram, std::u16string_view callee);

}  // namespace reader
