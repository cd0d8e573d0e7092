/*
 * Maps a full-width character, given as its two Shift_JIS bytes, to its half-width text. The pairs
 * are written in UTF-8; the first lookup converts them all into a hash map keyed by the two bytes
 * joined into one number, and later lookups only read that map. ReadingTable hands out the UTF-8
 * pairs themselves and needs no conversion.
 */
#include "editor/reading_table.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/text_codec.h"

namespace editor {
namespace {

// clang-format off
constexpr ReadingEntry kReadingTable[] = {
    {"０", "0"}, {"１", "1"}, {"２", "2"}, {"３", "3"}, {"４", "4"},
    {"５", "5"}, {"６", "6"}, {"７", "7"}, {"８", "8"}, {"９", "9"},

    {"Ａ", "A"}, {"Ｂ", "B"}, {"Ｃ", "C"}, {"Ｄ", "D"}, {"Ｅ", "E"}, {"Ｆ", "F"}, {"Ｇ", "G"},
    {"Ｈ", "H"}, {"Ｉ", "I"}, {"Ｊ", "J"}, {"Ｋ", "K"}, {"Ｌ", "L"}, {"Ｍ", "M"}, {"Ｎ", "N"},
    {"Ｏ", "O"}, {"Ｐ", "P"}, {"Ｑ", "Q"}, {"Ｒ", "R"}, {"Ｓ", "S"}, {"Ｔ", "T"}, {"Ｕ", "U"},
    {"Ｖ", "V"}, {"Ｗ", "W"}, {"Ｘ", "X"}, {"Ｙ", "Y"}, {"Ｚ", "Z"},
    {"ａ", "a"}, {"ｂ", "b"}, {"ｃ", "c"}, {"ｄ", "d"}, {"ｅ", "e"}, {"ｆ", "f"}, {"ｇ", "g"},
    {"ｈ", "h"}, {"ｉ", "i"}, {"ｊ", "j"}, {"ｋ", "k"}, {"ｌ", "l"}, {"ｍ", "m"}, {"ｎ", "n"},
    {"ｏ", "o"}, {"ｐ", "p"}, {"ｑ", "q"}, {"ｒ", "r"}, {"ｓ", "s"}, {"ｔ", "t"}, {"ｕ", "u"},
    {"ｖ", "v"}, {"ｗ", "w"}, {"ｘ", "x"}, {"ｙ", "y"}, {"ｚ", "z"},

    // Hiragana in code order, U+3041 to U+3093.
    {"ぁ", "ｧ"}, {"あ", "ｱ"}, {"ぃ", "ｨ"}, {"い", "ｲ"}, {"ぅ", "ｩ"}, {"う", "ｳ"},
    {"ぇ", "ｪ"}, {"え", "ｴ"}, {"ぉ", "ｫ"}, {"お", "ｵ"},
    {"か", "ｶ"}, {"が", "ｶﾞ"}, {"き", "ｷ"}, {"ぎ", "ｷﾞ"}, {"く", "ｸ"}, {"ぐ", "ｸﾞ"},
    {"け", "ｹ"}, {"げ", "ｹﾞ"}, {"こ", "ｺ"}, {"ご", "ｺﾞ"},
    {"さ", "ｻ"}, {"ざ", "ｻﾞ"}, {"し", "ｼ"}, {"じ", "ｼﾞ"}, {"す", "ｽ"}, {"ず", "ｽﾞ"},
    {"せ", "ｾ"}, {"ぜ", "ｾﾞ"}, {"そ", "ｿ"}, {"ぞ", "ｿﾞ"},
    {"た", "ﾀ"}, {"だ", "ﾀﾞ"}, {"ち", "ﾁ"}, {"ぢ", "ﾁﾞ"}, {"っ", "ｯ"}, {"つ", "ﾂ"},
    {"づ", "ﾂﾞ"}, {"て", "ﾃ"}, {"で", "ﾃﾞ"}, {"と", "ﾄ"}, {"ど", "ﾄﾞ"},
    {"な", "ﾅ"}, {"に", "ﾆ"}, {"ぬ", "ﾇ"}, {"ね", "ﾈ"}, {"の", "ﾉ"},
    {"は", "ﾊ"}, {"ば", "ﾊﾞ"}, {"ぱ", "ﾊﾟ"}, {"ひ", "ﾋ"}, {"び", "ﾋﾞ"}, {"ぴ", "ﾋﾟ"},
    {"ふ", "ﾌ"}, {"ぶ", "ﾌﾞ"}, {"ぷ", "ﾌﾟ"}, {"へ", "ﾍ"}, {"べ", "ﾍﾞ"}, {"ぺ", "ﾍﾟ"},
    {"ほ", "ﾎ"}, {"ぼ", "ﾎﾞ"}, {"ぽ", "ﾎﾟ"},
    {"ま", "ﾏ"}, {"み", "ﾐ"}, {"む", "ﾑ"}, {"め", "ﾒ"}, {"も", "ﾓ"},
    {"ゃ", "ｬ"}, {"や", "ﾔ"}, {"ゅ", "ｭ"}, {"ゆ", "ﾕ"}, {"ょ", "ｮ"}, {"よ", "ﾖ"},
    {"ら", "ﾗ"}, {"り", "ﾘ"}, {"る", "ﾙ"}, {"れ", "ﾚ"}, {"ろ", "ﾛ"},
    {"ゎ", "ﾜ"}, {"わ", "ﾜ"}, {"ゐ", "ｲ"}, {"ゑ", "ｴ"}, {"を", "ｦ"}, {"ん", "ﾝ"},

    {"　", " "},

    {"！", "!"}, {"＃", "#"}, {"＄", "$"}, {"％", "%"}, {"＆", "&"}, {"（", "("}, {"）", ")"},
    {"＊", "*"}, {"＋", "+"}, {"，", ","}, {"－", "-"}, {"．", "."}, {"／", "/"}, {"：", ":"},
    {"；", ";"}, {"＜", "<"}, {"＝", "="}, {"＞", ">"}, {"？", "?"}, {"＠", "@"}, {"［", "["},
    {"］", "]"}, {"＾", "^"}, {"＿", "_"}, {"｛", "{"}, {"｜", "|"}, {"｝", "}"}, {"～", "~"},
    {"“", "\""}, {"”", "\""}, {"゛", "\""},
    {"‘", "'"}, {"’", "'"}, {"゜", "'"},
    {"￥", "\\"},
    {"。", "｡"}, {"「", "｢"}, {"」", "｣"}, {"、", "､"}, {"・", "･"}, {"ー", "ｰ"},
};
// clang-format on
static_assert(std::size(kReadingTable) == 187);

using Lookup = std::unordered_map<unsigned, std::string>;

// Converts table text only, never user input, so a text that fails to convert means a wrong table
// entry and ends the program.
std::string ToCp932(std::string_view utf8) {
  auto converted = platform::Utf8ToCp932(utf8);
  if (!converted.text) std::abort();  // every table text has a Shift_JIS form
  return *converted.text;
}

// Reads two bytes of each converted key, so every fullWidth text in the table must be a
// double-byte character in Shift_JIS.
Lookup BuildLookup() {
  Lookup lookup;
  for (const ReadingEntry& entry : kReadingTable) {
    const std::string key = ToCp932(entry.fullWidth);
    // The casts to unsigned char come first because a plain char may be signed, and a byte such as
    // 0x82 would then spread its sign over the upper bits. "あ" is 0x82 0xA0 and gets the key
    // 0x82A0.
    const unsigned code =
        static_cast<unsigned>(static_cast<unsigned char>(key[0])) << 8 | static_cast<unsigned char>(key[1]);
    // The value may be longer than one byte: "が" becomes ｶ and a separate voicing mark, 0xB6 0xDE.
    // On a duplicate key emplace keeps the earlier entry.
    lookup.emplace(code, ToCp932(entry.halfWidth));
  }
  return lookup;
}

}  // namespace

std::span<const ReadingEntry> ReadingTable() { return kReadingTable; }

std::optional<std::string_view> LookUpReading(unsigned char lead, unsigned char trail) {
  // Built once, on the first call; the language makes other threads wait until it is complete.
  static const Lookup lookup = BuildLookup();
  const auto found = lookup.find(static_cast<unsigned>(lead) << 8 | trail);
  if (found == lookup.end()) return std::nullopt;
  // The view points into the static map, which is not changed after it is built, so callers may
  // keep it beyond this call.
  return std::string_view(found->second);
}

}  // namespace editor
