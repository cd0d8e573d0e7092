/*
 * Detects control characters and rewrites text so that they show. The prompt form first makes
 * controls visible, then breaks up long unbroken runs, so the breaks are counted on the text as it
 * will be shown.
 */
#include "reader/core/visible_text.h"

#include <algorithm>

namespace reader {
namespace {

constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kZeroWidthSpace = 0x200B;

bool IsC0OrDelete(char16_t unit) { return unit < 0x20 || unit == 0x7F; }

// A low surrogate ends the character its high surrogate began: no break goes between them.
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\n' || unit == u'\t' || unit == u'\u3000'; }

}  // namespace

// Tab, CR and LF count as control characters here, although VisibleControls lets tab and LF
// through.
bool HoldsControlCharacter(std::u16string_view text) { return std::ranges::any_of(text, IsC0OrDelete); }

std::u16string VisibleControls(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // Only a CR directly before an LF is dropped; a lone CR goes on to become its picture, U+240D.
    if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (unit == u'\n' || unit == u'\t') {
      out += unit;
    } else if (unit < 0x20) {
      // The pictures follow the order of the control codes, so adding the code finds the right
      // one: 0x1B gives U+241B.
      out += static_cast<char16_t>(kControlPictures + unit);
    } else if (unit == 0x7F) {
      out += kDeletePicture;
    } else if (unit >= 0x80 && unit <= 0x9F) {
      out += kReplacement;
    } else {
      out += unit;
    }
  }
  return out;
}

std::u16string VisibleForPrompt(std::u16string_view text) {
  const std::u16string visible = VisibleControls(text);
  std::u16string out;
  out.reserve(visible.size());
  std::size_t run = 0;
  for (const char16_t unit : visible) {
    // When a run ends on a high surrogate, the break waits until its low surrogate is written, so
    // the run may pass the limit by one unit.
    if (run >= kUnbrokenRun && !IsBlank(unit) && !IsLowSurrogate(unit)) {
      out += kZeroWidthSpace;
      run = 0;
    }
    out += unit;
    run = IsBlank(unit) ? 0 : run + 1;
  }
  return out;
}

}  // namespace reader
