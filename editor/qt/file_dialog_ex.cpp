/*
 * Runs the save dialog and keeps its file type, default suffix and name box in step. One number
 * ties them together: the position of a filter in SaveFileFilters is also the SaveFileType and the
 * argument of SuffixOfType, so the three must change together. The chosen path goes back as
 * file-system bytes.
 */
#include "editor/qt/file_dialog_ex.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QTreeView>

#include "editor/image_file_writer.h"
#include "image_files/image_format.h"

namespace editor_qt {
namespace {

QString SuffixOfType(int index) {
  switch (index) {
    case kBitmapType: return QStringLiteral("bmp");
    case kPngType: return QStringLiteral("png");
    default: return QStringLiteral("jpg");
  }
}

}  // namespace

QStringList SaveFileFilters() {
  return {QStringLiteral("ビットマップ ファイル (*.bmp)"), QStringLiteral("JPEG 形式 (*.jpg *.jpeg)"),
          QStringLiteral("PNG 形式 (*.png)")};
}

// An extension that is neither JPEG nor PNG, or not known at all, selects the bitmap type.
SaveFileType SaveTypeOfExtension(std::string_view extension) {
  switch (image_files::SaveFormatOfExtension(extension)) {
    case image_files::ImageFormat::kJpeg: return kJpegType;
    case image_files::ImageFormat::kPng: return kPngType;
    default: return kBitmapType;
  }
}

// Only the part after the last dot is replaced: for PNG, "a.b.bmp" becomes "a.b.png" and "card"
// becomes "card.png".
QString NameForSaveType(const QString& name, int index) {
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString stem = dot < 0 ? name : name.left(dot);
  return stem + u'.' + SuffixOfType(index);
}

void PrepareFileDialog(QFileDialog& dialog) {
  // Must come first: the child widgets looked up below exist only in Qt's own dialog. Their object
  // names are internal to Qt, so a missing one just skips its adjustment.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The call before this one sets every column, so the exception for the name column has to
    // follow it. That column then takes the width the others leave.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setMinimumSectionSize(header->fontMetrics().horizontalAdvance(QStringLiteral("更新日時")) + 16);
  }
  // The places on the left ("コンピューター", the home folder) shown whole.
  if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
    places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                            places->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, places));
  }
}

std::optional<ChosenFile> CFileDialogEx::ChooseSaveFile(const std::string& initialFolder, const QString& initialName,
                                                        int fileType) {
  QFileDialog dialog(parent_, QStringLiteral("名前を付けて保存"));
  // The non-native dialog lets the name box follow a change of file type.
  PrepareFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(SaveFileFilters());
  const QStringList filters = SaveFileFilters();
  const int initialType = fileType;
  // The index is not checked here; `fileType` must be a valid position in the filter list.
  dialog.selectNameFilter(filters[initialType]);
  // Qt appends this suffix to a name typed without one.
  dialog.setDefaultSuffix(SuffixOfType(initialType));
  if (!initialFolder.empty()) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(initialFolder)));
  dialog.selectFile(initialName);
  // The signal carries only the filter's text, so its position in the list gives the type back.
  // The suffix changes even when the name box is empty; the name is rewritten only when there is
  // one.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    const int index = static_cast<int>(filters.indexOf(filter));
    if (index < 0) return;
    dialog.setDefaultSuffix(SuffixOfType(index));
    if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      if (!nameBox->text().isEmpty()) nameBox->setText(NameForSaveType(nameBox->text(), index));
    }
  });
  // A cancelled dialog and an empty selection look the same to the caller.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QByteArray path = QFile::encodeName(dialog.selectedFiles().constFirst());
  return ChosenFile{std::string(path.constData(), static_cast<std::size_t>(path.size()))};
}

}  // namespace editor_qt
