/*
 * Converts between Qt strings and Shift_JIS bytes by way of UTF-8, the form the platform codec
 * shares with code page 932. Each direction first tries the whole text in one call and goes piece
 * by piece only when that fails, so one unconvertible character does not cost the rest. The line
 * break helpers are separate steps that the converters do not call.
 */
#include "editor/qt/shift_jis_qstring.h"

#include <QList>

#include "editor/qt/typed_char_filter.h"
#include "platform/text_codec.h"

namespace editor_qt {
namespace {

std::string Utf8Of(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QString FromUtf8(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Character by character, for the rare text that does not convert whole.
template <typename Each>
void ForEachCharacter(const QString& text, Each each) {
  // toUcs4 joins surrogate pairs, so a character above U+FFFF arrives as one string, not two
  // halves.
  for (const uint code : text.toUcs4()) {
    const char32_t character = code;
    each(QString::fromUcs4(&character, 1));
  }
}

}  // namespace

std::string ToShiftJis(const QString& text) {
  auto whole = platform::Utf8ToCp932(Utf8Of(text));
  if (whole.text) return *whole.text;
  std::string out;
  ForEachCharacter(text, [&out](const QString& character) {
    auto one = platform::Utf8ToCp932(Utf8Of(character));
    if (one.text) out += *one.text;
  });
  return out;
}

QString FromShiftJis(std::string_view cp932) {
  auto whole = platform::Cp932ToUtf8(cp932);
  if (whole.text) return FromUtf8(*whole.text);
  QString out;
  for (std::size_t i = 0; i < cp932.size();) {
    const auto byte = static_cast<unsigned char>(cp932[i]);
    // A lead byte that ends the input is taken alone: in 41 81, both bytes get length 1.
    const std::size_t length = IsShiftJisLeadByte(byte) && i + 1 < cp932.size() ? 2 : 1;
    auto one = platform::Cp932ToUtf8(cp932.substr(i, length));
    // A refused pair gives one replacement character, and both its bytes are skipped.
    out += one.text ? FromUtf8(*one.text) : QString(QChar::ReplacementCharacter);
    i += length;
  }
  return out;
}

bool HasShiftJisForm(const QString& text) { return platform::Utf8ToCp932(Utf8Of(text)).text.has_value(); }

QString KeepShiftJisCharacters(const QString& text) {
  if (HasShiftJisForm(text)) return text;
  QString kept;
  ForEachCharacter(text, [&kept](const QString& character) {
    if (HasShiftJisForm(character)) kept += character;
  });
  return kept;
}

QString FromCrLf(const QString& text) {
  QString out = text;
  // Pairs go first; otherwise each CR LF would become two line breaks.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QChar(u'\r'), QChar(u'\n'));
  return out;
}

QString ToCrLf(const QString& text) {
  QString out = text;
  out.replace(QChar(u'\n'), QStringLiteral("\r\n"));
  return out;
}

}  // namespace editor_qt
