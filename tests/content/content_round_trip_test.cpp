// Builder then recognition on random Shift_JIS values: what a form writes comes back into the
// same fields, for every carrier.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "content/carrier_builders.h"
#include "content/content_recognition.h"

namespace content {
namespace {

class RandomShiftJis {
 public:
  explicit RandomShiftJis(unsigned seed) : engine_(seed) {}

  enum Alphabet {
    kAnyCharacter,    // ASCII, half-width katakana, double-byte characters, CR LF pairs
    kOneLine,         // the same without line breaks
    kWord,            // one line, no white space at all
    kSingleByteWord,  // kWord without double-byte characters
    kAddress,         // printable ASCII without space
    kDigits,
  };

  std::string Value(Alphabet alphabet, int maxLength = 12) {
    std::string value;
    const int length = Uniform(0, maxLength);
    for (int i = 0; i < length; ++i) AppendCharacter(value, alphabet);
    return value;
  }

  // Words of `alphabet` joined by single spaces, as a name is once its blanks are normalised.
  std::string Words(Alphabet alphabet) {
    std::string value;
    for (int words = Uniform(0, 3); words > 0; --words) {
      std::string word = Value(alphabet, 6);
      if (word.empty()) continue;
      if (!value.empty()) value += ' ';
      value += word;
    }
    return value;
  }

  // Line-form values: one line, trimmed, without the ideographic space that normalising widens.
  std::string Line() { return Words(kWord); }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

  void AppendCharacter(std::string& value, Alphabet alphabet) {
    // The separators and the escape character are drawn often, and so are double-byte
    // characters whose trail byte is a backslash (0x5C) or a bar (0x7C).
    static constexpr char kSpecials[] = {'\\', ':', ';', ',', ' '};
    switch (alphabet) {
      case kDigits: value += static_cast<char>('0' + Uniform(0, 9)); return;
      case kAddress: value += static_cast<char>(Uniform(0x21, 0x7E)); return;
      default: break;
    }
    const int kind = Uniform(0, alphabet == kAnyCharacter ? 5 : 4);
    if (kind == 0) {
      value += kSpecials[Uniform(0, alphabet >= kWord ? 3 : 4)];
    } else if (kind == 1) {
      value += static_cast<char>(Uniform(0x21, 0x7E));
    } else if (kind == 2) {
      value += static_cast<char>(Uniform(0xA1, 0xDF));
    } else if (alphabet == kSingleByteWord) {
      value += static_cast<char>(Uniform('A', 'Z'));
    } else if (kind == 3 || kind == 4) {
      const int lead = Uniform(0, 1) ? Uniform(0x82, 0x9F) : Uniform(0xE0, 0xEA);
      const int trailKind = Uniform(0, 2);
      const int trail = trailKind == 0 ? 0x5C : trailKind == 1 ? 0x7C : Uniform(0x80, 0xFC);
      value += static_cast<char>(lead);
      value += static_cast<char>(trail);
    } else {
      value += "\r\n";
    }
  }

  std::mt19937 engine_;
};

constexpr Carrier kCarriers[] = {kCarrierDoCoMo, kCarrierVodafone, kCarrierMultiple};
constexpr int kRounds = 400;

TEST(ContentRoundTrip, NameCard) {
  RandomShiftJis random(1);
  for (int round = 0; round < kRounds; ++round) {
    for (Carrier carrier : kCarriers) {
      const bool lineForm = carrier == kCarrierVodafone;
      NameCardFields fields;
      fields.Name = random.Words(RandomShiftJis::kWord);
      fields.Sound = random.Words(RandomShiftJis::kSingleByteWord);
      fields.Tel1 = random.Value(RandomShiftJis::kDigits);
      fields.Tel2 = fields.Tel1.empty() ? "" : random.Value(RandomShiftJis::kDigits);
      fields.Addr1 = random.Value(RandomShiftJis::kAddress);
      fields.Addr2 = fields.Addr1.empty() ? "" : random.Value(RandomShiftJis::kAddress);
      fields.Memo = lineForm ? random.Line() : random.Value(RandomShiftJis::kAnyCharacter);
      if (round % 7 == 0) fields.Memo += '\\';  // a value ending in the escape character

      const std::string text = BuildNameCardContent(fields, carrier);
      if (text.empty()) continue;
      const RecognizedContent got = RecognizeContentForm(text);
      ASSERT_EQ(got.form, ContentForm::kNameCard) << text;
      EXPECT_EQ(got.nameCard, fields) << text;
    }
  }
}

TEST(ContentRoundTrip, Mail) {
  RandomShiftJis random(2);
  for (int round = 0; round < kRounds; ++round) {
    for (Carrier carrier : kCarriers) {
      const bool lineForm = carrier == kCarrierVodafone;
      MailFields fields;
      fields.MailTo = random.Value(RandomShiftJis::kAddress);
      fields.Subject = lineForm ? random.Line() : random.Value(RandomShiftJis::kOneLine);
      fields.Body = lineForm ? random.Line() : random.Value(RandomShiftJis::kAnyCharacter, 40);
      if (round % 5 == 0) fields.Body += '\\';

      const std::string text = BuildMailContent(fields, carrier);
      if (text.empty()) continue;
      const RecognizedContent got = RecognizeContentForm(text);
      ASSERT_EQ(got.form, ContentForm::kMail) << text;
      EXPECT_EQ(got.mail, fields) << text;
    }
  }
}

TEST(ContentRoundTrip, Bookmark) {
  RandomShiftJis random(3);
  for (int round = 0; round < kRounds; ++round) {
    // The two-line bookmark text has no parser; it is read through the DoCoMo half only.
    for (Carrier carrier : {kCarrierDoCoMo, kCarrierMultiple}) {
      BookmarkFields fields;
      fields.Title = random.Value(RandomShiftJis::kAnyCharacter);
      fields.URL = "http://" + random.Value(RandomShiftJis::kAddress);
      if (round % 5 == 0) fields.Title += '\\';

      const std::string text = BuildBookmarkContent(fields, carrier);
      if (text.empty()) continue;  // an empty title beside the bare placeholder
      const RecognizedContent got = RecognizeContentForm(text);
      ASSERT_EQ(got.form, ContentForm::kBookmark) << text;
      EXPECT_EQ(got.bookmark, fields) << text;
    }
  }
}

}  // namespace
}  // namespace content
