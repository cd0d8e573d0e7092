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
  FilteredEdit(int control_id, FilterClass filter_class, QWidget* parent = nullptr);

  int control_id() const { return control_id_; }

  // Off: the edit never scrolls sideways, so typing and pasting stop at its right edge.
  void SetScrollsHorizontally(bool scrolls);
  bool scrolls_horizontally() const { return scrolls_; }

  // Text an empty edit gets when it receives the focus, the caret after it.
  void SetFocusPrefill(const QString& prefill) { prefill_ = prefill; }

  // Applied to text committed by an input method before the filter sees it.
  void SetCommitTransform(std::function<QString(const QString&)> transform) {
    commit_transform_ = std::move(transform);
  }

  // True when `text` fits the visible width (always true for a scrolling edit).
  bool Fits(const QString& text) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  QString Screen(const QString& typed);

  int control_id_;
  TypedCharFilter filter_;
  bool scrolls_ = true;
  QString prefill_;
  std::function<QString(const QString&)> commit_transform_;
};

// The multi-line form edits (mail body, text): everything typed is taken, Enter makes new lines,
// Tab moves on; pasted and dropped text loses only what has no Shift_JIS form.
class FilteredTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit FilteredTextEdit(int control_id, QWidget* parent = nullptr);

  int control_id() const { return control_id_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int control_id_;
};

}  // namespace editor_qt
