/*
 * Plays the sound, clears the shared work buffers and switches on the record's type to the branch
 * that asks the user, where it has a question, and calls the action. The branches work on a copy
 * of the context whose prompt is a wrapper that makes control characters visible. Their result
 * says only whether a structured-append part was handled, not whether an action succeeded; when it
 * is false, a series in progress is abandoned.
 */
#include "reader/actions/dispatch_result.h"

#include <string>

#include "reader/actions/web_actions.h"
#include "reader/core/resource_format.h"
#include "reader/core/resource_ids.h"
#include "reader/core/shell_open.h"
#include "reader/core/visible_text.h"

namespace reader {
namespace {

// Every box of a dispatch shows the symbol's texts with their control characters as symbols and
// long runs breakable, whichever window or terminal shows it.
class VisiblePrompt final : public Prompt {
 public:
  explicit VisiblePrompt(Prompt& shown) : shown_(shown) {}
  bool AskOkCancel(std::u16string_view text, std::u16string_view caption) override {
    return shown_.AskOkCancel(VisibleForPrompt(text), VisibleControls(caption));
  }
  void Show(std::u16string_view text, std::u16string_view caption, PromptIcon icon) override {
    shown_.Show(VisibleForPrompt(text), VisibleControls(caption), icon);
  }

 private:
  // Held by reference: the wrapped prompt must outlive this object.
  Prompt& shown_;
};

// Ties one dispatch's context, record and buffers together for the branches.
class Dispatch {
 public:
  // The object keeps references and a view of the record's text, so the record, context and
  // buffers must stay alive until Run returns.
  Dispatch(const ResultRecord& record, const ActionContext& context, WorkBuffers& buffers)
      : record_(record), context_(context), buffers_(buffers), text_(FieldText(record.text)) {}

  // True when a structured-append part was handled.
  bool Run() {
    ContentActions* actions = context_.contentActions;
    switch (record_.type) {
      case TypeHttp:
      case TypeHttps:
        // Checked before the question, so that the user is not asked about an address that will
        // not be opened.
        if (RefusedUrl(text_)) return false;
        if (Ask(text_, kAskOpenUrl)) OpenUrlAction(context_, record_, buffers_);
        return false;
      case TypeTel:
        if (actions == nullptr) return ShowText();
        if (RefusedUrl(text_)) return false;
        if (Ask(text_, kAskCall)) {
          actions->PlaceCall(context_, text_);
          // The window closes only after the user agreed and the call was handed over; a refusal
          // leaves it open.
          context_.mainWindow->PostClose();
        }
        return false;
      case TypeNamePhone: return AddContact(FormatResource(u"%s\n%s", {text_, FieldText(record_.phone)}));
      case TypeAddressCard: return AddContact(AddressCardText());
      case TypeSms: return ShortMessage();
      case TypeWtai: WtaiPageAction(context_, record_, buffers_); return false;
      case TypeMail:
      case TypeMatmsg:
      case TypeMailto: return Mail();
      case TypeVcard:
      case TypeMecard:
      case TypeMemory:
        if (actions == nullptr) return ShowText();
        actions->OpenVcard(context_, record_, buffers_);
        return false;
      case TypeSkype:
        if (actions == nullptr) return ShowText();
        if (RefusedUrl(text_)) return false;  // it becomes the callto:// address
        actions->SkypeCall(context_, text_);
        return false;
      case TypeSilent:
      case TypeVcalendar: return false;
      case TypeMebkm:
      case TypeTextUrl: BookmarkAction(context_, record_, buffers_); return false;
      // CollectPart returns false for a part whose header fails its checks, and the series is then
      // dropped as for other content.
      case TypeAppendPart: return actions != nullptr && actions->CollectPart(context_, record_, buffers_);
      default: return ShowText();
    }
  }

 private:
  // The returned view points into buffers_.caption, so the next call to Caption changes what an
  // earlier result shows. A caller that keeps a caption for later copies it into a string.
  std::u16string_view Caption(int id) {
    CopyField(buffers_.caption, context_.resources->String(id));
    return FieldText(buffers_.caption);
  }

  bool Ask(std::u16string_view text, int caption) { return context_.prompt->AskOkCancel(text, Caption(caption)); }

  // A URL with a control character is not opened: the user is told why.
  bool RefusedUrl(std::u16string_view url) {
    if (!HoldsControlCharacter(url)) return false;
    context_.prompt->Show(std::u16string(kControlInUrl) + std::u16string(url), Caption(kCaptionMessage),
                          PromptIcon::kNone);
    return true;
  }

  bool ShowText() {
    context_.prompt->Show(text_, Caption(kCaptionMessage), PromptIcon::kNone);
    return false;
  }

  std::u16string AddressCardText() const {
    return FormatResource(context_.resources->String(kAddressCardText),
                          {text_, FieldText(record_.phone), FieldText(record_.zip), FieldText(record_.city),
                           FieldText(record_.address), FieldText(record_.email)});
  }

  bool AddContact(const std::u16string& question) {
    if (context_.contentActions == nullptr) return ShowText();
    // The contact is added only after the user's OK, and the success message follows only when
    // AddContact returns true.
    if (Ask(question, kAskAddContact) && context_.contentActions->AddContact(context_, record_)) {
      const std::u16string caption(Caption(kCaptionContacts));
      context_.prompt->Show(context_.resources->String(kContactAdded), caption, PromptIcon::kNone);
    }
    return false;
  }

  bool ShortMessage() {
    ContentActions* actions = context_.contentActions;
    // ParseSms leaves the recipient in w1 and the message in w2. The question and SendSms both
    // read them there, so nothing in between may reuse those two buffers.
    if (actions == nullptr || !actions->ParseSms(text_, buffers_)) return ShowText();
    // The recipient heads the question: the symbol chooses it, and the user must see whom (and at
    // what cost) the message goes to, an empty message included.
    const std::u16string question = FormatResource(
        u"%s\n%s\n%s", {FieldText(buffers_.w1), context_.resources->String(kSmsContent), FieldText(buffers_.w2)});
    if (!Ask(question, kAskSendSms)) return false;
    const std::u16string caption(Caption(kSmsResultCaption));
    const SmsResult result = actions->SendSms(FieldText(buffers_.w1), FieldText(buffers_.w2));
    // A rehearsed message was neither sent nor refused, so no result is reported.
    if (result == kSmsRehearsed) return false;
    context_.prompt->Show(context_.resources->String(result == kSmsDelivered ? kSmsSent : kSmsFailed), caption,
                          PromptIcon::kInformation);
    return false;
  }

  bool Mail() {
    ContentActions* actions = context_.contentActions;
    // The built address waits in w1 while the question is shown; Ask writes only to the caption
    // buffer and leaves it intact.
    if (actions == nullptr || !actions->BuildMailtoUrl(record_.type, text_, buffers_)) return ShowText();
    if (Ask(text_, kAskSendMail)) {
      ShellOpen(*context_.launcher, FieldText(buffers_.w1));
      context_.mainWindow->PostClose();
    }
    return false;
  }

  const ResultRecord& record_;
  const ActionContext& context_;
  WorkBuffers& buffers_;
  std::u16string_view text_;
};

}  // namespace

void DispatchResult(const ResultRecord& record, const ActionContext& context, WorkBuffers& buffers) {
  if (context.sound != nullptr) context.sound->PlaySync(context.paths.dataFolder / kFoundSoundFile);
  // The buffers are shared between dispatches; clearing them keeps one record's leftovers out of
  // the next one's texts.
  buffers.Clear();
  VisiblePrompt visible(*context.prompt);
  // The caller's context keeps its own prompt. The copy points at a local wrapper, which is enough
  // because Run finishes before this function returns.
  ActionContext shown = context;
  shown.prompt = &visible;
  const bool partHandled = Dispatch(record, shown, buffers).Run();
  // Parts count as one series only when no other content comes between them. After a URL, for
  // example, the next part starts a new series.
  if (!partHandled && context.contentActions != nullptr) context.contentActions->AbandonSeries();
}

}  // namespace reader
