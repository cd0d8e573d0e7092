/*
 * Carries out the action that a decoded symbol's raw type calls for, such as a call, a web page, a
 * message, a mail or a new contact. LiteDispatch plays the sound and hands over to Act, which
 * picks the handler and decodes some fields from UTF-8 in place first. Handlers split the fields
 * at separators, some ask the user before acting, and they work through the context's launcher,
 * phone and prompt. Several close the main window once the action is done or started. In the
 * context, sound and phone may be null; launcher, prompt and mainWindow must be set.
 */
#include "reader_lite/dispatch/lite_dispatch.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/text_codec.h"
#include "reader/actions/dispatch_result.h"
#include "reader/actions/web_actions.h"
#include "reader/core/messaging_actions.h"
#include "reader/core/shell_open.h"
#include "reader_lite/dispatch/lite_message_forms.h"
#include "reader_lite/dispatch/lite_postal_table.h"
#include "reader_lite/dispatch/lite_texts.h"

namespace reader_lite {
namespace {

using reader::PromptIcon;

// The call, web and contact prompts put the question in the caption and the decoded data in the
// body; the purchase and short message prompts ask in the body instead.
constexpr std::u16string_view kCallCaption = u"確定要撥出電話嗎?";
constexpr std::u16string_view kWebCaption = u"確定要連上網際網路?";
// Purchase puts the product name between this and kPurchaseQuestionEnd, so the two are halves of
// one sentence.
constexpr std::u16string_view kPurchaseQuestion = u"您確定購買產品";
constexpr std::u16string_view kPurchaseQuestionEnd = u"嗎?";
constexpr std::u16string_view kPurchaseCaption = u"產品資訊";
constexpr std::u16string_view kPurchaseResultCaption = u"交易訊息";
constexpr std::u16string_view kSmsSent = u"簡訊傳送完成!";
constexpr std::u16string_view kSmsFailed = u"簡訊傳送失敗!";
constexpr std::u16string_view kContactCaption = u"確定要新增至連絡人嗎?";
constexpr std::u16string_view kContactAdded = u"已新增至連絡人!";
constexpr std::u16string_view kAddressBookCaption = u"通訊錄";
constexpr std::u16string_view kNoAddressBook = u"Cannot start POOM session";
constexpr std::u16string_view kNoAddressBookCaption = u"COM Error";
constexpr std::u16string_view kTextCaption = u"訊息";
constexpr std::u16string_view kSmsQuestion = u"您要傳送此簡訊內容嗎?";
constexpr std::u16string_view kSmsCaption = u"簡訊內容";
constexpr std::u16string_view kSmsResultCaption = u"傳送訊息";
constexpr std::u16string_view kCallPageTitle = u"撥打電話";
constexpr std::u16string_view kCallPagePrompt = u"請點選撥打下列電話:";
constexpr std::u16string_view kPageFailed = u"Could not write file";
constexpr std::u16string_view kPageFailedCaption = u"Save Error:";

using enum reader_engine::RawType;

// The text before the first separator, or the whole text when there is none. Used with After it
// splits a field in two: "12/ab" gives "12" and "ab", while "12" alone gives "12" from both.
std::u16string_view Before(std::u16string_view text, char16_t separator) {
  const std::size_t at = text.find(separator);
  return at == std::u16string_view::npos ? text : text.substr(0, at);
}

// The text after the first separator; the whole text when there is none.
std::u16string_view After(std::u16string_view text, char16_t separator) {
  const std::size_t at = text.find(separator);
  return at == std::u16string_view::npos ? text : text.substr(at + 1);
}

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

void PlaceCall(const LiteDispatchContext& context, std::u16string_view number) {
  context.launcher->Open("tel:" + Utf8(number));
}

// A text that names its scheme already is opened as it stands (the web type covers both).
void OpenWeb(const LiteDispatchContext& context, std::u16string_view text, bool secure) {
  const std::u16string_view scheme = secure ? u"https://" : u"http://";
  // The scheme already in the text wins over the secure flag, which only chooses what is put
  // before a text without one.
  const bool hasScheme = text.starts_with(u"http://") || text.starts_with(u"https://");
  const std::u16string url = hasScheme ? std::u16string(text) : std::u16string(scheme) + std::u16string(text);
  reader::OpenInBrowser(*context.launcher, url);
}

void SendAndReport(const LiteDispatchContext& context, std::u16string_view number, std::u16string_view message,
                   std::u16string_view caption) {
  // A missing phone counts as a failed sending, so the user gets a report either way.
  const bool sent = context.phone != nullptr && context.phone->SendShortMessage(number, message);
  context.prompt->Show(sent ? kSmsSent : kSmsFailed, caption, PromptIcon::kInformation);
}

// The text is the number to send to, a slash and the product; "123/Tea" asks about "Tea" and,
// after OK, sends "Tea" to 123 as a short message.
void Purchase(const LiteDispatchContext& context, std::u16string_view text) {
  const std::u16string_view number = Before(text, u'/');
  const std::u16string_view product = After(text, u'/');
  const std::u16string question =
      std::u16string(kPurchaseQuestion) + std::u16string(product) + u"\n" + std::u16string(kPurchaseQuestionEnd);
  if (!context.prompt->AskOkCancel(question, kPurchaseCaption)) return;
  SendAndReport(context, number, product, kPurchaseResultCaption);
}

// A form that PrefixedShortMessage recognises takes precedence. Otherwise what stands before the
// first slash is dropped and the rest is split at its first colon: "x/123:hi" sends "hi" to 123.
void ShortMessage(const LiteDispatchContext& context, std::u16string_view text) {
  const std::u16string_view rest = After(text, u'/');
  const std::optional<LiteShortMessage> prefixed = PrefixedShortMessage(text);
  // Both views may point into the strings held by prefixed, which therefore has to live until the
  // message has been sent.
  const std::u16string_view number = prefixed ? std::u16string_view(prefixed->number) : Before(rest, u':');
  const std::u16string_view message = prefixed ? std::u16string_view(prefixed->message) : After(rest, u':');
  if (!context.prompt->AskOkCancel(std::u16string(kSmsQuestion) + u"\n" + std::u16string(message), kSmsCaption)) return;
  SendAndReport(context, number, message, kSmsResultCaption);
}

// True when the contact is in the address book; the failure has been reported otherwise.
bool AddContact(const LiteDispatchContext& context, const LiteContact& contact) {
  // A missing phone is treated as a missing address book, and every outcome but kAdded leads to
  // the same error message.
  const ContactOutcome outcome =
      context.phone != nullptr ? context.phone->AddContact(contact) : ContactOutcome::kNoAddressBook;
  if (outcome != ContactOutcome::kAdded) {
    context.prompt->Show(kNoAddressBook, kNoAddressBookCaption, PromptIcon::kNone);
    return false;
  }
  context.prompt->Show(kContactAdded, kAddressBookCaption, PromptIcon::kNone);
  return true;
}

void PersonCard(const LiteDispatchContext& context, std::u16string_view name, std::u16string_view telephone) {
  if (!context.prompt->AskOkCancel(std::u16string(name) + u"\n" + std::u16string(telephone), kContactCaption)) return;
  // The window closes only once the contact has been added; after a cancel or a failure it stays
  // open.
  if (AddContact(context,
                 {LiteContact::Kind::kPerson, std::u16string(name), std::u16string(telephone), {}, {}, {}, {}})) {
    context.mainWindow->PostClose();
  }
}

// Reads the leading digits of the postal code and looks up the district name; the result is empty
// when the table has no such code.
std::u16string DistrictOf(std::u16string_view postalCode) {
  int code = 0;
  for (const char16_t c : postalCode) {
    // Stopping once the value exceeds 99999 keeps it at six digits or fewer, so a long run of
    // digits cannot overflow the int: "1234567" stops at 123456.
    if (c < u'0' || c > u'9' || code > 99999) break;
    code = code * 10 + (c - u'0');
  }
  const int index = FindPostalIndex(code);
  if (index < 0) return {};
  return std::u16string(TextOf(LitePostalTable()[static_cast<std::size_t>(index)].name));
}

// Gathers the contact from five fields, of which text4 packs two values: the postal code before
// the '#' and the compact end of the address after it. The user sees the whole card before
// anything is added.
void CompanyCard(const LiteDispatchContext& context, const LiteEngineResult& result) {
  const std::u16string_view compact = TextOf(result.text4);
  LiteContact contact;
  contact.kind = LiteContact::Kind::kCompany;
  contact.name = TextOf(result.text1);
  contact.telephone = TextOf(result.text2);
  contact.email = TextOf(result.text5);
  contact.postalCode = Before(compact, u'#');
  // Needs the postal code set just above.
  contact.city = DistrictOf(contact.postalCode);
  // The street is the plain text3 followed by the expanded form of the compact part.
  contact.street = std::u16string(TextOf(result.text3)) + ExpandLiteAddress(After(compact, u'#'));
  const std::u16string question = u"公司名稱:\n" + contact.name + u"\n公司電話:" + contact.telephone + u"\n郵遞區號:" +
                                  contact.postalCode + u"\n縣/市:" + contact.city + u"\n路/街:\n" + contact.street +
                                  u"\n電子郵件:\n" + contact.email;
  if (!context.prompt->AskOkCancel(question, kContactCaption)) return;
  AddContact(context, contact);
}

// Writes a local page for the link and opens it in the browser, then closes the main window. When
// the page cannot be written, its text is shown to the user.
void CallPage(const LiteDispatchContext& context, std::u16string_view link) {
  const std::filesystem::path path = context.pageFolder / reader::WtaiPageFileName(link);
  if (!reader::WriteWtaiPage(context.pageFolder, link, kCallPageTitle, kCallPagePrompt)) {
    const std::string page = reader::WtaiPage(link, kCallPageTitle, kCallPagePrompt);
    std::u16string pageText;
    for (std::size_t i = 2; i + 1 < page.size(); i += 2) {  // the units after the byte-order mark
      // Joins two bytes into one UTF-16 unit, low byte first: 0x41 0x00 becomes 'A'. The casts to
      // unsigned char keep a byte of 0x80 or more from being sign-extended into the high half.
      pageText +=
          static_cast<char16_t>(static_cast<unsigned char>(page[i]) | (static_cast<unsigned char>(page[i + 1]) << 8));
    }
    context.prompt->Show(std::u16string(kPageFailed) + pageText, kPageFailedCaption, PromptIcon::kNone);
  }
  reader::OpenInBrowser(*context.launcher, reader::FileUrl(path));
  context.mainWindow->PostClose();
}

void Mail(const LiteDispatchContext& context, std::u16string_view text) {
  // A text that FormedMailUrl accepts is opened as the URL it returns; any other is split into
  // mail fields and encoded by LiteMailtoUrl.
  if (const std::optional<std::u16string> formed = FormedMailUrl(text)) {
    reader::ShellOpen(*context.launcher, *formed);
  } else {
    const std::string url = LiteMailtoUrl(text);  // ASCII: everything else is percent-encoded
    reader::ShellOpen(*context.launcher, std::u16string(url.begin(), url.end()));
  }
  context.mainWindow->PostClose();
}

// Chooses the handler by raw type. Types without a case do nothing, and the Skype, call page and
// mail cases go ahead without asking.
void Act(const LiteDispatchContext& context, LiteEngineResult& result) {
  const std::u16string_view text1 = TextOf(result.text1);
  switch (result.rawType) {
    case kRawCall:
      if (context.prompt->AskOkCancel(text1, kCallCaption)) {
        PlaceCall(context, text1);
        context.mainWindow->PostClose();
      }
      return;
    case kRawWeb:
    case kRawSecureWeb:
      if (context.prompt->AskOkCancel(text1, kWebCaption)) {
        OpenWeb(context, text1, result.rawType == kRawSecureWeb);
        context.mainWindow->PostClose();
      }
      return;
    // Decoding rewrites the field, so it is read again afterwards: the text1 view above keeps the
    // length measured before the decoding. The other cases that decode do the same.
    case kRawPurchase: DecodeUtf8InPlace(result.text1); return Purchase(context, TextOf(result.text1));
    case kRawSkype:
      context.launcher->Run({context.skypeProgram, "callto://" + Utf8(text1)});
      context.mainWindow->PostClose();
      return;
    case kRawPersonCard:
      DecodeUtf8InPlace(result.text1);
      return PersonCard(context, TextOf(result.text1), TextOf(result.text2));
    case kRawCompanyCard:
      DecodeUtf8InPlace(result.text1);
      DecodeUtf8InPlace(result.text3);
      return CompanyCard(context, result);
    case kRawText:
    case kRawPlainText:
      DecodeUtf8InPlace(result.text1);
      context.prompt->Show(TextOf(result.text1), kTextCaption, PromptIcon::kNone);
      return;
    case kRawCallPage: return CallPage(context, text1);
    case kRawShortMessage: DecodeUtf8InPlace(result.text1); return ShortMessage(context, TextOf(result.text1));
    case kRawMail: DecodeUtf8InPlace(result.text1); return Mail(context, TextOf(result.text1));
    default: return;
  }
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~").find(static_cast<char>(c)) != std::string_view::npos;
}

// The address keeps the characters an address may hold; a subject and a body only the unreserved.
bool KeptInAddress(unsigned char c) {
  // '?' and '&' are not in the list because in a mailto link they divide the address from the
  // fields and the fields from each other; left as they are, they would end the address early.
  return Unreserved(c) || std::string_view("@!$'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

constexpr reader::MailtoForm kLiteMailto{"subject", &KeptInAddress, &Unreserved};

}  // namespace

std::string LiteMailtoUrl(std::u16string_view text) {
  return reader::MailtoUrlText(reader::SplitMailText(text), kLiteMailto);
}

// The sound is played before the action starts. The caller's result may come back changed, since
// Act decodes its text fields in place.
void LiteDispatch(const LiteDispatchContext& context, LiteEngineResult& result) {
  if (context.sound != nullptr) context.sound->PlaySync(context.dataFolder / reader::kFoundSoundFile);
  Act(context, result);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace reader_lite
