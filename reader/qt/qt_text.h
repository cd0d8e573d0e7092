#pragma once
// The core's UTF-16 texts in and out of Qt.

#include <QString>

#include <string>
#include <string_view>

namespace reader_qt {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

}  // namespace reader_qt
