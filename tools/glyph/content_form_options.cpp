/*
 * Turns command-line options into the Shift_JIS content of a form, and passwords and texts into
 * encrypted texts. The Take functions handle one argument position at a time and only collect
 * UTF-8 values or a password source; conversion waits for BuildFormContent and ObtainPassword, to
 * be called once parsing is done. Failures travel up as nothing, -1 or kError, so callers need
 * only pass them on. The rows of kFieldOptions tie together option names, the slots of
 * ContentFormOptions::values and the arguments of the content builders, so their order must change
 * in all of these at once.
 */
#include "tools/glyph/content_form_options.h"

#include <string>

#include "content/encrypted_text.h"
#include "content/shift_jis_text.h"
#include "content/text_cipher.h"
#include "editor/reading_table.h"
#include "tools/glyph/cli_common.h"

namespace glyph_cli {
namespace {

// `form` is the one form that has the field; BuildFormContent refuses the option with another
// form.
struct FieldOption {
  std::string_view option;
  ContentFormKind form;
};

// Indexes of ContentFormOptions::values; each form's fields in the editor's order.
// clang-format off
constexpr std::array<FieldOption, kFormFieldOptionCount> kFieldOptions{{
    {"--name", ContentFormKind::kCard},       // Name
    {"--sound", ContentFormKind::kCard},      // Sound, the reading
    {"--tel1", ContentFormKind::kCard},       // Tel1
    {"--tel2", ContentFormKind::kCard},       // Tel2
    {"--addr1", ContentFormKind::kCard},      // Addr1
    {"--addr2", ContentFormKind::kCard},      // Addr2
    {"--memo", ContentFormKind::kCard},       // Memo
    {"--to", ContentFormKind::kMail},         // MailTo
    {"--subject", ContentFormKind::kMail},    // Subject
    {"--body", ContentFormKind::kMail},       // Body
    {"--title", ContentFormKind::kBookmark},  // Title
    {"--url", ContentFormKind::kBookmark},    // URL
}};
// clang-format on

constexpr std::size_t kMaxPasswordCharacters = 32;
// The row of --sound in kFieldOptions; it has to move along with that row.
constexpr std::size_t kSoundField = 1;

// Full-width katakana (U+30A1 to U+30F3) as the hiragana 0x60 below them, in UTF-8: the reading
// table is written for hiragana, as the editor's reading field turns katakana into hiragana first.
std::string KatakanaAsHiragana(std::string_view utf8) {
  // Both ranges take three bytes with lead byte E3, so the text keeps its length and is edited in
  // place. For example ヤ, U+30E4, is E3 83 A4; less 0x60 it is U+3084, や, written E3 82 84.
  std::string out(utf8);
  for (std::size_t i = 0; i + 2 < out.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(out[i]);
    // In valid UTF-8 E3 is never a continuation byte, so stepping byte by byte cannot match in the
    // middle of a character. ApplyOption has checked the validity.
    if (b0 != 0xE3) continue;
    const unsigned code = 0x3000u | (static_cast<unsigned char>(out[i + 1]) & 0x3Fu) << 6 |
                          (static_cast<unsigned char>(out[i + 2]) & 0x3Fu);
    // What lies outside the range stays as it is, such as the long vowel mark ー, U+30FC.
    if (code < 0x30A1 || code > 0x30F3) continue;
    const unsigned hiragana = code - 0x60;
    out[i + 1] = static_cast<char>(0x80 | ((hiragana >> 6) & 0x3F));
    out[i + 2] = static_cast<char>(0x80 | (hiragana & 0x3F));
    i += 2;
  }
  return out;
}

// The reading field takes single-byte characters only: kana and full-width characters are
// written as the editor's reading table says; a character it has no form for is refused.
std::optional<std::string> ReadingValue(std::string_view command, const std::string& cp932) {
  std::string reading;
  for (std::size_t i = 0; i < cp932.size();) {
    const std::size_t length = content::CharLengthAt(cp932, i);
    if (length == 1) {
      reading += cp932[i++];
      continue;
    }
    // The table is looked up by lead and trail byte, and one character may yield more than one
    // byte: だ becomes ﾀ and ﾞ, so the six bytes of やまだ end as four.
    const auto found =
        editor::LookUpReading(static_cast<unsigned char>(cp932[i]), static_cast<unsigned char>(cp932[i + 1]));
    // The value is Shift_JIS by now and is turned back into UTF-8 for the message. A refused
    // katakana letter that was converted earlier shows up there as hiragana.
    if (!found) {
      UsageError(command, "--sound takes kana, digits, letters and symbols; '" +
                              ShiftJisToUtf8ForDisplay(cp932.substr(i, length)) + "' has no half-width form");
      return std::nullopt;
    }
    reading += *found;
    i += length;
  }
  return reading;
}

// ParseContentFormKind compares against these names too, so they are what the user types as well
// as what messages show.
std::string_view FormName(ContentFormKind form) {
  switch (form) {
    case ContentFormKind::kCard: return "card";
    case ContentFormKind::kMail: return "mail";
    case ContentFormKind::kBookmark: return "bookmark";
  }
  return {};
}

std::optional<content::Carrier> ParseCarrier(std::string_view name) {
  if (name == "docomo") return content::kCarrierDoCoMo;
  if (name == "vodafone") return content::kCarrierVodafone;
  if (name == "multiple") return content::kCarrierMultiple;
  return std::nullopt;
}

// Applies one option's value; false after printing a usage error.
bool ApplyOption(std::string_view command, std::string_view option, std::string_view value,
                 ContentFormOptions& options) {
  if (option == "--form") {
    options.form = ParseContentFormKind(value);
    if (!options.form) UsageError(command, "--form must be card, mail or bookmark");
    return options.form.has_value();
  }
  if (option == "--carrier") {
    const auto carrier = ParseCarrier(value);
    if (!carrier) UsageError(command, "--carrier must be docomo, vodafone or multiple");
    // Assigned only on success, so a wrong name leaves the carrier as it was.
    if (carrier) options.carrier = *carrier;
    return carrier.has_value();
  }
  // Checked before storing, because KatakanaAsHiragana relies on valid UTF-8.
  if (!CheckUtf8Argument(value)) return false;
  for (std::size_t i = 0; i < kFieldOptions.size(); ++i) {
    // A repeated option replaces the earlier value. An empty one, as in "--memo=", is stored as
    // present and still counts as a field of its form.
    if (kFieldOptions[i].option == option) options.values[i] = std::string(value);
  }
  return true;
}

bool IsFormOption(std::string_view option) {
  if (option == "--form" || option == "--carrier") return true;
  for (const FieldOption& field : kFieldOptions) {
    if (field.option == option) return true;
  }
  return false;
}

struct OptionWithValue {
  int used = 0;  // arguments taken: 0 not one of the options, -1 after an error
  std::string_view option;
  std::string_view value;
};

// "--option VALUE" or "--option=VALUE" at args[index], for an option that `known` accepts.
template <typename Known>
OptionWithValue SplitOptionValue(std::string_view command, std::span<char* const> args, std::size_t index,
                                 Known known) {
  const std::string_view argument = args[index];
  // Only the first '=' splits: "--memo=a=b" gives the option "--memo" with the value "a=b" and
  // uses one argument. Without '=' the whole argument is the option name.
  const std::size_t equals = argument.find('=');
  const std::string_view option = argument.substr(0, equals);
  // Tested before looking for a value, so an argument that is none of these options gives 0
  // without an error and the caller can try it elsewhere.
  if (!known(option)) return {};
  if (equals != std::string_view::npos) return {1, option, argument.substr(equals + 1)};
  if (index + 1 >= args.size()) {
    UsageError(command, std::string(option) + " needs a value");
    return {-1, option, {}};
  }
  // The next argument is taken whatever it looks like, so "--memo --form" stores "--form" as the
  // memo.
  return {2, option, args[index + 1]};
}

// UTF-8 with LF line breaks to Shift_JIS with CR LF ones.
std::optional<std::string> FieldValue(const std::optional<std::string>& utf8) {
  // An absent field becomes an empty string, because nothing as a result stands for a failed
  // conversion.
  if (!utf8) return std::string();
  std::string withCrLf;
  withCrLf.reserve(utf8->size());
  for (std::size_t i = 0; i < utf8->size(); ++i) {
    // "a\nb" becomes "a\r\nb", while an existing CR LF is left alone. The test looks at the source
    // text, so each of two successive LFs gets its own CR.
    if ((*utf8)[i] == '\n' && (i == 0 || (*utf8)[i - 1] != '\r')) withCrLf += '\r';
    withCrLf += (*utf8)[i];
  }
  return Utf8ToShiftJis(withCrLf);
}

}  // namespace

std::optional<ContentFormKind> ParseContentFormKind(std::string_view name) {
  for (ContentFormKind form : {ContentFormKind::kCard, ContentFormKind::kMail, ContentFormKind::kBookmark}) {
    if (name == FormName(form)) return form;
  }
  return std::nullopt;
}

int TakeContentFormOption(std::string_view command, std::span<char* const> args, std::size_t index,
                          ContentFormOptions& options) {
  const OptionWithValue taken = SplitOptionValue(command, args, index, IsFormOption);
  if (taken.used <= 0) return taken.used;
  return ApplyOption(command, taken.option, taken.value, options) ? taken.used : -1;
}

int TakePasswordOption(std::string_view command, std::span<char* const> args, std::size_t index, PasswordSource& source,
                       bool withArgumentForm) {
  // Without the argument form "--password" is not recognised at all: the result is 0, not -1, and
  // the caller decides what to say.
  const OptionWithValue taken = SplitOptionValue(command, args, index, [&](std::string_view option) {
    return IsPasswordOption(option) && (withArgumentForm || option != "--password");
  });
  if (taken.used <= 0) return taken.used;
  return SetPasswordSource(command, taken.option, taken.value, source) ? taken.used : -1;
}

std::optional<std::string> BuildFormContent(std::string_view command, const ContentFormOptions& options) {
  if (!options.form) {
    UsageError(command, "no form: give card, mail or bookmark");
    return std::nullopt;
  }
  std::array<std::string, kFormFieldOptionCount> v;
  for (std::size_t i = 0; i < kFieldOptions.size(); ++i) {
    // Presence counts, not content: even an empty value for a field of another form is refused.
    if (options.values[i] && kFieldOptions[i].form != *options.form) {
      UsageError(command, std::string(kFieldOptions[i].option) + " is no field of the " +
                              std::string(FormName(*options.form)) + " form");
      return std::nullopt;
    }
    // The reading takes two steps around the conversion: katakana to hiragana while still UTF-8,
    // then the table lookup on the Shift_JIS bytes. Swapping them would feed each step the wrong
    // encoding.
    const bool isReading = i == kSoundField && options.values[i];
    auto value = FieldValue(isReading ? KatakanaAsHiragana(*options.values[i]) : options.values[i]);
    if (value && isReading) value = ReadingValue(command, *value);
    if (!value) return std::nullopt;
    v[i] = std::move(*value);
  }
  // The indexes follow kFieldOptions: 0 to 6 card, 7 to 9 mail, 10 and 11 bookmark. A row inserted
  // earlier shifts all later ones.
  switch (*options.form) {
    case ContentFormKind::kCard:
      return content::BuildNameCardContent({v[0], v[1], v[2], v[3], v[4], v[5], v[6]}, options.carrier);
    case ContentFormKind::kMail: return content::BuildMailContent({v[7], v[8], v[9]}, options.carrier);
    case ContentFormKind::kBookmark: return content::BuildBookmarkContent({v[10], v[11]}, options.carrier);
  }
  return std::nullopt;
}

const std::string_view kContentFormOptionsHelp =
    "  --carrier docomo|vodafone|multiple\n"
    "                    the carrier's content forms (default docomo; multiple: both)\n"
    "  card:     --name --sound --tel1 --tel2 --addr1 --addr2 --memo VALUE\n"
    "  mail:     --to --subject --body VALUE\n"
    "  bookmark: --title --url VALUE\n"
    "                    field values in UTF-8, taken literally (also as --name=VALUE);\n"
    "                    a line break (LF) in a value becomes CR LF; --sound, the reading, is\n"
    "                    written in half-width katakana as the editor writes it (やまだ: ﾔﾏﾀﾞ)\n";

std::optional<std::string> ShiftJisPassword(std::string_view command, std::string_view utf8) {
  std::optional<std::string> password = Utf8ToShiftJis(utf8);
  if (!password) return std::nullopt;
  std::size_t characters = 0;
  // Counts characters, not bytes: "あいA" is five bytes but three characters, so 32 full-width
  // characters pass with 64 bytes.
  for (std::size_t pos = 0; pos < password->size(); pos += content::CharLengthAt(*password, pos)) ++characters;
  if (characters == 0 || characters > kMaxPasswordCharacters) {
    UsageError(command, "the password must have 1 to 32 characters");
    return std::nullopt;
  }
  return password;
}

PasswordOutcome ObtainPassword(std::string_view command, const PasswordSource& source, bool promptOnTerminal,
                               std::string& shiftJis) {
  const PasswordRead read = ReadPassword(source, promptOnTerminal);
  if (!read.utf8) {
    // No password and no error text means that none was supplied. Nothing is printed here, so that
    // the caller can name its own alternatives, as RunEncrypt does with --check.
    if (read.error.empty()) return PasswordOutcome::kMissing;
    UsageError(command, read.error);
    return PasswordOutcome::kError;
  }
  std::optional<std::string> password = ShiftJisPassword(command, *read.utf8);
  if (!password) return PasswordOutcome::kError;
  // Written only on kGiven; with the other outcomes the caller's string is left unchanged.
  shiftJis = *std::move(password);
  return PasswordOutcome::kGiven;
}

std::optional<std::string> EncryptedContent(std::string_view command, std::string_view password,
                                            std::string_view text) {
  if (text.empty()) {
    UsageError(command, "there is no text to encrypt");
    return std::nullopt;
  }
  // The limit is in Shift_JIS bytes, so a full-width character counts as two: 32767 of them make
  // 65534 bytes and fit, 32768 do not.
  if (text.size() > content::kMaxCipherPlainLength) {
    UsageError(command, "the text is longer than 65535 bytes, more than an encrypted text can hold");
    return std::nullopt;
  }
  return content::MakeEncryptedText(password, text);
}

}  // namespace glyph_cli
