#pragma once
// The image view: the symbol stretched into the largest square at the top left, or a grey
// message when there is none; copied with its context menu and dragged out with the mouse.

#include <QWidget>

#include <functional>

#include "editor/editor_state.h"

namespace editor_qt {

// Draws the view's whole client area.
void DrawSymbolView(QPainter& painter, const QRect& client, editor::SymbolState state,
                    const editor::SymbolBitmap& bitmap);

class CImageView : public QWidget {
  Q_OBJECT

 public:
  // `setBusy` raises and lowers the frame's busy flag around the drag.
  CImageView(const editor::EditorState& state, std::function<void(bool)> setBusy, QWidget* parent = nullptr);

  // The Copy command while this view is active: the symbol onto the clipboard.
  void CopySymbolImage();
  bool CanCopy() const { return state_.symbolState() == editor::kSymbolShown; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void DragSymbolImage();

  const editor::EditorState& state_;
  std::function<void(bool)> setBusy_;
};

}  // namespace editor_qt
