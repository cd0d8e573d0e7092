/*
 * Looks for the known prefixes in a fixed order and hands the position of the first one found to
 * the parser of that form. The parser fills its part of the result and its return value decides
 * whether the form stands. When no form does, the whole decoded text is returned as plain text.
 */
#include "content/content_recognition.h"

#include "content/encrypted_text.h"
#include "content/mailto_form.h"
#include "content/matmsg.h"
#include "content/mebkm.h"
#include "content/mecard.h"
#include "content/memory_form.h"
#include "content/shift_jis_text.h"

namespace content {
namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

// MECARD, MATMSG or MEBKM, whichever prefix occurs first in this order; false when none
// occurs or its fields give nothing.
bool RecognizeTaggedForm(std::string_view text, RecognizedContent& result) {
  if (const std::size_t at = FindCharacters(text, kMecardPrefix); at != kNotFound) {
    result.form = ContentForm::kNameCard;
    // A failed parse ends the tagged search here: a MATMSG prefix further on is not tried.
    return ParseMecard(text, at, result.nameCard);
  }
  if (const std::size_t at = FindCharacters(text, kMatmsgPrefix); at != kNotFound) {
    result.form = ContentForm::kMail;
    return ParseMatmsg(text, at, result.mail);
  }
  if (const std::size_t at = FindCharacters(text, kMebkmPrefix); at != kNotFound) {
    result.form = ContentForm::kBookmark;
    return ParseMebkm(text, at, result.bookmark);
  }
  return false;
}

RecognizedContent PlainText(std::string_view text) {
  RecognizedContent result;
  result.text = text;
  return result;
}

}  // namespace

RecognizedContent RecognizeContentForm(std::string_view decodedText) {
  RecognizedContent result;
  if (RecognizeTaggedForm(decodedText, result)) return result;
  // A failed tagged parse has already set the form, so the result is cleared before the line forms
  // are tried.
  result = {};

  if (const std::size_t at = FindCharacters(decodedText, kMemoryPrefix); at != kNotFound) {
    result.form = ContentForm::kNameCard;
    // On failure a new plain result is returned, because this one is already marked as a name
    // card.
    return ParseMemory(decodedText, at, result.nameCard) ? result : PlainText(decodedText);
  }
  if (const std::size_t at = FindCharacters(decodedText, kMailtoPrefix); at != kNotFound) {
    result.form = ContentForm::kMail;
    return ParseMailto(decodedText, at, result.mail) ? result : PlainText(decodedText);
  }
  if (IsEncryptedText(decodedText)) {
    result.form = ContentForm::kEncrypted;
    result.text = decodedText.substr(kEncryptedTextPrefixLength);
    return result;
  }
  return PlainText(decodedText);
}

}  // namespace content
