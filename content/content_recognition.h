#pragma once
// Which form a decoded text belongs to, and its fields. This is the deciding half of the
// editor's recognition; asking before a form is overwritten, the password prompt and filling
// the forms belong to the editor window.

#include <string>
#include <string_view>

#include "content/form_fields.h"

namespace content {

enum class ContentForm { kNameCard, kMail, kBookmark, kEncrypted, kText };

struct RecognizedContent {
  ContentForm form = ContentForm::kText;
  NameCardFields nameCard;  // kNameCard
  MailFields mail;          // kMail
  BookmarkFields bookmark;  // kBookmark
  // kText: the text for TextData, the decoded text unchanged. kEncrypted: the cipher text
  // the password prompt decrypts (the decoded text without its check prefix).
  std::string text;
};

// Tries the tagged forms first, in the order MECARD, MATMSG, MEBKM (only the first prefix
// that occurs is parsed), then MEMORY and MAILTO, then the encrypted-text form; anything
// else, and a line-form prefix whose fields cannot be read, is plain text. A "(Multiple)"
// content is therefore read through its DoCoMo half.
RecognizedContent RecognizeContentForm(std::string_view decodedText);

}  // namespace content
