#pragma once
// The form edits: typed characters pass the edit's filter class before the edit sees them, and
// nothing without a Shift_JIS form gets in. A single-line edit that does not scroll takes only as
// much text as its width shows.

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

#include "editor/qt/input_mode.h"
#include "editor/qt/typed_char_filter.h"

namespace editor_qt {

class FilteredEdit : public QLineEdit {
  Q_OBJECT

 public:
  FilteredEdit(int controlId, FilterClass filterClass, QWidget* parent = nullptr);

  int controlId() const { return controlId_; }

  // Off: the edit never scrolls sideways, so typing and pasting stop at its right edge.
  void SetScrollsHorizontally(bool scrolls);
  bool scrollsHorizontally() const { return scrolls_; }

  // Text an empty edit gets when it receives the focus, the caret after it.
  void SetFocusPrefill(const QString& prefill) { prefill_ = prefill; }

  // Applied to text committed by an input method before the filter sees it.
  void SetCommitTransform(std::function<QString(const QString&)> transform) { commitTransform_ = std::move(transform); }

  // The most characters typing or pasting may bring the text to. Unlike QLineEdit's maximum
  // length it leaves text set by the program whole: a decoded or stored field longer than the
  // limit is kept as it is, and only grows no further by typing.
  void SetTypingLimit(int limit) { typingLimit_ = limit; }
  int typingLimit() const { return typingLimit_; }

  // Sets a text that the program brings (a decoded, stored or derived field), whole, whatever its
  // length: the typing limit then stops only further growth.
  void SetFieldText(const QString& text);

  // True when `text` fits the visible width (always true for a scrolling edit).
  bool Fits(const QString& text) const;

  // True when a user edit may turn the current text into `text`: it has a Shift_JIS form, stays
  // within the typing limit (or does not grow) and fits the width.
  bool AcceptsEdit(const QString& text) const;

  // A text pasted, dropped or otherwise inserted by the user is taken up to its first line
  // break, as one-line edits take a multi-line text; `text` and `cursor` are the edit's new
  // state, cut here. Text the program sets is left whole.
  void CutInsertedLineBreak(QString& text, int& cursor) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  QString Screen(const QString& typed);

  int controlId_;
  TypedCharFilter filter_;
  bool scrolls_ = true;
  int typingLimit_ = 32767;
  // Length of the text as last accepted; while a change is validated text() is already the new one.
  qsizetype acceptedLength_ = 0;
  QString acceptedText_;
  bool settingFieldText_ = false;
  QString prefill_;
  std::function<QString(const QString&)> commitTransform_;
};

// The multi-line form edits (mail body, text): everything typed is taken, Enter makes new lines,
// Tab moves on; pasted and dropped text loses only what has no Shift_JIS form.
class FilteredTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit FilteredTextEdit(int controlId, QWidget* parent = nullptr);

  int controlId() const { return controlId_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int controlId_;
};

}  // namespace editor_qt
