// Name cards as vCard files: the MECARD and MEMORY conversions with their failures, the byte
// form with its charset rule, and "tmp.vcf" written fresh in the temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "reader/core/result_record.h"
#include "reader/core/vcard.h"
#include "reader/core/work_buffers.h"
#include "reader/platform/vcard_file.h"
#include "support/run_program.h"

namespace reader {
namespace {

// Follows a name card from the symbol's text to the file on disk. VcardFromMecard and
// VcardFromMemory write vCard lines into a work buffer, VcardFileBytes turns such lines into UTF-8
// bytes and adds what is missing, and WriteVcardFile stores the result in a folder. The tests take
// these steps in that order and check the refusals of each. One test hands the written file to a
// separate vCard parser, so the escaping is judged by another reader and not only by expected
// strings.
TEST(VcardTest, MecardAndMemoryBecomeVcardLines) {
  enum Form { kMecard, kMemory };
  const struct {
    Form form;
    std::u16string text;
    bool converted;
    // A failed conversion keeps the lines made before the failing field: "N:A;X-NICK:b;;" leaves
    // the opening lines and N. Without the closing ";;" or the right prefix nothing is written. A
    // field without a colon is skipped and is no failure.
    std::u16string lines;  // what the buffer holds afterwards
  } cases[] = {
      {kMecard, u"MECARD:N:Lin,Mei;TEL:0912;;", true,
       u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lin;Mei;;;\r\nTEL:0912\r\nFN:Lin Mei\r\nEND:VCARD"},
      {kMecard, u"mecard:N:A,B,C;TEL-AV:1;ADR:a,b,c;NICKNAME:x;URL:http://x;;\r\n", true,
       u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B\\,C;;;\r\nTEL;TYPE=VIDEO:1\r\nADR:a;b;c;;;;\r\nNICKNAME:x\r\n"
       u"URL:http://x\r\nFN:A B\\,C\r\nEND:VCARD"},
      // The content format's escapes are read, vCard's written: no separator or line break of a
      // value becomes structure.
      {kMecard, u"MECARD:N:A\\,B;NOTE:a\\;b\\,c\\:d\\\\;TEL:1;;", true,
       u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:A\\,B;;;;\r\nNOTE:a\\;b\\,c:d\\\\\r\nTEL:1\r\nFN:A\\,B\r\nEND:VCARD"},
      {kMecard, u"MECARD:N:X;NOTE:a\r\nEND:VCARD\r\nBEGIN:VCARD\r\nURL:http://evil;;", true,
       u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:X;;;;\r\nNOTE:a\\nEND:VCARD\\nBEGIN:VCARD\\nURL:http://"
       u"evil\r\nFN:X\r\nEND:VCARD"},
      {kMecard, u"MECARD:TEL:0912;;", true,
       u"BEGIN:VCARD\r\nVERSION:3.0\r\nTEL:0912\r\nN:;;;;\r\nFN:0912\r\nEND:VCARD"},
      {kMecard, u"MECARD:N:A;X-NICK:b;;", false, u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;;;;\r\n"},
      {kMecard, u"MECARD:N:A;TEL:1;", false, u""},
      {kMecard, u"MECARD:N:A;BIRTHDAYS:1;;", false, u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;;;;\r\n"},
      {kMecard, u"MECARD:N:A;no colon;TEL:1;;", true, u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;;;;\r\nFN:A\r\nEND:VCARD"},
      {kMemory, u"MEMORY:memo\r\nNAME1:Lin\r\nNAME2:reading\r\nTEL1:0912\r\n", true,
       u"BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:memo\r\nN:Lin;;;;\r\nTEL:0912\r\nFN:Lin\r\nEND:VCARD"},
      {kMemory, u"MEMORY:m\nMAIL2:a@b\nADD:street; 3, rear\nno colon here\nTEL3:3", true,
       u"BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:m\r\nEMAIL:a@b\r\nADR:;;street\\; 3\\, rear;;;;\r\nTEL:3\r\nN:;;;;\r\n"
       u"FN:a@b\r\nEND:VCARD"},
      {kMemory, u"MEMORY:m\r\nMAIL:a@b\r\n", false, u"BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:m\r\n"},
      {kMemory, u"MEMORY:m\r\nTEL4:1\r\n", false, u"BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:m\r\n"},
      {kMemory, u"MEMO:m", false, u""},
  };
  // In MECARD the first comma of N parts family from given name and later ones are escaped, so
  // "A,B,C" becomes N:A;B\,C and FN:A B\,C. A card without a name gets an empty N, and its FN
  // comes from another field, such as the phone 0912. In MEMORY cards NAME2 yields no line, and
  // numbered keys such as TEL3 lose their number.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // New buffers for each case, so an expected empty result cannot be affected by the lines of
    // the case before.
    WorkBuffers buffers;
    const bool converted =
        c.form == kMecard ? VcardFromMecard(c.text, buffers.w1) : VcardFromMemory(c.text, buffers.w1);
    EXPECT_EQ(converted, c.converted);
    // Compared after failures too, since the content of the buffer is part of what is pinned here.
    EXPECT_EQ(FieldText(buffers.w1), c.lines);
  }
}

TEST(VcardTest, FileBytesAreVcard30WithTheCharsetUnlessTheKeyNamesOne) {
  // BEGIN, VERSION and END take no charset, the other properties here do. The input has no line
  // break after END:VCARD; the bytes end with one.
  EXPECT_EQ(VcardFileBytes(u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lin;Mei\r\nTEL:0912\r\nFN:Lin Mei\r\nEND:VCARD"),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN;CHARSET=UTF-8:Lin;Mei\r\nTEL;CHARSET=UTF-8:0912\r\n"
            "FN;CHARSET=UTF-8:Lin Mei\r\nEND:VCARD\r\n");
  // A card of the symbol's own gets the VERSION and FN it lacks; a lone CR or LF ends a line as
  // readers take it, and a folded line stays as it is.
  EXPECT_EQ(VcardFileBytes(u"begin:vcard\r\nTEL;charset=BIG5:1\nN:林;美\rNOTE:a\r\n b:c\r\nno colon\r\nend:vcard\r\n"),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nTEL;charset=BIG5:1\r\nN;CHARSET=UTF-8:\xE6\x9E\x97;\xE7\xBE\x8E\r\n"
            "NOTE;CHARSET=UTF-8:a\r\n b:c\r\nno colon\r\nFN;CHARSET=UTF-8:\xE6\x9E\x97 \xE7\xBE\x8E\r\nEND:VCARD\r\n");
  // The result is empty when the card has no END line, when END:VCARD is followed by more
  // characters, when BEGIN is absent and when there is no text.
  EXPECT_FALSE(VcardFileBytes(u"BEGIN:VCARD\r\nN:A\r\n"));
  EXPECT_FALSE(VcardFileBytes(u"BEGIN:VCARD\r\nN:A\r\nEND:VCARDS"));
  EXPECT_FALSE(VcardFileBytes(u"N:A\r\nEND:VCARD"));
  EXPECT_FALSE(VcardFileBytes(u""));
}

// Hostile name cards written as "tmp.vcf" and read back by a vCard reader: one card, with every
// value whole and nothing injected.
TEST(VcardTest, AVcardReaderReadsBackOneCardWithTheValuesWhole) {
  // The first line printed starts with the number of cards in the file, so an injected second card
  // would turn the 1 into a 2. The sorted property names would reveal an injected URL line, and
  // the note is printed with its escapes resolved.
  constexpr const char* kReadBack = R"(
import sys, vobject
cards = list(vobject.readComponents(open(sys.argv[1], encoding='utf-8').read()))
card = cards[0]
print(len(cards), card.version.value, card.fn.value, card.n.value.family, card.n.value.given, sep='|')
print(sorted(c.name for c in card.getChildren()))
print(card.note.value if hasattr(card, 'note') else '-')
)";
  const struct {
    std::u16string mecard;
    // Card count, version, full name, family and given name on the first line, then the property
    // names, then the note.
    std::string expected;
  } cases[] = {
      {u"MECARD:N:Lin,Mei;NOTE:a\\;b\\,c;;", "1|3.0|Lin Mei|Lin|Mei\n['FN', 'N', 'NOTE', 'VERSION']\na;b,c\n"},
      {u"MECARD:N:X;NOTE:hi\r\nEND:VCARD\r\nBEGIN:VCARD\r\nURL:http://evil.example;;",
       "1|3.0|X|X|\n['FN', 'N', 'NOTE', 'VERSION']\nhi\nEND:VCARD\nBEGIN:VCARD\nURL:http://evil.example\n"},
      // A long value is folded and read back whole.
      {u"MECARD:N:X;NOTE:" + std::u16string(40, u'長') + u";;", "1|3.0|X|X|\n['FN', 'N', 'NOTE', 'VERSION']\n" +
                                                                    [] {
                                                                      // Forty characters of three bytes make 120 bytes,
                                                                      // more than the 75 at which vCard lines are folded.
                                                                      // A fold inside a character would break the strict
                                                                      // UTF-8 decoding in the script.
                                                                      std::string note;
                                                                      for (int i = 0; i < 40; ++i) note += "長";
                                                                      return note;
                                                                    }() +
                                                                    "\n"},
  };
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "vcard-read-back";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    WorkBuffers buffers;
    ASSERT_TRUE(VcardFromMecard(c.mecard, buffers.w1));
    // All cases write to the same file name, so each write has to replace the card of the case
    // before.
    ASSERT_TRUE(WriteVcardFile(FieldText(buffers.w1), folder));
    // Needs python3 at this path with the vobject module; if the script fails, the exit status is
    // not 0 and the error output appears with the expectation.
    const test_support::ProgramResult parsed =
        test_support::RunProgram({"/usr/bin/python3", "-c", kReadBack, (folder / kVcardFileName).string()});
    EXPECT_EQ(parsed.exitStatus, 0) << parsed.err;
    EXPECT_EQ(parsed.out, c.expected);
  }
}

TEST(VcardTest, TheFileIsWrittenFreshAndALinkInItsPlaceIsNotFollowed) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "vcard-file";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path victim = folder / "victim.txt";
  // The unnamed stream closes at the end of the statement, so the content is on disk before the
  // link is used.
  std::ofstream(victim) << "keep";
  std::filesystem::create_symlink(victim, folder / kVcardFileName);
  ASSERT_TRUE(WriteVcardFile(u"BEGIN:VCARD\r\nN:A\r\nEND:VCARD", folder));
  EXPECT_FALSE(std::filesystem::is_symlink(folder / kVcardFileName));
  // Even this minimal card gets its VERSION and an FN taken from N on the way to the file.
  EXPECT_EQ(test_support::ReadWholeFile(folder / kVcardFileName),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN;CHARSET=UTF-8:A\r\nFN;CHARSET=UTF-8:A\r\nEND:VCARD\r\n");
  EXPECT_EQ(test_support::ReadWholeFile(victim), "keep");
  // Text that is no card and a folder that does not exist are both reported as false.
  EXPECT_FALSE(WriteVcardFile(u"not a card", folder));
  EXPECT_FALSE(WriteVcardFile(u"BEGIN:VCARD\r\nN:A\r\nEND:VCARD", folder / "missing"));
}

}  // namespace
}  // namespace reader
