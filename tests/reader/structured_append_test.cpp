// Structured-append assembly: series read in any order, repeated, interrupted and broken, the
// content header's names and lengths, and the parts that are refused.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reader/actions/structured_append.h"
#include "reader_doubles.h"
#include "support/run_program.h"

namespace reader {
namespace {

// Feeds CollectPart with the parts of split symbols and checks the message boxes, the joined
// output file and the state left behind. The helpers make the parts: Series takes the parity of
// the whole text, Header writes the five numbers as text, and PartRecord puts raw bytes and header
// into a record. The fixture keeps one SeriesState over the calls that Run makes, because the
// progress of a series lives there, and gives each test a folder for the temporary and output
// files. The last test checks ParseContentHeader by itself.
std::string Header(int seriesParity, int partParity, int position, int last, int length) {
  return std::to_string(seriesParity) + ":" + std::to_string(partParity) + ":" + std::to_string(position) + ":" +
         std::to_string(last) + ":" + std::to_string(length);
}

// The cast keeps bytes above 0x7F from turning into negative ints, so the result stays within 0 to
// 255. Equal bytes cancel out: "aa" gives 0.
int Xor(std::string_view bytes) {
  int parity = 0;
  for (const char byte : bytes) parity ^= static_cast<unsigned char>(byte);
  return parity;
}

// The header is widened character by character, which is enough because it holds only ASCII
// digits, signs and colons.
ResultRecord PartRecord(std::string_view data, std::string_view header) {
  ResultRecord record = test::Record(TypeAppendPart, u"", std::u16string(header.begin(), header.end()));
  // The data go in as bytes over the UTF-16 units, as code 27 leaves them. The limit of two bytes
  // below the field size keeps the last unit untouched.
  std::memcpy(record.text.data(), data.data(), std::min(data.size(), sizeof record.text - 2));
  return record;
}

// The parts of a series as the engine reports them; `parityFlip` spoils the series parity.
std::vector<ResultRecord> Series(const std::vector<std::string>& parts, int parityFlip = 0) {
  // The joined text must be complete before the first header is made, since every header carries
  // the parity of the whole.
  std::string whole;
  for (const std::string& part : parts) whole += part;
  std::vector<ResultRecord> records;
  // Positions count from zero, so three parts have positions 0 to 2 and a last position of 2.
  const int last = static_cast<int>(parts.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const std::string& part = parts[static_cast<std::size_t>(i)];
    // The flip touches only the series parity. Each part still agrees with its own parity and is
    // accepted, so the mismatch comes out only when the last part is in.
    records.push_back(
        PartRecord(part, Header(Xor(whole) ^ parityFlip, Xor(part), i, last, static_cast<int>(part.size()))));
  }
  return records;
}

class StructuredAppendTest : public ::testing::Test, protected test::ActionDoubles {
 protected:
  // The folder is named after the running test, so tests do not see each other's files, and it is
  // emptied first because an earlier run may have left files there.
  StructuredAppendTest() {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("sa-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    context.paths.tempFolder = folder_;
  }

  // A null step stands for any other content, which abandons the series.
  void Run(const std::vector<const ResultRecord*>& steps) {
    for (const ResultRecord* part : steps) {
      if (part == nullptr) {
        state_.PartCount = 0;  // what the dispatcher does for any other content
        continue;
      }
      // Buffers and flag start afresh for every symbol, so whatever a later part needs of the
      // earlier ones has to come from state_ and the temporary file.
      buffers_.Clear();
      state_.PartHandled = false;
      CollectPart(state_, context, *part, buffers_);
    }
  }

  // The texts keep the order in which the boxes were shown, so one comparison checks their number,
  // wording and sequence.
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& box : prompt.boxes) texts.push_back(box.text);
    return texts;
  }

  std::filesystem::path folder_;
  WorkBuffers buffers_;
  SeriesState state_;
};

std::u16string Number(int value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

// The message counts from one, the header from zero: a part with position 2 and last position 2 is
// shown as 3 / 3. The list names the parts still to be read, also from one.
std::u16string Missing(int position, int total, std::u16string_view list) {
  return u"此為分割資料第 " + Number(position) + u"  /  " + Number(total) + u" 個，還有第 " + std::u16string(list) +
         u" 個尚未掃描，繼續掃描下一個條碼?";
}

// The first two numbers describe the new part, the last two the series given up. Reading part 1 of
// 3 and then part 2 of another pair gives "Part 2 of 2" and "(1 of 3)".
std::u16string Dropped(int position, int total, std::u16string_view why, std::u16string_view read, int readTotal) {
  return u"Part " + Number(position) + u" of " + Number(total) + u" belongs to another series (" + std::u16string(why) +
         u"): the parts read so far (" + std::u16string(read) + u" of " + Number(readTotal) +
         u") are dropped, and the series starts again with this part.";
}

TEST_F(StructuredAppendTest, SeriesCases) {
  const auto abc = Series({"first ", "second ", "third"});
  const auto other = Series({"OTHER-", "SERIES"});
  const auto broken = Series({"aa", "bb"}, 0x40);
  // The joined body is "abcdefghi", but LNG says 5, so the file gets "abcde" and the header is
  // left out.
  const auto gif = Series({"CNTS:TYPE:image/gif;LNG:5;BODY:abc", "defghi"});
  // This media type has no output name of its own, so the joined data are saved as text with the
  // header still in front.
  const auto png = Series({"CNTS:TYPE:image/png;LNG:3;BODY:x", "yz"});
  const auto ring = Series({"cnts:type:audio/midi;lng:4;body:MThd"});
  // Parts of the series parity of `abc` that name other counts of symbols; their data keep the
  // parity of the whole, so only the count tells them apart.
  const int abcParity = Xor("first second third");
  // Position 1 with last position 1 is part 2 of 2. The length 12 and the part parity are right
  // for "second third", so the part is sound in itself.
  const ResultRecord secondOfTwo = PartRecord("second third", Header(abcParity, Xor("second third"), 1, 1, 12));
  const ResultRecord sixthOfSixteen = PartRecord("third", Header(abcParity, Xor("third"), 5, 15, 5));
  const std::u16string allButSix = u"1,2,3,4,5,7,8,9,10,11,12,13,14,15,16";
  const std::u16string otherCount = u"another number of symbols";
  const std::u16string repeated = u"此條碼已辨識過，尚未掃描的為第 2,3 個，繼續掃描下一個條碼?";
  const std::u16string invalid = u"此分割資料內有不正確的資料，組合失敗!";
  struct Case {
    const char* name;
    std::vector<const ResultRecord*> steps;
    // Expected boxes in order. A part that completes a good series shows none, so three parts in
    // the first case give only two texts.
    std::vector<std::u16string> boxes;
    std::string outputName;  // empty: nothing joined
    std::string outputBytes;
  } cases[] = {
      {"order 2, 0, 1",
       {&abc[2], &abc[0], &abc[1]},
       {Missing(3, 3, u"1,2"), Missing(1, 3, u"2")},
       "tagsprite_sa.txt",
       "first second third"},
      {"the same symbol twice", {&abc[0], &abc[0]}, {Missing(1, 3, u"2,3"), repeated}, "", ""},
      {"another series in the middle",
       {&abc[0], &other[1], &other[0]},
       {Missing(1, 3, u"2,3"), Dropped(2, 2, u"another series parity", u"1", 3), Missing(2, 2, u"1")},
       "tagsprite_sa.txt",
       "OTHER-SERIES"},
      {"part 1 of 3, then part 2 of 2 of the same parity",
       {&abc[0], &secondOfTwo},
       {Missing(1, 3, u"2,3"), Dropped(2, 2, otherCount, u"1", 3), Missing(2, 2, u"1")},
       "",
       ""},
      {"parts 1 of 3, 6 of 16 and 2 of 3",
       {&abc[0], &sixthOfSixteen, &abc[1]},
       {Missing(1, 3, u"2,3"), Dropped(6, 16, otherCount, u"1", 3), Missing(6, 16, allButSix),
        Dropped(2, 3, otherCount, u"6", 16), Missing(2, 3, u"1,3")},
       "",
       ""},
      {"a non-series symbol in the middle",
       {&abc[0], &abc[1], nullptr, &abc[2]},
       {Missing(1, 3, u"2,3"), Missing(2, 3, u"3"), Missing(3, 3, u"1,2")},
       "",
       ""},
      {"a parity mismatch", {&broken[0], &broken[1]}, {Missing(1, 2, u"2"), invalid}, "", ""},
      {"the gif example", {&gif[1], &gif[0]}, {Missing(2, 2, u"1")}, "tagsprite_sa.gif", "abcde"},
      {"an unknown media type",
       {&png[0], &png[1]},
       {Missing(1, 2, u"2")},
       "tagsprite_sa.txt",
       "CNTS:TYPE:image/png;LNG:3;BODY:xyz"},
      {"a one-symbol ring tone, keys in any case", {&ring[0]}, {}, "tagsprite_sa.midi", "MThd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files, recorders and state are all reset for each case. A tagsprite_sa.txt left by the first
    // case would break the check that the second joins nothing.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    prompt.boxes.clear();
    launcher.opened.clear();
    window.closeRequests = 0;
    // Several cases end with a series still open, and the next case's first part would otherwise
    // be measured against it.
    state_ = SeriesState{};
    Run(c.steps);
    EXPECT_EQ(Texts(), c.boxes);
    if (c.outputName.empty()) {
      EXPECT_TRUE(launcher.opened.empty());
      EXPECT_EQ(window.closeRequests, 0);
      for (const auto& name : {"tagsprite_sa.txt", "tagsprite_sa.gif"})
        EXPECT_FALSE(std::filesystem::exists(folder_ / name));
    } else {
      // Exactly one file is opened, the joined one in the temporary folder.
      ASSERT_EQ(launcher.opened, std::vector<std::string>{(folder_ / c.outputName).string()});
      EXPECT_EQ(test_support::ReadWholeFile(folder_ / c.outputName), c.outputBytes);
      EXPECT_EQ(window.closeRequests, 1);
      EXPECT_FALSE(std::filesystem::exists(folder_ / kSeriesTempFile)) << "the temporary file goes with the series";
      // A finished series leaves the count at zero, so the next part begins a new one.
      EXPECT_EQ(state_.PartCount, 0);
    }
  }
}

TEST_F(StructuredAppendTest, UnsoundPartsAreRefusedAndNothingIsWritten) {
  const std::string data = "data";
  // The four bytes of "data" have parity 0x10. Each full header below is meant to break one rule:
  // with length 3, for example, only "dat" is taken, whose parity 0x71 disagrees with the stated
  // 0x10. Position 16 is out of range because a series has at most 16 symbols, numbered 0 to 15.
  const int parity = Xor(data);
  // clang-format off
  const std::string refused[] = {
      "1:2:3",                                  // fewer than five numbers
      Header(parity, parity, 0, 1, 3000),       // more than the record holds
      Header(parity, parity, 0, 1, -1),
      Header(parity, parity, 2, 1, 4),          // beyond the last position
      Header(parity, parity, 16, 16, 4),        // beyond any series
      Header(parity, parity, 0, 1, 3),          // the length disagrees with the data's parity
      Header(parity, parity ^ 1, 0, 1, 4),
      Header(300, parity, 0, 1, 4),             // no byte
  };
  // clang-format on
  for (const std::string& header : refused) {
    SCOPED_TRACE(header);
    prompt.boxes.clear();
    const ResultRecord record = PartRecord(data, header);
    // A refused part is reported by the return value and by one box that shows the record's text
    // like an ordinary message.
    EXPECT_FALSE(CollectPart(state_, context, record, buffers_));
    ASSERT_EQ(prompt.boxes.size(), 1u);
    EXPECT_EQ(prompt.boxes[0].caption, u"訊息");
    EXPECT_EQ(prompt.boxes[0].text, FieldText(record.text));
    // No series is opened by a refused part, so the state needs no reset between the headers of
    // this loop.
    EXPECT_EQ(state_.PartCount, 0);
  }
  // Checked once after the loop, this covers all refused headers: none may create even the
  // temporary file.
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(StructuredAppendTest, AFailedTemporaryWriteDoesNotCountThePart) {
  const auto series = Series({"one", "two"});
  const std::filesystem::path victim = folder_ / "victim";
  std::ofstream(victim) << "keep";
  // The link sits under the name of the series' temporary file, which makes the first write fail.
  std::filesystem::create_symlink(victim, folder_ / kSeriesTempFile);  // a link is never written through
  // The failure text stands in place of the usual question for the next part.
  Run({&series[0]});
  ASSERT_EQ(Texts(), std::vector<std::u16string>{u"temporatory failure"});
  EXPECT_EQ(prompt.boxes[0].caption, u"Save to file");
  EXPECT_EQ(state_.PartCount, 0);
  EXPECT_EQ(test_support::ReadWholeFile(victim), "keep");
  std::filesystem::remove(folder_ / kSeriesTempFile);
  // Part 2 now comes first. Had the failed part been counted, this one would have completed the
  // series without the bytes "one"; the output "onetwo" shows that part 1 was read again.
  Run({&series[1], &series[0]});
  EXPECT_EQ(test_support::ReadWholeFile(folder_ / "tagsprite_sa.txt"), "onetwo");
}

TEST_F(StructuredAppendTest, WithoutAPrivateFolderNothingIsWrittenAnywhere) {
  const auto series = Series({"one", "two"});
  const std::filesystem::path current = std::filesystem::current_path();
  // With an empty folder path, a file name alone would resolve against the current folder. Moving
  // there makes such a stray file visible to the check below.
  std::filesystem::current_path(folder_);
  context.paths.tempFolder.clear();  // no private temporary folder could be made
  Run({&series[0], &series[1]});
  // The current folder belongs to the whole process, so it is put back before the expectations
  // run.
  std::filesystem::current_path(current);
  // The second part gets the same failure text, not a question about missing parts, because the
  // first was never counted.
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"temporatory failure", u"temporatory failure"}));
  EXPECT_EQ(prompt.boxes[0].caption, u"Save to file");
  EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "nothing in the current folder";
  EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(StructuredAppendTest, AFailedJoinLeavesNoOutputBehind) {
  const auto series = Series({"one", "two"});
  // A directory with an entry in it holds the output name, so a file can neither be renamed over
  // it nor can a plain remove clear it away.
  std::filesystem::create_directories(folder_ / "tagsprite_sa.txt" / "occupied");  // the output cannot replace it
  Run({&series[0], &series[1]});
  // The first box asks for the missing part and the second reports the failed join.
  ASSERT_EQ(prompt.boxes.size(), 2u);
  EXPECT_EQ(prompt.boxes[1].text, u"Temp failure");
  EXPECT_EQ(prompt.boxes[1].caption, u"get");
  EXPECT_TRUE(launcher.opened.empty());
  std::vector<std::string> left;
  // The listing does not go into subfolders, so the directory in the way is the single name
  // expected.
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"tagsprite_sa.txt"}) << "no temporary file, no half-joined output";
}

TEST(ContentHeaderTest, NamesAndLengths) {
  struct Case {
    std::u16string text;
    std::string name;  // empty: not a valid header
    // Units up to and including "BODY:", where the body starts: the first row counts 5 for CNTS:,
    // 15 for the type, 1 for its semicolon, 7 for LNG:10; and 5 for BODY:, together 33.
    int headerLength;
    // The number given by LNG, not a measured length: the first row states 10 although no body
    // follows.
    std::int64_t bodyLength;
  } cases[] = {
      {u"CNTS:TYPE:image/jpeg;LNG:10;BODY:", "tagsprite_sa.jpg", 33, 10},
      {u"CNTS:TYPE:application/x-mld;LNG:1;BODY:x", "tagsprite_sa.mld", 39, 1},
      {u"CNTS:TYPE:audio/mid;X;LNG:2;BODY:xy;z", "tagsprite_sa.mid", 33, 2},  // a field without ":" is ignored
      {u"CNTS:LNG:2;TYPE:image/gif;BODY:xy", "", 0, 0},                       // out of order
      {u"CNTS:TYPE:image/gif;SIZE:2;LNG:2;BODY:xy", "", 0, 0},                // another key
      {u"CNTS:TYPE:image/gif;LNG:two;BODY:xy", "", 0, 0},
      {u"CNTS:TYPE:image/gif;LNG:2;", "", 0, 0},  // no body
      {u"CNTS:TYPE:text/plain;LNG:2;BODY:xy", "", 0, 0},
      {u"TYPE:image/gif;LNG:2;BODY:xy", "", 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<ContentHeader> header = ParseContentHeader(c.text);
    ASSERT_EQ(header.has_value(), !c.name.empty()) << std::string(c.text.begin(), c.text.end());
    // Rejected rows end here, as the checks below read the header's fields.
    if (!header) continue;
    EXPECT_EQ(header->outputName, c.name);
    EXPECT_EQ(header->headerLength, c.headerLength);
    EXPECT_EQ(header->bodyLength, c.bodyLength);
  }
}

}  // namespace
}  // namespace reader
