#pragma once
// The form edits: typed characters pass the edit's filter class before the edit sees them, and
// nothing without a Shift_JIS form gets in. Whatever the user brings in that an edit leaves out is
// told (InputDropped), never lost silently.

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

#include "editor/qt/input_mode.h"
#include "editor/qt/typed_char_filter.h"

namespace editor_qt {

// What an edit makes of text the user brings in; `complete` is false when some of it was left out.
struct InsertedText {
  QString text;
  bool complete = true;
};

// The signs of text the user brought in and an edit left out.
inline constexpr char kCharactersLeftOutMessage[] = "この欄に入力できない文字は入力しませんでした。";
inline constexpr char kTypingLimitMessage[] = "この欄に入力できる文字数を超えた分は入力しませんでした。";

class FilteredEdit : public QLineEdit {
  Q_OBJECT

 public:
  FilteredEdit(int controlId, FilterClass filterClass, QWidget* parent = nullptr);

  int controlId() const { return controlId_; }

  // Text an empty edit gets when it receives the focus, the caret after it.
  void SetFocusPrefill(const QString& prefill) { prefill_ = prefill; }

  // Applied to everything the user brings in (typed, committed by an input method, pasted,
  // dropped) before the filter sees it.
  void SetInsertTransform(std::function<InsertedText(const QString&)> transform) {
    insertTransform_ = std::move(transform);
  }

  // The most characters typing or pasting may bring the text to. Unlike QLineEdit's maximum
  // length it leaves text set by the program whole: a decoded or stored field longer than the
  // limit is kept as it is, and only grows no further by typing.
  void SetTypingLimit(int limit) { typingLimit_ = limit; }
  int typingLimit() const { return typingLimit_; }

  // Sets a text that the program brings (a decoded, stored or derived field), whole, whatever its
  // length: the typing limit then stops only further growth.
  void SetFieldText(const QString& text);

  // A user edit that turns the text into `text`, the caret at `cursor`: the part inserted goes
  // through the insert transform, loses what has no Shift_JIS form, is taken up to its first line
  // break (as one-line edits take a multi-line text) and as far as the typing limit allows.
  // Text the program sets is left whole. Returns the sign for what was left out, empty when
  // nothing was.
  QString ScreenEdit(QString& text, int& cursor) const;

 signals:
  // Something the user typed or pasted was left out; `message` says why.
  void InputDropped(const QString& message);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Typed or committed text through the transform and the filter.
  InsertedText Screen(const QString& typed);

  int controlId_;
  TypedCharFilter filter_;
  int typingLimit_ = 32767;
  // Length of the text as last accepted; while a change is validated text() is already the new one.
  qsizetype acceptedLength_ = 0;
  QString acceptedText_;
  bool settingFieldText_ = false;
  QString prefill_;
  std::function<InsertedText(const QString&)> insertTransform_;
};

// The multi-line form edits (mail body, text): everything typed is taken, Enter makes new lines,
// Tab moves on; pasted and dropped text loses only what has no Shift_JIS form, and says so.
class FilteredTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit FilteredTextEdit(int controlId, QWidget* parent = nullptr);

  int controlId() const { return controlId_; }

 signals:
  void InputDropped(const QString& message);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int controlId_;
};

}  // namespace editor_qt
