/*
 * Screens what the user enters into the form edits, by key, input method, paste or drop. In a
 * single-line edit, keys and commits first go through Screen and then, as pasted text does,
 * through the validator, which cuts at a line break and asks AcceptsEdit. acceptedText_ and
 * acceptedLength_ hold the last text that passed, so a change can be measured against it, and
 * settingFieldText_ marks text that comes from the program. The multi-line edit has no validator,
 * so its handlers do their own screening.
 */
#include "editor/qt/filtered_edit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>

#include "editor/qt/shift_jis_qstring.h"

namespace editor_qt {
namespace {

// Every change of a single-line edit, typed, pasted or committed, passes here.
class FormTextValidator final : public QValidator {
 public:
  explicit FormTextValidator(const FilteredEdit* edit) : QValidator(nullptr), edit_(edit) {}

  // There is no Intermediate answer: QLineEdit undoes a refused change at once and as a whole. A
  // text cut here goes back to it through the references.
  State validate(QString& input, int& pos) const override {
    edit_->CutInsertedLineBreak(input, pos);
    return edit_->AcceptsEdit(input) ? Acceptable : Invalid;
  }

 private:
  const FilteredEdit* edit_;
};

// Characters typed, as opposed to editing keys: Backspace, Delete, Enter and the shortcuts reach
// the edit untouched, as every filter class lets them through.
bool IsPlainTyping(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return false;
  // Enter and Backspace carry control characters as their text, which the printable test sorts
  // out. A character beyond U+FFFF comes as two surrogates, and isPrint refuses each of them.
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

}  // namespace

FilteredEdit::FilteredEdit(int controlId, FilterClass filterClass, QWidget* parent)
    : QLineEdit(parent), controlId_(controlId), filter_(filterClass) {
  auto* validator = new FormTextValidator(this);
  // QLineEdit does not take ownership of a validator, so the edit becomes its parent and destroys
  // it.
  validator->setParent(this);
  setValidator(validator);
  // textChanged comes after validation, so during validate both members still describe the text
  // before the change.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    acceptedLength_ = text.size();
    acceptedText_ = text;
  });
}

void FilteredEdit::CutInsertedLineBreak(QString& text, int& cursor) const {
  if (settingFieldText_) return;
  // The inserted part is what lies between the text's unchanged start and unchanged end.
  const qsizetype longest = std::min(text.size(), acceptedText_.size());
  qsizetype start = 0;
  while (start < longest && text[start] == acceptedText_[start]) ++start;
  // Bounded by longest - start so that the two matches cannot overlap: "aa" grown to "aaa" gives
  // start 2 and end 0, one inserted character.
  qsizetype end = 0;
  while (end < longest - start && text[text.size() - 1 - end] == acceptedText_[acceptedText_.size() - 1 - end]) ++end;
  // With "abcd" accepted and x, line break, y pasted after "ab", start and end are both 2, the
  // inserted part is cut to "x", and the text becomes "abxcd" with the cursor at 3.
  const QString inserted = text.mid(start, text.size() - start - end);
  const auto breakAt = std::find_if(inserted.begin(), inserted.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
  if (breakAt == inserted.end()) return;
  const qsizetype lineBreak = breakAt - inserted.begin();
  text = text.left(start) + inserted.left(lineBreak) + text.right(end);
  cursor = static_cast<int>(start + lineBreak);
}

void FilteredEdit::SetScrollsHorizontally(bool scrolls) { scrolls_ = scrolls; }

bool FilteredEdit::Fits(const QString& text) const {
  if (scrolls_) return true;
  QStyleOptionFrame option;
  initStyleOption(&option);
  QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  contents = contents.marginsRemoved(textMargins());
  constexpr int kInnerMargins = 2 * 2 + 1;  // the edit's own side margins and the caret
  return fontMetrics().horizontalAdvance(text) <= contents.width() - kInnerMargins;
}

void FilteredEdit::SetFieldText(const QString& text) {
  // Set before setText so that the validator sees no growth and applies neither the typing limit
  // nor the width.
  acceptedLength_ = text.size();
  settingFieldText_ = true;
  setText(text);
  settingFieldText_ = false;
}

bool FilteredEdit::AcceptsEdit(const QString& text) const {
  if (!HasShiftJisForm(text)) return false;
  // Only growth is limited: with a limit of 10, a stored text of 15 characters may be cut to 14,
  // but typing it back to 15 is refused.
  const bool grows = text.size() > acceptedLength_;
  if (grows && text.size() > typingLimit_) return false;
  return !grows || Fits(text);
}

QString FilteredEdit::Screen(const QString& typed) {
  if (filter_.filterClass() == FilterClass::kEverything) return typed;
  const std::string bytes = ToShiftJis(typed);
  std::string accepted;
  for (char byte : bytes) {
    if (filter_.Accept(static_cast<std::uint8_t>(byte))) accepted += byte;
  }
  return FromShiftJis(accepted);
}

void FilteredEdit::keyPressEvent(QKeyEvent* event) {
  if (!IsPlainTyping(event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString typed = KeepShiftJisCharacters(event->text());
  const QString passed = Screen(typed);
  if (passed == event->text()) {
    QLineEdit::keyPressEvent(event);
  } else {
    if (!passed.isEmpty()) insert(passed);
    event->accept();
  }
}

void FilteredEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QString committed = event->commitString();
  if (commitTransform_) committed = commitTransform_(committed);
  const QString passed = Screen(KeepShiftJisCharacters(committed));
  QInputMethodEvent screened(event->preeditString(), event->attributes());
  // An emptied commit is still sent on, so that the preedit text and the replaced range are
  // handled.
  screened.setCommitString(passed, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&screened);
}

void FilteredEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (!prefill_.isEmpty() && text().isEmpty()) {
    SetFieldText(prefill_);
    setCursorPosition(static_cast<int>(prefill_.size()));
  }
}

FilteredTextEdit::FilteredTextEdit(int controlId, QWidget* parent) : QPlainTextEdit(parent), controlId_(controlId) {
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void FilteredTextEdit::keyPressEvent(QKeyEvent* event) {
  if (IsPlainTyping(event) && !HasShiftJisForm(event->text())) {
    const QString kept = KeepShiftJisCharacters(event->text());
    if (!kept.isEmpty()) insertPlainText(kept);
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void FilteredTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (HasShiftJisForm(event->commitString())) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent screened(event->preeditString(), event->attributes());
  screened.setCommitString(KeepShiftJisCharacters(event->commitString()), event->replacementStart(),
                           event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&screened);
}

void FilteredTextEdit::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return;
  insertPlainText(KeepShiftJisCharacters(source->text()));
}

}  // namespace editor_qt
