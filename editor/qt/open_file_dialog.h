#pragma once
// The Open command's file dialog: four file types, the type chosen last offered again for as
// long as the program runs, and the name box cleared when the user changes the type. The
// symbol reading asks through OpenFileChooser, so tests can answer in its place.

#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>

#include "editor/qt/file_dialog_ex.h"

namespace editor_qt {

class OpenFileChooser {
 public:
  virtual ~OpenFileChooser() = default;
  // An existing file, or empty when the user cancelled.
  virtual std::optional<ChosenFile> ChooseOpenFile() = 0;
};

// The file types of the Open dialog, in filter order.
QStringList OpenFileFilters();

class OpenImageDialog final : public OpenFileChooser {
 public:
  explicit OpenImageDialog(QWidget* parent) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<ChosenFile> ChooseOpenFile() override;

  int filterIndex() const { return filterIndex_; }

 private:
  QWidget* parent_;
  int filterIndex_ = 1;  // 1-based, as the dialog numbers its types
  QString lastPath_;
};

}  // namespace editor_qt
