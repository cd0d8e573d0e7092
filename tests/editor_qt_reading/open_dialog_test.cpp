// The Open dialog itself: its title and file types, the name box cleared on a type change, and
// the type chosen last offered again.

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>

#include "editor/qt/open_file_dialog.h"
#include "form_cases.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

TEST_F(ReadingTest, OpenDialogClearsTheNameOnATypeChangeAndRemembersTheType) {
  const std::string path = WriteSymbolFile("text.jpg", FormCases()[3].content);
  OpenImageDialog dialogChooser(frame_.get());
  // Local to this test and built on the local chooser, so the window must be given the fixture's
  // reader again before the test ends.
  SymbolReading reading(*frame_, ReadingServices{prompt_, dialogChooser, grabber_, [] { return false; }});
  frame_->SetSymbolReader(&reading);

  QString title;
  QStringList filters;
  QString firstFilter;
  // Starts with a text, so the empty name expected later can come only from the handler having
  // run.
  QString nameAfterTypeChange = QStringLiteral("(not seen)");
  // Registered before the command is triggered, because the trigger does not return until the
  // dialog has closed.
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    firstFilter = dialog.selectedNameFilter();
    // The name box and type list are found by the object names that Qt gives them in its own
    // dialog; a native dialog would have neither.
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(nameBox, nullptr);
    ASSERT_NE(types, nullptr);
    nameBox->setText(QStringLiteral("typed.bmp"));
    types->setFocus();
    // Two steps down move from the first type to the third, index 2 in the list.
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    nameAfterTypeChange = nameBox->text();
    dialog.selectFile(QString::fromStdString(path));
    // accept() is protected in QFileDialog and public in QDialog; the call is virtual, so the file
    // dialog's version still runs.
    static_cast<QDialog&>(dialog).accept();  // QFileDialog checks the name as OK does
  });
  frame_->Action(kCmdOpen)->trigger();

  EXPECT_EQ(title, QStringLiteral("開く"));
  EXPECT_EQ(filters, OpenFileFilters());
  EXPECT_EQ(filters.size(), 5);  // the design's four, then PNG
  EXPECT_EQ(firstFilter, filters.value(0));
  EXPECT_EQ(firstFilter, QStringLiteral("ピクチャ ファイル (*.bmp *.jpg *.jpeg *.png)"));
  EXPECT_EQ(nameAfterTypeChange, QString());
  // The chooser counts types from 1, so list index 2 is reported as 3.
  EXPECT_EQ(dialogChooser.filterIndex(), 3);
  EXPECT_EQ(Field(editor::kFieldTextData), FormCases()[3].content);
  EXPECT_EQ(state().tabFile(editor::kTabText).path, path);

  QString offeredFilter;
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    offeredFilter = dialog.selectedNameFilter();
    dialog.reject();
  });
  frame_->Action(kCmdOpen)->trigger();
  // Index 2 here is the same third type. Rejecting this dialog leaves the remembered index as it
  // was.
  EXPECT_EQ(offeredFilter, filters.value(2));
  EXPECT_EQ(dialogChooser.filterIndex(), 3);
  EXPECT_EQ(Messages(), std::vector<std::string>());
  // The local reader is about to be destroyed, and the window would be left pointing at it.
  frame_->SetSymbolReader(&reading_);
}

// The picture type shown first lists PNG files too, and Save As opens in the folder it is given.
TEST_F(ReadingTest, FileDialogsShowPngPicturesAndStartInTheirFolder) {
  const std::string png = WriteSymbolFile("shown.png", FormCases()[3].content);
  OpenImageDialog openChooser(frame_.get());
  bool pngListed = false;
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    // An empty name gives the temporary folder itself, where the PNG was just written.
    dialog.setDirectory(QString::fromStdString(TempPath("")));
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    // The folder is listed in the background, so the rows are waited for; without this the search
    // could run over an empty list and miss the file.
    QTRY_VERIFY_WITH_TIMEOUT(list != nullptr && list->model()->rowCount(list->rootIndex()) > 0, 3000);
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row) {
      // Looks at each row, as the temporary folder may hold other entries.
      pngListed = pngListed || list->model()->index(row, 0, root).data().toString() == QStringLiteral("shown.png");
    }
    dialog.reject();
  });
  openChooser.ChooseOpenFile();
  EXPECT_TRUE(pngListed);

  CFileDialogEx saveChooser(frame_.get());
  QString startFolder;
  QString startName;
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    startFolder = dialog.directory().absolutePath();
    if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) startName = nameBox->text();
    dialog.reject();
  });
  // The folder is cut from the PNG's path, while the suggested name is separate and need not exist
  // there.
  saveChooser.ChooseSaveFile(ChosenFile{png}.Folder(), QStringLiteral("card.bmp"), kBitmapType);
  // Both sides are made absolute by Qt, so differences in how the path was written do not matter.
  EXPECT_EQ(startFolder, QFileInfo(QString::fromStdString(png)).absolutePath());
  EXPECT_EQ(startName, QStringLiteral("card.bmp"));
}

}  // namespace
}  // namespace editor_qt
