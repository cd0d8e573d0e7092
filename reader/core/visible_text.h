#pragma once
// Texts from a symbol as the user is shown them: a stranger wrote them, so no control character
// may act on a terminal or hide what follows it, and nothing may be pushed out of view.

#include <string>
#include <string_view>

namespace reader {

// True when the text holds a C0 control character or DEL: such a URL is never opened.
bool HoldsControlCharacter(std::u16string_view text);

// Every control character shown as a symbol: C0 as its control picture (U+2400 ...), DEL as
// U+2421, C1 as U+FFFD. Line feeds and tabs stay; a CR LF pair becomes a line feed.
std::u16string VisibleControls(std::u16string_view text);

// VisibleControls with a zero-width break opportunity after every kUnbrokenRun units of a run
// without blanks, so a long URL wraps in a message box instead of running out of it.
std::u16string VisibleForPrompt(std::u16string_view text);

inline constexpr std::size_t kUnbrokenRun = 40;

// Why a URL is not opened, followed by the URL shown visibly.
inline constexpr std::u16string_view kControlInUrl =
    u"This address holds control characters (shown as symbols) and is not opened:\n";

}  // namespace reader
