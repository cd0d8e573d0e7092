/*
 * Maps the edit commands onto the two Qt edit classes, with one half reporting what is possible
 * and the other carrying it out. Both find the class by qobject_cast, which gives null for a null
 * or foreign widget, so such widgets end in all-off states or false.
 */
#include "editor/qt/edit_commands.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace editor_qt {

bool IsEditWidget(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

EditCommandStates EditStatesOf(const QWidget* edit) {
  if (const auto* line = qobject_cast<const QLineEdit*>(edit)) {
    // A selection in a field that masks its characters counts as none, so cut and copy stay
    // disabled for passwords.
    const bool showsText = line->echoMode() == QLineEdit::Normal;
    const bool selection = line->hasSelectedText() && showsText;
    return {line->isUndoAvailable(), selection && !line->isReadOnly(), selection, !line->isReadOnly()};
  }
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(edit)) {
    const bool selection = text->textCursor().hasSelection();
    return {text->document()->isUndoAvailable(), selection && !text->isReadOnly(), selection, !text->isReadOnly()};
  }
  return {};
}

namespace {

// QLineEdit and QPlainTextEdit name these operations alike.
template <typename Edit>
bool RunOn(Edit* edit, CommandId id) {
  // True means the command was passed on, not that the text changed.
  switch (id) {
    case kCmdUndo: edit->undo(); return true;
    case kCmdCut: edit->cut(); return true;
    case kCmdCopy: edit->copy(); return true;
    case kCmdPaste: edit->paste(); return true;
    case kCmdSelectAll: edit->selectAll(); return true;
    default: return false;
  }
}

}  // namespace

bool RunEditCommand(QWidget* edit, CommandId id) {
  if (auto* line = qobject_cast<QLineEdit*>(edit)) return RunOn(line, id);
  if (auto* text = qobject_cast<QPlainTextEdit*>(edit)) {
    const bool ran = RunOn(text, id);
    // Scrolls to the cursor, which select all leaves at the end of the text.
    if (ran && id == kCmdSelectAll) text->ensureCursorVisible();
    return ran;
  }
  return false;
}

}  // namespace editor_qt
