/*
 * Runs a modal Open dialog set up from the type and path of the last accepted choice, and returns
 * the picked file's path in the file system's encoding. Cancelling returns before either
 * remembered value changes, so the next call starts from the last accepted choice again.
 */
#include "editor/qt/open_file_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

namespace editor_qt {

QStringList OpenFileFilters() {
  // Qt separates the patterns of one type by spaces.
  return {QStringLiteral("ピクチャ ファイル (*.bmp *.jpg *.jpeg *.png)"),
          QStringLiteral("ビットマップ ファイル (*.bmp)"), QStringLiteral("JPEG 形式 (*.jpg *.jpeg)"),
          QStringLiteral("全てのファイル (*)"), QStringLiteral("PNG 形式 (*.png)")};
}

std::optional<ChosenFile> OpenImageDialog::ChooseOpenFile() {
  QFileDialog dialog(parent_, QStringLiteral("開く"));
  // The non-native dialog lets the name box be cleared on a change of file type.
  PrepareFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = OpenFileFilters();
  dialog.setNameFilters(filters);
  // filterIndex_ counts from 1 and the list from 0; an index outside the list selects the first
  // type.
  dialog.selectNameFilter(filters.value(filterIndex_ - 1, filters.constFirst()));
  if (!lastPath_.isEmpty()) dialog.selectFile(lastPath_);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog] {
    if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nameBox->clear();
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  filterIndex_ = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  // indexOf gives -1 for a type not in the list, which has become 0 here.
  if (filterIndex_ < 1) filterIndex_ = 1;
  lastPath_ = dialog.selectedFiles().constFirst();
  const QByteArray path = QFile::encodeName(lastPath_);
  return ChosenFile{std::string(path.constData(), static_cast<std::size_t>(path.size()))};
}

}  // namespace editor_qt
