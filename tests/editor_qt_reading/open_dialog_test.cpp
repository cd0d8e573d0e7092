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

TEST_F(ReadingTest, OpenDialogClearsTheNameOnATypeChangeAndRemembersTheType) {
  const std::string path = WriteSymbolFile("text.jpg", FormCases()[3].content);
  OpenImageDialog dialog_chooser(frame_.get());
  SymbolReading reading(*frame_, ReadingServices{prompt_, dialog_chooser, grabber_, [] { return false; }});
  frame_->SetSymbolReader(&reading);

  QString title;
  QStringList filters;
  QString first_filter;
  QString name_after_type_change = QStringLiteral("(not seen)");
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    first_filter = dialog.selectedNameFilter();
    auto* name_box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(name_box, nullptr);
    ASSERT_NE(types, nullptr);
    name_box->setText(QStringLiteral("typed.bmp"));
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    name_after_type_change = name_box->text();
    dialog.selectFile(QString::fromStdString(path));
    static_cast<QDialog&>(dialog).accept();  // QFileDialog checks the name as OK does
  });
  frame_->Action(kCmdOpen)->trigger();

  EXPECT_EQ(title, QStringLiteral("開く"));
  EXPECT_EQ(filters, OpenFileFilters());
  EXPECT_EQ(filters.size(), 5);  // the design's four, then PNG
  EXPECT_EQ(first_filter, filters.value(0));
  EXPECT_EQ(name_after_type_change, QString());
  EXPECT_EQ(dialog_chooser.filterIndex(), 3);
  EXPECT_EQ(Field(editor::kFieldTextData), FormCases()[3].content);
  EXPECT_EQ(state().tabFile(editor::kTabText).path, path);

  QString offered_filter;
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    offered_filter = dialog.selectedNameFilter();
    dialog.reject();
  });
  frame_->Action(kCmdOpen)->trigger();
  EXPECT_EQ(offered_filter, filters.value(2));
  EXPECT_EQ(dialog_chooser.filterIndex(), 3);
  EXPECT_EQ(Messages(), std::vector<std::string>());
  frame_->SetSymbolReader(&reading_);
}

}  // namespace
}  // namespace editor_qt
