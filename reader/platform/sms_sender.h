#pragma once
// Sending a short message. The reader's stand-in for the phone's SMS service is ModemManager on
// the system D-Bus: the first modem that can send messages creates the message and sends it.

#include <string>
#include <string_view>

#include "reader/core/messaging_actions.h"

namespace reader {

class ModemManagerSms final : public SmsSender {
 public:
  // `busAddress` empty: the system bus; else a D-Bus address (a private bus in tests).
  explicit ModemManagerSms(std::string busAddress = {}) : busAddress_(std::move(busAddress)) {}

  // Synchronous: returns when ModemManager has answered the send.
  int Send(const SmsAddress& destination, std::u16string_view message) override;

 private:
  std::string busAddress_;
};

}  // namespace reader
