#pragma once
// The toolbar's 16 x 15 button images and the window icon, drawn here as pixel grids.

#include <QIcon>
#include <QImage>

#include "editor/qt/command_table.h"

namespace editor_qt {

inline constexpr int kButtonImageWidth = 16;
inline constexpr int kButtonImageHeight = 15;

// The button image of a toolbar command; a null image for commands without a button.
QImage ToolbarImage(CommandId id);

// The application's icon (a small symbol with a pen), at 16, 32 and 48 pixels.
QIcon ApplicationIcon();

}  // namespace editor_qt
