// The Open dialog itself: its title and file types, the name box cleared on a type change, and
// the type chosen last offered again.

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include "editor/qt/open_file_dialog.h"
#include "form_cases.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

// Runs the Open command twice through one OpenImageDialog instead of the fixture's scripted
// chooser, so that the second run shows what the first left behind. The first run changes the
// type, selects a file and accepts; the second looks at the offered type and rejects. Each
// callback runs while trigger() is blocked in the modal dialog, so it copies what it sees into
// locals that are checked afterwards.
TEST_F(ReadingTest, OpenDialogClearsTheNameOnATypeChangeAndRemembersTheType) {
  const std::string path = WriteSymbolFile("text.jpg", FormCases()[3].content);
  OpenImageDialog dialogChooser(frame_.get());
  SymbolReading reading(*frame_, ReadingServices{prompt_, dialogChooser, grabber_, [] { return false; }});
  frame_->SetSymbolReader(&reading);

  QString title;
  QStringList filters;
  QString firstFilter;
  // A marker unlike the expected empty string, so the check fails if the callback never gets this
  // far.
  QString nameAfterTypeChange = QStringLiteral("(not seen)");
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    firstFilter = dialog.selectedNameFilter();
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // A failed ASSERT leaves only this lambda; the fixture's five-second limit then rejects the
    // dialog.
    ASSERT_NE(nameBox, nullptr);
    ASSERT_NE(types, nullptr);
    nameBox->setText(QStringLiteral("typed.bmp"));
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    nameAfterTypeChange = nameBox->text();
    dialog.selectFile(QString::fromStdString(path));
    // accept() is protected in QFileDialog but public in QDialog; the virtual call still reaches
    // the override.
    static_cast<QDialog&>(dialog).accept();  // QFileDialog checks the name as OK does
  });
  frame_->Action(kCmdOpen)->trigger();

  EXPECT_EQ(title, QStringLiteral("開く"));
  EXPECT_EQ(filters, OpenFileFilters());
  EXPECT_EQ(filters.size(), 5);  // the design's four, then PNG
  EXPECT_EQ(firstFilter, filters.value(0));
  EXPECT_EQ(nameAfterTypeChange, QString());
  // The index counts from one: two steps down from the first type give 3, which is
  // filters.value(2).
  EXPECT_EQ(dialogChooser.filterIndex(), 3);
  EXPECT_EQ(Field(editor::kFieldTextData), FormCases()[3].content);
  EXPECT_EQ(state().tabFile(editor::kTabText).path, path);

  QString offeredFilter;
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    offeredFilter = dialog.selectedNameFilter();
    dialog.reject();
  });
  frame_->Action(kCmdOpen)->trigger();
  EXPECT_EQ(offeredFilter, filters.value(2));
  EXPECT_EQ(dialogChooser.filterIndex(), 3);
  EXPECT_EQ(Messages(), std::vector<std::string>());
  // The frame must stop pointing at the local reader before that goes out of scope.
  frame_->SetSymbolReader(&reading_);
}

}  // namespace
}  // namespace editor_qt
