// The content commands of glyph, run as a user runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/shift_jis_literal.h"
#include "support/run_program.h"

namespace {

// These tests start the built glyph program with an argument list and optional standard input,
// then check its exit status and what it printed. Every call goes through one helper, so each is a
// fresh process and results pass from one command to the next just through the captured output.
// Status 0 means success; in these cases 1 stands for a well-formed command that has no result or
// a negative one, and 2 for arguments that are refused.
struct GlyphRun {
  int status = -1;
  std::string out;
};

// `stdinText`, when given, is the program's standard input.
GlyphRun Glyph(std::initializer_list<std::string> args, const std::string* stdinText = nullptr) {
  // The program path comes first, as argv[0], and the caller's arguments follow it in order.
  std::vector<std::string> argv{std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph"};
  argv.insert(argv.end(), args);
  // Without `stdinText` the program reads an empty input, so a case using "-i -" must pass a
  // string to have any content.
  const test_support::ProgramResult result = test_support::RunProgram(argv, stdinText ? *stdinText : std::string());
  return {result.exitStatus, result.out};
}

// With no --carrier the tagged form is built. Plain output is UTF-8 with a newline added; --raw
// gives the Shift_JIS bytes with nothing after them. Options are accepted both as two arguments
// and joined by '='.
TEST(GlyphContent, BuildsTheEditorsContent) {
  const GlyphRun card = Glyph({"content", "build", "card", "--name", "山田　太郎", "--tel1", "03-1234-5678"});
  EXPECT_EQ(card.status, 0);
  EXPECT_EQ(card.out, "MECARD:N:山田,太郎;TEL:0312345678;;\n");

  const GlyphRun mail = Glyph(
      {"content", "build", "mail", "--carrier=vodafone", "--to", "a@b", "--subject=件名", "--body", "一\n二", "--raw"});
  EXPECT_EQ(mail.status, 0);
  EXPECT_EQ(mail.out, content_test::Sj("MAILTO:a@b\r\nSUBJECT:件名\r\nBODY:一二\r\n"));

  // The reading field takes half-width katakana; hiragana and full-width katakana are written so.
  EXPECT_EQ(Glyph({"content", "build", "card", "--sound", "やまだ タロウ"}).out, "MECARD:SOUND:ﾔﾏﾀﾞ,ﾀﾛｳ;;\n");

  // The single LF of the argument becomes CR LF in the tagged body, whereas the line form above
  // drops it.
  const GlyphRun body = Glyph({"content", "build", "mail", "--body", "一\n二", "--raw"});
  EXPECT_EQ(body.out, content_test::Sj("MATMSG:BODY:一\r\n二;;"));
}

// Filtering "abc" as a telephone number leaves nothing, which is status 1. The status 2 cases are
// an option of another form, an unknown carrier, a missing form name and an option without its
// value.
TEST(GlyphContent, RefusesWhatItCannotBuild) {
  EXPECT_EQ(Glyph({"content", "build", "card", "--tel1", "abc"}).status, 1);    // no data
  EXPECT_EQ(Glyph({"content", "build", "card", "--sound", "山田"}).status, 2);  // no half-width form
  EXPECT_EQ(Glyph({"content", "build", "card", "--url", "x"}).status, 2);
  EXPECT_EQ(Glyph({"content", "build", "card", "--carrier", "other", "--name", "a"}).status, 2);
  EXPECT_EQ(Glyph({"content", "build", "--name", "a"}).status, 2);
  EXPECT_EQ(Glyph({"content", "build", "card", "--name"}).status, 2);
}

TEST(GlyphContent, ParsePrintsTheFormAndItsFields) {
  // The program receives two backslashes. Unescaping makes them one, and printing doubles it
  // again, so the output looks like the input.
  const GlyphRun mail = Glyph({"content", "parse", "MATMSG:TO:a@b;BODY:x\\\\y;;"});
  EXPECT_EQ(mail.status, 0);
  EXPECT_EQ(mail.out, "mail\nMailTo=a@b\nSubject=\nBody=x\\\\y\n");

  // Standard input is taken as Shift_JIS, while the fields are printed in UTF-8.
  const std::string memory = content_test::Sj("MEMORY:メモ\r\nNAME1:名前\r\n");
  const GlyphRun card = Glyph({"content", "parse", "-i", "-"}, &memory);
  EXPECT_EQ(card.out, "card\nName=名前\nSound=\nTel1=\nTel2=\nAddr1=\nAddr2=\nMemo=メモ\n");

  const std::string text = "a\r\nb";
  // Line breaks are printed as escapes, so each field stays on one output line.
  EXPECT_EQ(Glyph({"content", "parse", "-i", "-"}, &text).out, "text\nTextData=a\\r\\nb\n");

  // A literal backslash and a byte that is no Shift_JIS print apart; a lead byte that ends a
  // field leaves the field's ';' to end it.
  const std::string literal = "a\\x82";
  const std::string undecodable = "a\x82";
  EXPECT_EQ(Glyph({"content", "parse", "-i", "-"}, &literal).out, "text\nTextData=a\\\\x82\n");
  EXPECT_EQ(Glyph({"content", "parse", "-i", "-"}, &undecodable).out, "text\nTextData=a\\x82\n");
  const std::string cutShort = "MATMSG:TO:a;SUB:b;BODY:\x81;;";
  EXPECT_EQ(Glyph({"content", "parse", "-i", "-"}, &cutShort).out, "mail\nMailTo=a\nSubject=b\nBody=\\x81\n");
}

TEST(GlyphEncrypt, RoundTripAndRefusals) {
  // The two text arguments are joined by one space, as the decrypted output below shows.
  const GlyphRun encrypted = Glyph({"encrypt", "--password", "パス", "秘密", "です"});
  ASSERT_EQ(encrypted.status, 0);
  // This also guards the next line: on empty output, size() - 1 would wrap around.
  ASSERT_TRUE(encrypted.out.ends_with('\n'));
  const std::string form = encrypted.out.substr(0, encrypted.out.size() - 1);

  EXPECT_EQ(Glyph({"encrypt", "--check", form}).status, 0);
  // The input still has its final newline and passes, while one extra "0" at the end of the form
  // is refused.
  EXPECT_EQ(Glyph({"encrypt", "--check", "-i", "-"}, &encrypted.out).status, 0);
  EXPECT_EQ(Glyph({"encrypt", "--check", form + "0"}).status, 1);
  // The printed text is the whole form, prefix included.
  EXPECT_EQ(Glyph({"content", "parse", form}).out, "encrypted\nTextData=" + form + "\n");

  const GlyphRun decrypted = Glyph({"decrypt", "--password", "パス", form});
  EXPECT_EQ(decrypted.status, 0);
  EXPECT_EQ(decrypted.out, "秘密 です\n");
  EXPECT_EQ(Glyph({"decrypt", "--password=パス", "--raw", "-i", "-"}, &encrypted.out).out,
            content_test::Sj("秘密 です"));
  EXPECT_EQ(Glyph({"decrypt", "--password", "パ", form}).status, 1);       // wrong password
  EXPECT_EQ(Glyph({"decrypt", "--password", "パス", "HELLO"}).status, 1);  // not an encrypted text

  EXPECT_EQ(Glyph({"encrypt", "--password", "", "x"}).status, 2);
  EXPECT_EQ(Glyph({"encrypt", "--password", std::string(33, 'p'), "x"}).status, 2);
  // Checking a form and giving a password exclude each other.
  EXPECT_EQ(Glyph({"encrypt", "--password", "p", "--check", "x"}).status, 2);
}

TEST(GlyphEncode, FormAndEncryptedContents) {
  const GlyphRun fromForm =
      Glyph({"encode", "-t", "matrix", "--form", "card", "--name", "山田　太郎", "--tel1", "03-1234-5678"});
  EXPECT_EQ(fromForm.status, 0);
  // Encoding from fields must give the same symbol as encoding the finished text, so the two
  // outputs are compared instead of a stored picture.
  EXPECT_EQ(fromForm.out, Glyph({"encode", "-t", "matrix", "MECARD:N:山田,太郎;TEL:0312345678;;"}).out);
  EXPECT_EQ(Glyph({"encode", "--form", "card", "--tel1", "abc"}).status, 1);  // no data
  // Field options need --form, and --form in turn leaves no room for a text argument.
  EXPECT_EQ(Glyph({"encode", "--name", "a", "b"}).status, 2);
  EXPECT_EQ(Glyph({"encode", "--form", "mail", "--to", "a@b", "text"}).status, 2);

  // The encrypted-text form is the same every time for one password and text.
  const GlyphRun form = Glyph({"encrypt", "--password", "pw", "hello"});
  const GlyphRun encrypted = Glyph({"encode", "-t", "matrix", "--encrypt", "pw", "hello"});
  EXPECT_EQ(encrypted.status, 0);
  // The newline is cut off because it would otherwise become part of the encoded text.
  EXPECT_EQ(encrypted.out, Glyph({"encode", "-t", "matrix", form.out.substr(0, form.out.size() - 1)}).out);
}

}  // namespace
