#pragma once
// The forms in which a short message or a mail reaches the earlier reader besides its own: the
// "SMS:", "SMSTO:" and "sms:" forms of a short message, and a mail that already is a mailto URL
// or a MATMSG. Without these, the reader's own colon rule would take "SMS" for the number and
// "mailto" for the address.

#include <optional>
#include <string>
#include <string_view>

namespace reader_lite {

struct LiteShortMessage {
  std::u16string number;
  std::u16string message;
};

// "SMS:NUMBER[:TEXT]" and "SMSTO:NUMBER[:TEXT]" give the number after the prefix and the text
// after the next ":"; an "sms:NUMBER[?body=TEXT]" URI gives its number and its body, percent
// decoded. Nothing for any other text (the reader's own "NUMBER/TEXT" rule then applies).
std::optional<LiteShortMessage> PrefixedShortMessage(std::u16string_view text);

// The mailto URL of a mail text that is one already (as it stands) or a MATMSG (its TO, SUB and
// BODY); nothing for any other text (the "address:subject:body" rule then applies).
std::optional<std::u16string> FormedMailUrl(std::u16string_view text);

}  // namespace reader_lite
