/*
 * Builds a small dialog whose result tells the caller whether OK was pressed. A null title or
 * version line falls back to the program's own text, and a given parent lends its window's
 * geometry.
 */
#include "reader/qt/reader_about_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "reader/qt/reader_texts.h"

namespace reader_qt {

ReaderAboutBox::ReaderAboutBox(QWidget* parent, const char* title, const char* versionLine) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(title != nullptr ? title : kAboutTitle));
  auto* icon = new QLabel(this);
  icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  icon->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(QString::fromUtf8(versionLine != nullptr ? versionLine : kAboutVersionLine), this);
  version->setAlignment(Qt::AlignCenter);
  auto* ok = new QPushButton(QString::fromUtf8(kOkText), this);
  ok->setDefault(true);
  // ReaderWindow::ShowAbout compares the result with 1 before it enables scanning again; Escape
  // gives 0.
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });

  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(icon);
  layout->addWidget(version);
  layout->addStretch();
  layout->addWidget(ok, 0, Qt::AlignCenter);
  if (parent != nullptr) setGeometry(parent->window()->geometry());
}

}  // namespace reader_qt
