#pragma once
// The About box: product name and version, the notice text and the link to the maker's page.

#include <QDialog>
#include <QPlainTextEdit>

#include "editor/qt/link_label.h"
#include "editor/qt/url_opener.h"

namespace editor_qt {

class CAboutBox : public QDialog {
  Q_OBJECT

 public:
  CAboutBox(UrlOpener& opener, QWidget* parent = nullptr);

  LinkLabel* Link() const { return link_; }
  QPlainTextEdit* Notice() const { return notice_; }

 private:
  UrlOpener& opener_;
  LinkLabel* link_ = nullptr;
  QPlainTextEdit* notice_ = nullptr;
};

// The notice of edit 3000: our terms of use, then the libjpeg acknowledgement.
QString AboutNoticeText();

}  // namespace editor_qt
