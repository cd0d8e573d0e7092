/*
 * Escapes text values in UTF-16 and folds finished lines in UTF-8, because the fold limit counts
 * octets.
 */
#include "reader/core/vcard_escaping.h"

namespace reader {
namespace {

constexpr std::size_t kFoldOctets = 75;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::u16string VcardEscaped(std::u16string_view value) {
  std::u16string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c == u'\\' || c == u',' || c == u';') {
      out += u'\\';
      out += c;
    } else if (c == u'\r' || c == u'\n') {
      // Skipping the LF of a CR LF pair makes the pair one "\n" instead of two.
      if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n') ++i;
      out += u"\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string FoldedVcardLine(std::string_view line) {
  std::string out;
  while (line.size() > kFoldOctets) {
    // line[cut] would open the next piece, so the cut moves back while that byte continues a
    // character: a three-byte character starting at offset 74 moves it from 75 to 74.
    std::size_t cut = kFoldOctets;
    while (cut > 0 && IsContinuationByte(line[cut])) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
  }
  out.append(line);
  out += "\r\n";
  return out;
}

}  // namespace reader
