// Name cards as vCard files: the MECARD and MEMORY conversions with their failures, the byte
// form with its charset rule, and "tmp.vcf" written fresh in the temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "reader/core/result_record.h"
#include "reader/core/vcard.h"
#include "reader/core/work_buffers.h"
#include "support/run_program.h"

namespace reader {
namespace {

TEST(VcardTest, MecardAndMemoryBecomeVcardLines) {
  enum Form { kMecard, kMemory };
  const struct {
    Form form;
    std::u16string text;
    bool converted;
    std::u16string lines;  // what the buffer holds afterwards
  } cases[] = {
      {kMecard, u"MECARD:N:Lin,Mei;TEL:0912;;", true, u"BEGIN:VCARD\r\nN:Lin;Mei\r\nTEL:0912\r\nEND:VCARD"},
      {kMecard, u"mecard:N:A,B,C;TEL-AV:1;ADR:a,b,c;NICKNAME:x;URL:http://x;;\r\n", true,
       u"BEGIN:VCARD\r\nN:A;B,C\r\nTEL;VIDEO:1\r\nADR:a;b;c\r\nNICKNAME:x\r\nURL:http://x\r\nEND:VCARD"},
      {kMecard, u"MECARD:N:A;X-NICK:b;;", false, u"BEGIN:VCARD\r\nN:A\r\n"},
      {kMecard, u"MECARD:N:A;TEL:1;", false, u""},
      {kMecard, u"MECARD:N:A;BIRTHDAYS:1;;", false, u"BEGIN:VCARD\r\nN:A\r\n"},
      {kMecard, u"MECARD:N:A;no colon;TEL:1;;", true, u"BEGIN:VCARD\r\nN:A\r\nEND:VCARD"},
      {kMemory, u"MEMORY:memo\r\nNAME1:Lin\r\nNAME2:reading\r\nTEL1:0912\r\n", true,
       u"BEGIN:VCARD\r\nNOTE:memo\r\nN:Lin\r\nTEL:0912\r\nEND:VCARD"},
      {kMemory, u"MEMORY:m\nMAIL2:a@b\nADD:street\nno colon here\nTEL3:3", true,
       u"BEGIN:VCARD\r\nNOTE:m\r\nEMAIL:a@b\r\nADR:street\r\nTEL:3\r\nEND:VCARD"},
      {kMemory, u"MEMORY:m\r\nMAIL:a@b\r\n", false, u"BEGIN:VCARD\r\nNOTE:m\r\n"},
      {kMemory, u"MEMORY:m\r\nTEL4:1\r\n", false, u"BEGIN:VCARD\r\nNOTE:m\r\n"},
      {kMemory, u"MEMO:m", false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    WorkBuffers buffers;
    const bool converted =
        c.form == kMecard ? VcardFromMecard(c.text, buffers.w1) : VcardFromMemory(c.text, buffers.w1);
    EXPECT_EQ(converted, c.converted);
    EXPECT_EQ(FieldText(buffers.w1), c.lines);
  }
}

TEST(VcardTest, FileBytesCarryTheCharsetUnlessTheKeyNamesOne) {
  EXPECT_EQ(VcardFileBytes(u"BEGIN:VCARD\r\nN:Lin;Mei\r\nTEL:0912\r\nEND:VCARD"),
            "BEGIN:VCARD\r\nN;CHARSET=UTF-8:Lin;Mei\r\nTEL;CHARSET=UTF-8:0912\r\nEND:VCARD");
  EXPECT_EQ(VcardFileBytes(u"begin:vcard\r\nTEL;charset=BIG5:1\r\nFN:林美\r\nno colon\r\nend:vcard\r\n"),
            "BEGIN:VCARD\r\nTEL;charset=BIG5:1\r\nFN;CHARSET=UTF-8:\xE6\x9E\x97\xE7\xBE\x8E\r\nno colon\r\nEND:VCARD");
  EXPECT_FALSE(VcardFileBytes(u"BEGIN:VCARD\r\nN:A\r\n"));
  EXPECT_FALSE(VcardFileBytes(u"BEGIN:VCARD\r\nN:A\r\nEND:VCARDS"));
  EXPECT_FALSE(VcardFileBytes(u"N:A\r\nEND:VCARD"));
  EXPECT_FALSE(VcardFileBytes(u""));
}

TEST(VcardTest, TheFileIsWrittenFreshAndALinkInItsPlaceIsNotFollowed) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "vcard-file";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path victim = folder / "victim.txt";
  std::ofstream(victim) << "keep";
  std::filesystem::create_symlink(victim, folder / kVcardFileName);
  ASSERT_TRUE(WriteVcardFile(u"BEGIN:VCARD\r\nN:A\r\nEND:VCARD", folder));
  EXPECT_FALSE(std::filesystem::is_symlink(folder / kVcardFileName));
  EXPECT_EQ(test_support::ReadWholeFile(folder / kVcardFileName), "BEGIN:VCARD\r\nN;CHARSET=UTF-8:A\r\nEND:VCARD");
  EXPECT_EQ(test_support::ReadWholeFile(victim), "keep");
  EXPECT_FALSE(WriteVcardFile(u"not a card", folder));
  EXPECT_FALSE(WriteVcardFile(u"BEGIN:VCARD\r\nN:A\r\nEND:VCARD", folder / "missing"));
}

}  // namespace
}  // namespace reader
