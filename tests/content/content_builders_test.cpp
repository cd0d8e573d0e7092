// Form fields and carrier -> the content text a symbol holds.
#include "content/carrier_builders.h"

#include <gtest/gtest.h>

#include <string>

#include "content/shift_jis_literal.h"

namespace content {
namespace {

using content_test::Sj;

// The tests here run table rows of form fields through the content builders and compare the
// resulting text byte for byte, once per row and carrier. Rows are written in UTF-8 and pass
// through Sj, inputs before the build and expected texts at the comparison, because the builders
// work on Shift_JIS. DoCoMo rows expect the tagged form with escapes, Vodafone rows expect the
// line form, and kCarrierMultiple rows expect the line form, a separator line and then the tagged
// form. An empty expected string means that the fields hold nothing to build.
struct NameCardCase {
  const char* what;
  NameCardFields fields;  // UTF-8 here, converted before building
  Carrier carrier;
  std::string expected;  // UTF-8
};

// The fields are taken by value, so the pointers in the loop change a local copy and the const
// case table stays in UTF-8.
NameCardFields ToShiftJis(NameCardFields f) {
  for (std::string* v : {&f.Name, &f.Sound, &f.Tel1, &f.Tel2, &f.Addr1, &f.Addr2, &f.Memo}) *v = Sj(*v);
  return f;
}

// The full-width reading shows how the carriers differ: the tagged form drops it and comes out
// empty, the line form keeps it under NAME2, and the combined form is empty although its line half
// would have had content. Telephone values keep digits only in these rows, so "+81 (3) 1234-5678"
// becomes 81312345678.
TEST(CarrierBuilders, NameCard) {
  // clang-format off
  const NameCardCase cases[] = {
      {"name split at the ideographic space", {.Name = "山田　太郎", .Tel1 = "03-1234-5678"}, kCarrierDoCoMo,
       "MECARD:N:山田,太郎;TEL:0312345678;;"},
      {"full-width reading alone", {.Sound = "ヤマダ タロウ"}, kCarrierDoCoMo, ""},
      {"full-width reading alone", {.Sound = "ヤマダ タロウ"}, kCarrierVodafone,
       "MEMORY:\r\nNAME1:\r\nNAME2:ヤマダ タロウ\r\n"},
      {"full-width reading alone", {.Sound = "ヤマダ タロウ"}, kCarrierMultiple, ""},
      {"half-width reading", {.Sound = " ﾔﾏﾀﾞ  ﾀﾛｳ "}, kCarrierDoCoMo, "MECARD:SOUND:ﾔﾏﾀﾞ,ﾀﾛｳ;;"},
      {"reading whose first part filters away", {.Name = "a", .Sound = "ヤマダ ﾀﾛｳ"}, kCarrierDoCoMo,
       "MECARD:N:a;;"},
      {"telephone punctuation", {.Tel1 = "+81 (3) 1234-5678"}, kCarrierDoCoMo, "MECARD:TEL:81312345678;;"},
      {"every field, in order",
       {.Name = "a b", .Sound = "c", .Tel1 = "1", .Tel2 = "2", .Addr1 = "x@y", .Addr2 = "z:w@v", .Memo = "m"},
       kCarrierDoCoMo, "MECARD:N:a,b;SOUND:c;TEL:1;TEL:2;EMAIL:x@y;EMAIL:z\\:w@v;NOTE:m;;"},
      {"memo escapes", {.Memo = "a;b:c,d\\e"}, kCarrierDoCoMo, "MECARD:NOTE:a\\;b\\:c\\,d\\\\e;;"},
      {"memo ending in a backslash", {.Memo = "C:\\"}, kCarrierDoCoMo, "MECARD:NOTE:C\\:\\\\;;"},
      {"memo ending in a 0x5C trail byte", {.Memo = "表"}, kCarrierDoCoMo, "MECARD:NOTE:表;;"},
      {"memo keeps its line breaks", {.Memo = " a\r\nb "}, kCarrierDoCoMo, "MECARD:NOTE: a\r\nb ;;"},
      {"line form drops empty numbers and addresses", {.Name = "山田 太郎", .Tel2 = "1", .Addr1 = "a@b", .Memo = " x\r\ny "},
       kCarrierVodafone, "MEMORY:xy\r\nNAME1:山田 太郎\r\nNAME2:\r\nTEL2:1\r\nMAIL1:a@b\r\n"},
      {"a memo of line breaks alone is nothing", {.Memo = "\r\n"}, kCarrierVodafone, ""},
      {"both forms", {.Name = "a", .Tel1 = "1"}, kCarrierMultiple,
       "MEMORY:\r\nNAME1:a\r\nNAME2:\r\nTEL1:1\r\n--<DoCoMo>--\r\nMECARD:N:a;TEL:1;;"},
      {"empty form", {}, kCarrierMultiple, ""},
  };
  // clang-format on
  for (const NameCardCase& c : cases) {
    // An EXPECT lets the remaining rows run after a mismatch. The carrier is printed too because
    // several rows share one description.
    EXPECT_EQ(BuildNameCardContent(ToShiftJis(c.fields), c.carrier), Sj(c.expected))
        << c.what << ", carrier " << c.carrier;
  }
}

// The two forms treat a body differently. The tagged one keeps CR LF and escapes ';', while the
// line form removes the breaks and leaves ';' alone. A body of just CR LF is therefore content for
// DoCoMo and nothing for Vodafone. The line form also writes MAILTO when the address is empty, but
// leaves out an empty subject.
TEST(CarrierBuilders, Mail) {
  struct Case {
    MailFields fields;
    Carrier carrier;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {{"a b@c.jp", "件名", "一行目\r\n二;行目"}, kCarrierDoCoMo, "MATMSG:TO:ab@c.jp;SUB:件名;BODY:一行目\r\n二\\;行目;;"},
      {{"a b@c.jp", "　件名　", "一行目\r\n二;行目"}, kCarrierVodafone,
       "MAILTO:ab@c.jp\r\nSUBJECT:件名\r\nBODY:一行目二;行目\r\n"},
      {{"", "", "b"}, kCarrierVodafone, "MAILTO:\r\nBODY:b\r\n"},
      {{"", "", "\r\n"}, kCarrierVodafone, ""},
      {{"", "", "\r\n"}, kCarrierDoCoMo, "MATMSG:BODY:\r\n;;"},
      {{"x@y", "", ""}, kCarrierMultiple, "MAILTO:x@y\r\n--<DoCoMo>--\r\nMATMSG:TO:x@y;;"},
      {{"表", "", ""}, kCarrierMultiple, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The initialisers are positional, so they must follow the member order of MailFields:
    // address, subject, body.
    const MailFields fields{Sj(c.fields.MailTo), Sj(c.fields.Subject), Sj(c.fields.Body)};
    EXPECT_EQ(BuildMailContent(fields, c.carrier), Sj(c.expected)) << c.expected;
  }
}

TEST(CarrierBuilders, Bookmark) {
  struct Case {
    BookmarkFields fields;
    Carrier carrier;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {{"", "http://"}, kCarrierDoCoMo, ""},
      {{"", "http://"}, kCarrierVodafone, ""},
      {{"", "http://"}, kCarrierMultiple, ""},
      {{"x", "http://"}, kCarrierDoCoMo, "MEBKM:TITLE:x;URL:http\\://;;"},
      {{"x", "http://"}, kCarrierVodafone, "x\r\nhttp://\r\n"},
      {{"サイト;名", "http://a.b/ c"}, kCarrierMultiple,
       "サイト;名\r\nhttp://a.b/c\r\n--<DoCoMo>--\r\nMEBKM:TITLE:サイト\\;名;URL:http\\://a.b/c;;"},
      {{"", "http://a.b/"}, kCarrierDoCoMo, "MEBKM:URL:http\\://a.b/;;"},
      {{"", "http://a.b/"}, kCarrierVodafone, "http://a.b/\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const BookmarkFields fields{Sj(c.fields.Title), Sj(c.fields.URL)};
    // The UTF-8 expectation is printed as well, since the compared strings are Shift_JIS bytes.
    EXPECT_EQ(BuildBookmarkContent(fields, c.carrier), Sj(c.expected)) << c.expected;
  }
}

}  // namespace
}  // namespace content
