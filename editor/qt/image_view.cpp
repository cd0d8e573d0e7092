/*
 * Paints the current symbol, or a message in its place, and hands the symbol to the clipboard or a
 * drag. The widget keeps no picture of its own: painting, copying and dragging read the
 * EditorState it refers to, which must outlive it, and a changed symbol shows after an update()
 * call. The menu item, the copy command and the mouse share CanCopy as their condition.
 */
#include "editor/qt/image_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "editor/qt/dialog_units.h"
#include "editor/qt/symbol_image.h"

namespace editor_qt {
namespace {

constexpr QColor kMessageGrey(128, 128, 128);

const char* StateMessage(editor::SymbolState state) {
  return state == editor::kSymbolNoData ? "データを入力してください。" : "容量をオーバーしています。";
}

}  // namespace

void DrawSymbolView(QPainter& painter, const QRect& client, editor::SymbolState state,
                    const editor::SymbolBitmap& bitmap) {
  painter.fillRect(client, Qt::white);
  if (state != editor::kSymbolShown || bitmap.empty()) {
    const QString message = QString::fromUtf8(StateMessage(state));
    painter.setFont(DialogFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(message);
    const int height = metrics.height();
    painter.setPen(kMessageGrey);
    painter.drawText(QRect(client.width() / 2 - width / 2, client.height() / 2 - height / 2, width, height),
                     Qt::AlignLeft | Qt::AlignTop, message);
    return;
  }
  // A client of 300 by 200 gives a side of 200 and a square starting 50 pixels from the left.
  const int side = std::min(client.width(), client.height());
  // Centred in the view, so that an enlarged window does not leave the symbol in a corner.
  const QRect square(client.x() + (client.width() - side) / 2, client.y() + (client.height() - side) / 2, side, side);
  // Nearest-pixel stretching keeps the modules hard-edged at every size.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(square, SymbolImage(bitmap));
}

CImageView::CImageView(const editor::EditorState& state, std::function<void(bool)> setBusy, QWidget* parent)
    : QWidget(parent), state_(state), setBusy_(std::move(setBusy)) {
  setFocusPolicy(Qt::ClickFocus);  // a click makes it the active view
  // Qt then does not clear the background, so DrawSymbolView has to cover the whole area, which
  // its first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CImageView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  DrawSymbolView(painter, rect(), state_.symbolState(), state_.symbolBitmap());
}

void CImageView::CopySymbolImage() {
  if (!CanCopy()) return;
  // The clipboard takes ownership of the data, hence the release.
  QApplication::clipboard()->setMimeData(MakeSymbolMimeData(state_.symbolBitmap(), state_.moduleSize()).release());
}

void CImageView::DragSymbolImage() {
  auto* drag = new QDrag(this);
  drag->setMimeData(MakeSymbolMimeData(state_.symbolBitmap(), state_.moduleSize()).release());
  // exec returns when the drag has ended. Meanwhile the frame is busy and refuses drops, so the
  // symbol cannot land in its own window.
  setBusy_(true);
  drag->exec(Qt::CopyAction);
  setBusy_(false);
}

void CImageView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(QStringLiteral("ｺﾋﾟｰ(&C)"));
  copy->setEnabled(CanCopy());
  // A dismissed menu returns null, which matches no action.
  if (menu.exec(event->globalPos()) == copy) CopySymbolImage();
}

void CImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && CanCopy()) DragSymbolImage();
  QWidget::mousePressEvent(event);
}

}  // namespace editor_qt
