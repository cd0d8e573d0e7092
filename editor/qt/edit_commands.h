#pragma once
// Undo, Cut, Copy, Paste and Select all on the focused edit of a form view.

#include <QWidget>

#include "editor/qt/command_table.h"

namespace editor_qt {

struct EditCommandStates {
  bool undo = false;
  bool cut = false;
  bool copy = false;
  bool paste = false;
};

// True for the single- and multi-line edits the commands act on.
bool IsEditWidget(const QWidget* widget);

// What the edit allows now: undo when it can, cut and copy with a selection in an edit that shows
// its characters, paste always. All off for anything that is not an edit.
EditCommandStates EditStatesOf(const QWidget* edit);

// Runs Undo, Cut, Copy, Paste or Select all on the edit; false when it is not an edit.
bool RunEditCommand(QWidget* edit, CommandId id);

}  // namespace editor_qt
