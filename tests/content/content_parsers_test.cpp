// Decoded text -> the form it belongs to and its fields.
#include "content/content_recognition.h"

#include <gtest/gtest.h>

#include <string>

#include "content/encrypted_text.h"
#include "content/line_fields.h"
#include "content/mecard.h"
#include "content/shift_jis_literal.h"
#include "content/tagged_fields.h"

namespace content {
namespace {

using content_test::Sj;

// These tests feed decoded text to the recogniser and check which form it reports and what it puts
// in the fields, then try the two field walkers directly on cut-off input. A case names just the
// values it expects; the members it omits stay empty and are compared as well. Cases are written
// in UTF-8 and converted to Shift_JIS before the call, apart from those built from raw bytes.
struct Expected {
  ContentForm form{};
  NameCardFields nameCard{};
  MailFields mail{};
  BookmarkFields bookmark{};
};

void ExpectRecognized(const std::string& textUtf8, const Expected& e) {
  const std::string text = Sj(textUtf8);
  const RecognizedContent got = RecognizeContentForm(text);
  // The assertion leaves this helper alone, so the calling loop goes on with its next case.
  ASSERT_EQ(got.form, e.form) << textUtf8;
  // The converter works on a copy because the expectation is const.
  auto sj = [](NameCardFields f) {
    for (std::string* v : {&f.Name, &f.Sound, &f.Tel1, &f.Tel2, &f.Addr1, &f.Addr2, &f.Memo}) *v = Sj(*v);
    return f;
  };
  // The fields of all three forms are compared whatever form was found, so a value left behind in
  // another form's fields fails the case.
  EXPECT_EQ(got.nameCard, sj(e.nameCard)) << textUtf8;
  EXPECT_EQ(got.mail, (MailFields{Sj(e.mail.MailTo), Sj(e.mail.Subject), Sj(e.mail.Body)})) << textUtf8;
  EXPECT_EQ(got.bookmark, (BookmarkFields{Sj(e.bookmark.Title), Sj(e.bookmark.URL)})) << textUtf8;
  if (e.form == ContentForm::kText) {
    EXPECT_EQ(got.text, text) << "plain text is handed on unchanged";
  }
}

// A third TEL or EMAIL is ignored, a repeated N replaces the earlier one, and a field without its
// closing ';' is dropped, as NOTE:b is. Prefixes may stand anywhere in the text, and their order
// there does not decide: MECARD wins over a MATMSG that comes before it, and over the MEMORY lines
// of a combined text.
TEST(RecognizeContentForm, TaggedForms) {
  // clang-format off
  const std::pair<std::string, Expected> cases[] = {
      {"MECARD:N:山田,太郎;TEL:0312345678;;", {ContentForm::kNameCard, {.Name = "山田 太郎", .Tel1 = "0312345678"}}},
      {"MECARD:N:a;TEL:1;TEL:2;TEL:3;EMAIL:x;EMAIL:y;EMAIL:z;;",
       {ContentForm::kNameCard, {.Name = "a", .Tel1 = "1", .Tel2 = "2", .Addr1 = "x", .Addr2 = "y"}}},
      {"MECARD:N:a;NOTE:b", {ContentForm::kNameCard, {.Name = "a"}}},
      {"MECARD:N:a\\,b,c,d;SOUND:ｱ,ｲ;N:e;;", {ContentForm::kNameCard, {.Name = "e", .Sound = "ｱ ｲ"}}},
      {"MECARD:NOTE:a\\;b\\:c\\,d\\\\e;;", {ContentForm::kNameCard, {.Memo = "a;b:c,d\\e"}}},
      {"MECARD:NOTE:C\\:\\\\;;", {ContentForm::kNameCard, {.Memo = "C:\\"}}},
      {"MECARD:NOTE:表;N:x;;", {ContentForm::kNameCard, {.Name = "x", .Memo = "表"}}},
      {"MECARD:X-KEY:1;NOTE:n;;", {ContentForm::kNameCard, {.Memo = "n"}}},
      {"junk MATMSG:TO:x;;MECARD:N:y;;", {ContentForm::kNameCard, {.Name = "y"}}},
      {"MATMSG:TO:a@b;SUB:s\\;;BODY:l1\r\nl2;;", {ContentForm::kMail, {}, {"a@b", "s;", "l1\r\nl2"}}},
      {"MEBKM:TITLE:x;URL:http\\://a.b/;;", {ContentForm::kBookmark, {}, {}, {"x", "http://a.b/"}}},
      {"MEMORY:\r\nNAME1:a\r\nNAME2:\r\nTEL1:1\r\n--<DoCoMo>--\r\nMECARD:N:b;TEL:2;;",
       {ContentForm::kNameCard, {.Name = "b", .Tel1 = "2"}}},
  };
  // clang-format on
  for (const auto& [text, expected] : cases) ExpectRecognized(text, expected);
}

// A value counts only if its line is ended, so NAME1:x at the end of the text is lost. Only the
// first colon separates, which gives the memo "m:n". An empty line stops the reading, so NAME2
// after it is not taken. Values keep their spaces and backslashes because this form has no
// escapes.
TEST(RecognizeContentForm, LineForms) {
  // clang-format off
  const std::pair<std::string, Expected> cases[] = {
      {"MEMORY:m\r\nNAME1:x", {ContentForm::kNameCard, {.Memo = "m"}}},
      {"MEMORY:m:n\r\nNAME1:山田 太郎\r\nNAME2:ﾔﾏﾀﾞ\r\nTEL1:1\r\nTEL2:2\r\nMAIL1:a\r\nMAIL2:b\r\n",
       {ContentForm::kNameCard,
        {.Name = "山田 太郎", .Sound = "ﾔﾏﾀﾞ", .Tel1 = "1", .Tel2 = "2", .Addr1 = "a", .Addr2 = "b", .Memo = "m:n"}}},
      {"MEMORY:\rNAME1:a\r\n\r\nNAME2:b\r\n", {ContentForm::kNameCard, {.Name = "a"}}},
      {"MAILTO:a@b\r\nSUBJECT: s \r\nBODY:b;\\\r\n", {ContentForm::kMail, {}, {"a@b", " s ", "b;\\"}}},
  };
  // clang-format on
  for (const auto& [text, expected] : cases) ExpectRecognized(text, expected);
}

TEST(RecognizeContentForm, FallsBackToText) {
  // clang-format off
  const std::string cases[] = {
      "MECARD:n:a;;",                     // keys are case-sensitive
      "MECARD::a;N:b;;",                  // an empty key ends the list
      "MEMORY:\r\nNAME1:\r\nNAME2:\r\n",  // a line form without values: not tried further
      "MAILTO:\r\n",
      "MEMORY:\r\nMECARD:N:a",           // the tagged field has no ';'
      "サイト\r\nhttp://a.b/\r\n",         // the two-line bookmark has no prefix
      "\x81MECARD:N:a;;",                 // the prefix would start inside a character
      "",
  };
  // clang-format on
  for (const std::string& text : cases) {
    // The case that starts with 0x81 is already raw bytes and not UTF-8, so it must bypass the
    // conversion.
    const std::string bytes = text.starts_with('\x81') ? text : Sj(text);
    const RecognizedContent got = RecognizeContentForm(bytes);
    EXPECT_EQ(got.form, ContentForm::kText) << text;
    EXPECT_EQ(got.text, bytes);
  }
}

TEST(RecognizeContentForm, EncryptedTextIsHandedOnWithoutItsPrefix) {
  const std::string form = MakeEncryptedText("pw", Sj("秘密"));
  const RecognizedContent got = RecognizeContentForm(form);
  EXPECT_EQ(got.form, ContentForm::kEncrypted);
  // The four bytes cut off are the prefix that marks an encrypted text.
  EXPECT_EQ(got.text, form.substr(4));
  // A line-form prefix is looked for first; when its fields cannot be read the text is plain.
  EXPECT_EQ(RecognizeContentForm("MAILTO:" + form).form, ContentForm::kText);
}

// Both walkers must report no field when the text runs out before the terminator. In "N:a\;" the
// semicolon is escaped and ends nothing, and a lone 0x81 is a lead byte without its trail byte.
TEST(FieldWalkers, StayInsideTruncatedTexts) {
  for (const std::string text : {"MECARD:", "MECARD:N", "MECARD:N:", "MECARD:N:\\", "MECARD:N:a\\;", "MECARD:N:\x81"}) {
    // For the bare "MECARD:" the start offset equals the length of the text.
    EXPECT_FALSE(NextTaggedField(text, kMecardPrefix.size())) << text;
  }
  // Here the start offset of 10 lies beyond the 4-byte text.
  EXPECT_FALSE(NextTaggedField("N:a;", 10));
  // "K:v" followed by LF alone is refused, since it takes a CR to end a line value.
  for (const std::string text : {"K", "K:", "K:v", "K:v\n", "K:\x81"}) {
    EXPECT_FALSE(NextLineField(text, 0)) << text;
  }
  const auto field = NextLineField("K:v\r", 0);
  ASSERT_TRUE(field);
  EXPECT_EQ(field->value, "v");
  // The CR is at index 3, so the next field would start at 4, which here is also the end of the
  // text.
  EXPECT_EQ(field->next, 4u);
}

}  // namespace
}  // namespace content
