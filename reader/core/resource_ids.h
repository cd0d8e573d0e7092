#pragma once
// Identifiers of the reader's localised resources, as the resource files number them.

namespace reader {

// String resources.
enum StringId : int {
  kSoftKeyOptions = 40002,
  kSoftKeyCancel = 40009,
  kAskOpenUrl = 40010,
  kAskCall = 40011,
  kAskAddContact = 40012,
  kAskSendSms = 40013,
  kSmsContent = 40014,
  kSmsResultCaption = 40015,
  kSmsSent = 40016,
  kSmsFailed = 40017,
  kCallPageTitle = 40018,
  kCallPagePrompt = 40019,
  kAddressCardText = 40020,
  kCaptionMessage = 40021,
  kCaptionContacts = 40022,
  kContactAdded = 40023,
  kFavouriteSaved = 40024,
  kEnterFileName = 40025,
  kSoftKeyOk = 40029,
  kSoftKeyAbout = 40030,
  kSoftKeyMenu = 40031,
  kSkypeMissing = 40034,
  kAskSendMail = 40035,
  kAppendPartsMissing = 40036,
  kAppendPartRepeated = 40037,
  kAppendPartsInvalid = 40038,
};

// Controls of the dialogs 306 and 307.
enum DialogControl : int {
  kUrlEdit = 1012,
  kUrlLabel = 1013,
  kNameEdit = 1015,
  kNameLabel = 1016,
};

}  // namespace reader
