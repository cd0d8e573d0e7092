#pragma once
// The editor's file dialogs: in a save dialog the name's extension follows the chosen file type;
// in an open dialog a type change clears the name. The window asks through SaveFileChooser, so
// tests can answer in its place.

#include <QFileDialog>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace editor_qt {

struct ChosenFile {
  std::string path;  // file-system bytes

  // The folder part, empty for a bare name.
  std::string Folder() const {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
  }

  // The text after the file name's last ".", empty without one.
  std::string Extension() const {
    const std::string name = path.substr(path.rfind('/') + 1);  // npos + 1 is 0
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
  }
};

class SaveFileChooser {
 public:
  virtual ~SaveFileChooser() = default;
  // Empty when the user cancelled. The dialog starts in `initialFolder` (file-system bytes; empty:
  // the dialog's own choice) with `initialName`; `fileType` is the filter shown first (a
  // SaveFileType).
  virtual std::optional<ChosenFile> ChooseSaveFile(const std::string& initialFolder, const QString& initialName,
                                                   int fileType) = 0;
};

// The file types of the Save As dialog in filter order: the design's two, then PNG.
enum SaveFileType : int { kBitmapType = 0, kJpegType = 1, kPngType = 2 };

QStringList SaveFileFilters();

// The type whose filter a file of this stored extension is saved under.
SaveFileType SaveTypeOfExtension(std::string_view extension);

// The name after the user picked filter `index` in a save dialog: its extension (the text after
// the last ".") replaced by ".bmp", ".jpg" or ".png" as the type has it.
QString NameForSaveType(const QString& name, int index);

// What both file dialogs share: Qt's own dialog (not the desktop's, whose name box cannot be
// followed), and the detail columns as wide as their Japanese headers and entries.
void PrepareFileDialog(QFileDialog& dialog);

class CFileDialogEx final : public SaveFileChooser {
 public:
  explicit CFileDialogEx(QWidget* parent) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<ChosenFile> ChooseSaveFile(const std::string& initialFolder, const QString& initialName,
                                           int fileType) override;

 private:
  QWidget* parent_;
};

}  // namespace editor_qt
