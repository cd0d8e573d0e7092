/*
 * Builds the About dialog completely in its constructor, as a white box of fixed size with its
 * children placed in dialog units. The word mark and the symbol picture are painted at run time to
 * the size of their labels, so each label gets its geometry before its pixmap. Activating the link
 * goes to the UrlOpener passed in, and OK closes the dialog through accept.
 */
#include "editor/qt/about_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "editor/editor_state.h"
#include "editor/product_version.h"
#include "editor/qt/app_info.h"
#include "editor/qt/dialog_units.h"
#include "editor/qt/toolbar_icons.h"

namespace editor_qt {
namespace {

constexpr int kBoxWidthUnits = 150;
constexpr int kBoxHeightUnits = 97;

constexpr char kTermsOfUse[] =
    "本ソフトウェアは無償でご利用いただけます。本ソフトウェアの使用またはその結果によって"
    "生じたいかなる損害についても、作者は一切の責任を負いません。作成したシンボル画像は"
    "自由にお使いください。本ソフトウェアの再配布は、内容を改変しない場合に限り許可します。";
constexpr char kJpegAcknowledgement[] =
    "Portions of this software are based in part on the work of the Independent JPEG Group.";
constexpr char kMakerLine[] = "Varnel ホームページ";

// The link font is 12 pixels high, underlined.
QFont LinkFont(const QFont& base) {
  QFont font = base;
  font.setUnderline(true);
  // A font's line height is usually larger than its pixel size, so the size steps down from 12
  // until the height fits 12 pixels. When no size fits, the loop ends with 7, the last one tried.
  for (int pixels = 12; pixels > 6; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).height() <= 12) break;
  }
  return font;
}

// Bitmap 132: the product's word mark.
QPixmap WordMark(QSize size, const QFont& base) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  QFont font = base;
  font.setBold(true);
  font.setItalic(true);
  // Two pixels less than the label, but at least 8: a height of 18 gives 16, a height of 9 gives
  // 8.
  font.setPixelSize(std::max(8, size.height() - 2));
  painter.setFont(font);
  painter.setPen(QColor(0, 0, 128));
  painter.drawText(pixmap.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Glyphwright"));
  return pixmap;
}

// Bitmap 134: the application's symbol picture.
QPixmap SymbolPicture(QSize size) {
  // The largest square that fits, centred across and set against the top edge: a 60 x 50 area
  // gives a side of 50 drawn at x = 5.
  const int side = std::min(size.width(), size.height());
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.drawPixmap((size.width() - side) / 2, 0, ApplicationIcon().pixmap(side, side));
  return pixmap;
}

}  // namespace

QString AboutNoticeText() {
  return QString::fromUtf8(kTermsOfUse) + QStringLiteral("\r\n") + QString::fromUtf8(kJpegAcknowledgement);
}

CAboutBox::CAboutBox(UrlOpener& opener, QWidget* parent) : QDialog(parent), opener_(opener) {
  // Must come before the DialogUnits below, which are measured from font() and scale every
  // rectangle in the box.
  setFont(DialogFont());
  setWindowTitle(
      QString::fromUtf8(editor::kApplicationTitle.data(), static_cast<qsizetype>(editor::kApplicationTitle.size())) +
      QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  // Window colours the dialog's own background, Base that of the notice edit, which inherits this
  // palette.
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  const DialogUnits units(font());
  setFixedSize(units.Size(kBoxWidthUnits, kBoxHeightUnits));

  auto* wordMark = new QLabel(this);
  wordMark->setGeometry(units.Rect(6, 4, 58, 11));
  wordMark->setPixmap(WordMark(wordMark->size(), font()));
  auto* product = new QLabel(QString::fromUtf8(kProductLine), this);
  // This label and the version label get a position but no size; Qt fits them to their text when
  // they are first shown.
  product->move(units.X(10), units.Y(17));
  auto* version = new QLabel(QString::fromUtf8(kVersionLineStart) + QString::fromUtf8(editor::kProductVersion), this);
  version->move(units.X(10), units.Y(28));

  notice_ = new QPlainTextEdit(this);
  notice_->setObjectName(QStringLiteral("notice3000"));
  notice_->setGeometry(units.Rect(6, 40, 138, 36));
  notice_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notice_->setReadOnly(true);
  notice_->setPlainText(AboutNoticeText());

  link_ = new LinkLabel(QString::fromUtf8(kMakerLine), this);
  link_->setObjectName(QStringLiteral("link3001"));
  link_->setGeometry(units.Rect(7, 82, 95, 9));
  link_->setFont(LinkFont(font()));
  // The opener is held by reference and used at each activation, so it has to outlive the dialog.
  connect(link_, &LinkLabel::Activated, this, [this] { opener_.Open(kMakerUrl); });

  auto* picture = new QLabel(this);
  picture->setGeometry(units.Rect(118, 4, 28, 33));
  picture->setPixmap(SymbolPicture(picture->size()));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(units.Rect(103, 79, 43, 14));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace editor_qt
