#pragma once
// What became of a short message.

namespace reader {

// Results of a send; everything but kSmsDelivered and kSmsRehearsed counts as a failed send.
enum class SmsResult {
  kSmsDelivered,
  kSmsNoService,   // no bus, or no ModemManager on it
  kSmsNoModem,     // no modem with the messaging interface
  kSmsNotCreated,  // the modem refused to create the message
  kSmsNotSent,     // the message was created but its send failed
  kSmsRehearsed,   // a dry run: what would be sent was printed, nothing left the program
};
using enum SmsResult;

}  // namespace reader
