#pragma once
// Types text into a widget one key press per character, as a keyboard layout that produces the
// characters directly would (QTest::keyClicks knows only ASCII).

#include <QKeyEvent>
#include <QTest>

namespace editor_qt {

inline void TypeText(QWidget* widget, const QString& text) {
  for (const uint code : text.toUcs4()) {
    const char32_t character = code;
    const QString one = QString::fromUcs4(&character, 1);
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, one, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, one, Qt::NoModifier);
  }
}

}  // namespace editor_qt
