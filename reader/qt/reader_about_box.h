#pragma once
// "About Tagsprite": the program icon, the version line and OK. It covers the main window, as
// the phone's full-screen dialog covered the screen.

#include <QDialog>

namespace reader_qt {

class ReaderAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit ReaderAboutBox(QWidget* parent = nullptr, const char* title = nullptr, const char* versionLine = nullptr);
};

}  // namespace reader_qt
