/*
 * Keeps characters without a Shift_JIS form, and typing beyond a limit, out of the form edits and
 * signals what was left out. In the one-line edit a typed character or an input-method commit
 * first passes Screen, with its byte filter; QLineEdit then applies it and the validator calls
 * ScreenEdit, which trims the inserted part. Pasted text meets just that second stage. ScreenEdit
 * finds the insertion by comparing with the last accepted text, which textChanged renews after
 * validation. SetFieldText raises a flag that lets program text through whole. The multi-line edit
 * has no validator and screens keys, commits and pastes itself.
 */
#include "editor/qt/filtered_edit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>

#include <algorithm>

#include "editor/qt/shift_jis_qstring.h"

namespace editor_qt {
namespace {

QString Message(const char* text) { return QString::fromUtf8(text); }

// Every change of a single-line edit, typed, pasted or committed, passes here.
class FormTextValidator final : public QValidator {
 public:
  explicit FormTextValidator(FilteredEdit* edit) : QValidator(nullptr), edit_(edit) {}

  State validate(QString& input, int& pos) const override {
    // ScreenEdit corrects input and pos in place; since the answer is Acceptable, QLineEdit takes
    // the corrected text instead of refusing the change.
    const QString leftOut = edit_->ScreenEdit(input, pos);
    if (!leftOut.isEmpty()) emit edit_->InputDropped(leftOut);
    return Acceptable;
  }

 private:
  FilteredEdit* edit_;
};

// Characters typed, as opposed to editing keys: Backspace, Delete, Enter and the shortcuts reach
// the edit untouched, as every filter class lets them through.
bool IsPlainTyping(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return false;
  // A character beyond the 16-bit range arrives as two surrogates, which isPrint does not count as
  // printable, so they are let through by name.
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

qsizetype LineBreakIn(const QString& text) {
  const auto found = std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
  return found == text.end() ? -1 : found - text.begin();
}

}  // namespace

FilteredEdit::FilteredEdit(int controlId, FilterClass filterClass, QWidget* parent)
    : QLineEdit(parent), controlId_(controlId), filter_(filterClass) {
  auto* validator = new FormTextValidator(this);
  validator->setParent(this);
  setValidator(validator);
  // Emitted after validation, so while ScreenEdit runs these members still describe the text
  // before the change.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    acceptedLength_ = text.size();
    acceptedText_ = text;
  });
}

QString FilteredEdit::ScreenEdit(QString& text, int& cursor) const {
  if (settingFieldText_) return {};
  // The inserted part lies between the text's unchanged start and its unchanged end, which
  // does not reach before the caret.
  const qsizetype longest = std::min(text.size(), acceptedText_.size());
  // Example: "abcd" accepted, "XY" pasted after "b" gives "abXYcd" with the caret at 4. Two
  // characters follow the caret, so end is 2, start is 2 and the inserted part is "XY". With a
  // limit of 5 the room is 1, and the result is "abXcd" with the caret at 3.
  const qsizetype afterCaret = std::clamp<qsizetype>(text.size() - cursor, 0, longest);
  qsizetype end = 0;
  while (end < afterCaret && text[text.size() - 1 - end] == acceptedText_[acceptedText_.size() - 1 - end]) ++end;
  qsizetype start = 0;
  while (start < longest - end && text[start] == acceptedText_[start]) ++start;
  const QString inserted = text.mid(start, text.size() - start - end);
  // A pure deletion inserts nothing and needs no screening.
  if (inserted.isEmpty()) return {};

  QString leftOut;
  QString taken = inserted;
  if (const qsizetype lineBreak = LineBreakIn(taken); lineBreak >= 0) {
    taken = taken.left(lineBreak);
    leftOut = Message(kCharactersLeftOutMessage);
  }
  if (insertTransform_) {
    InsertedText transformed = insertTransform_(taken);
    if (!transformed.complete) leftOut = Message(kCharactersLeftOutMessage);
    taken = std::move(transformed.text);
  }
  if (!HasShiftJisForm(taken)) {
    taken = KeepShiftJisCharacters(taken);
    leftOut = Message(kCharactersLeftOutMessage);
  }
  // Text the program set beyond the limit stays; typing only grows it no further.
  const qsizetype kept = start + end;
  // With a limit of 10 and a 15-character text, replacing 3 selected characters keeps 12 and
  // leaves room for 3; without a selection the room is 0.
  const qsizetype room = std::max<qsizetype>(0, std::max<qsizetype>(typingLimit_, acceptedLength_) - kept);
  if (taken.size() > room) {
    taken = taken.left(room);
    leftOut = Message(kTypingLimitMessage);
  }
  if (taken == inserted) return {};
  text = text.left(start) + taken + text.right(end);
  cursor = static_cast<int>(start + taken.size());
  return leftOut;
}

void FilteredEdit::SetFieldText(const QString& text) {
  acceptedLength_ = text.size();
  settingFieldText_ = true;
  // setText validates and emits textChanged before it returns, so the flag covers this change
  // alone and acceptedText_ is current when it drops.
  setText(text);
  settingFieldText_ = false;
}

InsertedText FilteredEdit::Screen(const QString& typed) {
  InsertedText result{typed};
  // The result meets the transform again in ScreenEdit, so a transform must leave its own output
  // unchanged.
  if (insertTransform_) result = insertTransform_(typed);
  const QString kept = KeepShiftJisCharacters(result.text);
  result.complete = result.complete && kept.size() == result.text.size();
  result.text = kept;
  if (filter_.filterClass() == FilterClass::kEverything) return result;
  const std::string bytes = ToShiftJis(result.text);
  std::string accepted;
  for (char byte : bytes) {
    // The filter judges bytes, so a two-byte character takes two calls, lead byte first. The cast
    // matters where char is signed: lead bytes lie above 0x7F and would turn negative.
    if (filter_.Accept(static_cast<std::uint8_t>(byte))) accepted += byte;
  }
  result.complete = result.complete && accepted.size() == bytes.size();
  result.text = FromShiftJis(accepted);
  return result;
}

void FilteredEdit::keyPressEvent(QKeyEvent* event) {
  if (!IsPlainTyping(event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const InsertedText passed = Screen(event->text());
  if (!passed.complete) emit InputDropped(Message(kCharactersLeftOutMessage));
  if (passed.text == event->text()) {
    QLineEdit::keyPressEvent(event);
  } else {
    // insert replaces the selection and runs the validator like ordinary typing. When nothing
    // passed, the selection stays, and the event still counts as handled.
    if (!passed.text.isEmpty()) insert(passed.text);
    event->accept();
  }
}

void FilteredEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  const InsertedText passed = Screen(event->commitString());
  if (!passed.complete) emit InputDropped(Message(kCharactersLeftOutMessage));
  // The commit string is replaced in a new event; preedit text, attributes and replacement range
  // must go along, or the composition would lose its place.
  QInputMethodEvent screened(event->preeditString(), event->attributes());
  screened.setCommitString(passed.text, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&screened);
}

void FilteredEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (!prefill_.isEmpty() && text().isEmpty()) {
    // Set as program text, so neither the transform nor the typing limit alters the prefill.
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
    emit InputDropped(Message(kCharactersLeftOutMessage));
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
  emit InputDropped(Message(kCharactersLeftOutMessage));
  QInputMethodEvent screened(event->preeditString(), event->attributes());
  screened.setCommitString(KeepShiftJisCharacters(event->commitString()), event->replacementStart(),
                           event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&screened);
}

void FilteredTextEdit::insertFromMimeData(const QMimeData* source) {
  // Qt brings both pasted and dropped data here; data without a text form is ignored.
  if (source == nullptr || !source->hasText()) return;
  const QString text = source->text();
  if (!HasShiftJisForm(text)) emit InputDropped(Message(kCharactersLeftOutMessage));
  insertPlainText(KeepShiftJisCharacters(text));
}

}  // namespace editor_qt
