#pragma once
// The messaging, contacts and structured-append actions behind the dispatcher's ContentActions
// seam, on the platform's stand-ins: the opener for "tel:" and files, ModemManager for short
// messages, the vdir address book for contacts, the temporary folder for vCard and joined files.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "reader/actions/structured_append.h"
#include "reader/core/content_actions.h"
#include "reader/core/messaging_actions.h"
#include "reader/platform/program_search.h"

namespace reader {

// What the program's settings give the actions (ContentActionSettingsFromEnvironment).
struct ContentActionSettings {
  std::string skypeProgram;                                  // empty: "skypeforlinux" or "skype" on the search path
  std::string searchPath = std::string(kDefaultSearchPath);  // the folders programs are looked for in
  std::optional<std::filesystem::path> contactsFolder;       // none: no address book
  // Whether some program opens files of a MIME type; none: the opener takes every type.
  std::function<bool(const std::string& mimeType)> handlesType;
};

class ReaderContentActions final : public ContentActions {
 public:
  ReaderContentActions(ContentActionSettings settings, SmsSender& sms) : settings_(std::move(settings)), sms_(sms) {}

  void PlaceCall(const ActionContext& context, std::u16string_view number) override;
  bool ParseSms(std::u16string_view text, WorkBuffers& buffers) override;
  SmsResult SendSms(std::u16string_view number, std::u16string_view message) override;
  bool BuildMailtoUrl(std::int32_t type, std::u16string_view text, WorkBuffers& buffers) override;
  void OpenVcard(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) override;
  bool AddContact(const ActionContext& context, const ResultRecord& record) override;
  void SkypeCall(const ActionContext& context, std::u16string_view callee) override;
  bool CollectPart(const ActionContext& context, const ResultRecord& record, WorkBuffers& buffers) override;
  void AbandonSeries() override { series_.PartCount = 0; }

  const SeriesState& series() const { return series_; }

 private:
  // The card in the reader's own address book, with the card code's question and message.
  void AddCardToBook(const ActionContext& context, std::u16string_view vcard);

  ContentActionSettings settings_;
  SmsSender& sms_;
  SeriesState series_;
};

}  // namespace reader
