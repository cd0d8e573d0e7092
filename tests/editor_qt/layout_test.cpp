// The window as a desktop shows it, in a light and a dark style and at the scale factor the run
// gives (QT_SCALE_FACTOR): it fits the screen, shows every tab and list item whole, keeps the
// symbol in the middle of its view, and its file dialog speaks Japanese in columns that are not
// cut. Screenshots of each go to the build folder's test-artefacts, for a person to look at.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include "editor/qt/japanese_translations.h"
#include "frame_fixture.h"

namespace editor_qt {
namespace {

// One run of the suite. The name ends up in the test output and in the screenshot file names, so
// two styles with the same name would overwrite each other's pictures.
struct LayoutStyle {
  const char* name;
  bool dark;
};

// GoogleTest finds this by argument-dependent lookup and prints the style's name as the parameter
// value instead of the raw bytes of the struct.
void PrintTo(const LayoutStyle& style, std::ostream* os) { *os << style.name; }

// Setting a colour by role alone sets it for the active, inactive and disabled groups alike, so
// disabled text gets the same light colour here.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
  for (auto role : {QPalette::Window, QPalette::Button}) dark.setColor(role, window);
  for (auto role : {QPalette::Base, QPalette::AlternateBase}) dark.setColor(role, base);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, text);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  return dark;
}

// The folder is made on demand, and making one that exists counts as success. All five markers are
// filled in one pass, so a percent sign inside the folder name is not taken for a marker. With no
// scale set, "window" in the dark style on the offscreen platform gives
// gwedit-window-dark-offscreen-scale1.png.
QString ArtefactPath(const LayoutStyle& style, const char* what) {
  const QString folder = QStringLiteral(GLYPH_BINARY_DIR "/test-artefacts");
  QDir().mkpath(folder);
  // Unset and empty both count as scale 1, so the file name has a number in either case.
  const QByteArray scale =
      qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? QByteArray("1") : qgetenv("QT_SCALE_FACTOR");
  return QStringLiteral("%1/gwedit-%2-%3-%4-scale%5.png")
      .arg(folder, QString::fromLatin1(what), QString::fromLatin1(style.name), QGuiApplication::platformName(),
           QString::fromLatin1(scale));
}

class WindowLayoutTest : public FrameTest, public testing::WithParamInterface<LayoutStyle> {
 protected:
  void SetUp() override {
    // The style is the desktop's before any window is made.
    frame_->close();
    // The base fixture's window was made under the former style; it has to go before the style
    // changes, and OpenFrame makes a new one below.
    frame_.reset();
    // Taken before the style and palette change, as both can alter the application's palette;
    // TearDown puts this copy back.
    palette_ = QApplication::palette();
    // Both parameters run on Fusion, so they differ only in palette and style sheet and not in the
    // desktop's own style. The application takes ownership of the style object.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (GetParam().dark) {
      QApplication::setPalette(DarkPalette());
      // Dark desktop themes pad their tabs and lists more widely than the light ones.
      qApp->setStyleSheet(
          QStringLiteral("QTabBar::tab { padding: 4px 16px; } QComboBox { padding: 2px 18px 2px 12px; }"));
    }
    OpenFrame();
  }
  // Style sheet and palette belong to the whole application and would carry over into later tests
  // of the same process. The window goes first, so it is not restyled on the way out.
  void TearDown() override {
    frame_.reset();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(palette_);
  }

  // Pending layout and paint events run first, so that the picture shows the widget's settled
  // state. A picture that cannot be saved fails the test but does not stop it.
  void Shoot(QWidget& widget, const char* what) {
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(ArtefactPath(GetParam(), what))) << what;
  }

  QPalette palette_;
};

TEST_P(WindowLayoutTest, FitsTheScreenAndShowsEveryTabAndListItemWhole) {
  // The available area leaves out task bars and docks, and the frame geometry below counts the
  // title bar and borders, so the comparison covers the window as it stands on the desktop.
  const QRect room = frame_->screen()->availableGeometry();
  EXPECT_LE(frame_->frameGeometry().width(), room.width());
  EXPECT_LE(frame_->frameGeometry().height(), room.height());
  // A minimum height above the room's would keep the user from ever shrinking the window to fit.
  EXPECT_LE(frame_->minimumHeight(), room.height());

  const QTabBar* tabs = input().Tabs()->tabBar();
  for (int tab = 0; tab < tabs->count(); ++tab) {
    // When tabs do not fit, the bar scrolls and some tab rectangles reach past its edges;
    // contains() demands the whole rectangle inside.
    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab))) << tab << ": " << tabs->tabText(tab).toStdString();
  }
  for (const QComboBox* list : {parameters().LevelList(), parameters().VersionList(), parameters().CarrierList()}) {
    // A combo box works out its size hint from its entries and the style's padding, so a narrower
    // box would cut a text.
    EXPECT_GE(list->width(), list->sizeHint().width()) << list->currentText().toStdString();
  }
  LineEdit(editor::kFieldName)->setText(QStringLiteral("山田太郎"));
  Shoot(*frame_, "window");
}

// Takes the bounding box of the dark pixels in the grabbed view and compares its centre with the
// view's. Sizes and positions are all in pixels of the grabbed image, so the scale factor needs no
// conversion.
TEST_P(WindowLayoutTest, AnEnlargedWindowKeepsTheSymbolInTheMiddleOfItsView) {
  LineEdit(editor::kFieldName)->setText(QStringLiteral("山田太郎"));
  frame_->resize(frame_->width() + 200, frame_->height() + 60);
  QApplication::processEvents();
  const QImage view = frame_->ImageView()->grab().toImage();
  // Starts as a null rectangle, which uniting ignores: the first dark pixel becomes the box and
  // later ones widen it.
  QRect dark;
  for (int y = 0; y < view.height(); ++y) {
    for (int x = 0; x < view.width(); ++x) {
      if (qGray(view.pixel(x, y)) < 128) dark |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(dark.isEmpty());
  // Two percent of the width plus two pixels, for rounding and uneven margins: a view 400 pixels
  // wide allows 10 either way. The same value serves for the height.
  const double tolerance = 0.02 * view.width() + 2;
  EXPECT_NEAR(dark.center().x(), view.width() / 2.0, tolerance);
  EXPECT_NEAR(dark.center().y(), view.height() / 2.0, tolerance);
  Shoot(*frame_, "enlarged");
}

TEST_P(WindowLayoutTest, TheFileDialogSpeaksJapaneseInColumnsThatAreNotCut) {
  ASSERT_TRUE(InstallJapaneseTranslations(*qApp));
  // Gives the dialog's list a folder, whose type text is read below from the first row.
  ASSERT_TRUE(QDir(files_.path()).mkdir(QStringLiteral("フォルダ")));
  QString folderType;
  std::vector<std::pair<int, int>> cutColumns;  // width shown, width needed
  CFileDialogEx chooser(frame_.get());
  // ChooseSaveFile blocks until the dialog closes, so the checks are queued beforehand and run
  // inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setViewMode(QFileDialog::Detail);
    auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    // The file system model reads folders in the background, so rows turn up some time after the
    // dialog does; this keeps events running for up to three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(details->model()->rowCount(details->rootIndex()) > 0, 3000);
    QApplication::processEvents();
    // Column 2 of Qt's file system model holds the type, after name and size.
    const QModelIndex folder = details->model()->index(0, 2, details->rootIndex());
    folderType = folder.data().toString();
    const QHeaderView* header = details->header();
    for (int column = 0; column < header->count(); ++column) {
      const QString title = details->model()->headerData(column, Qt::Horizontal).toString();
      // Only the title's own text is measured: a section 60 pixels wide under a title of 72 is
      // recorded as (60, 72).
      const int needed = header->fontMetrics().horizontalAdvance(title);
      if (header->sectionSize(column) < needed) cutColumns.emplace_back(header->sectionSize(column), needed);
    }
    if (auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"))) {
      if (places->width() < places->sizeHintForColumn(0))
        cutColumns.emplace_back(places->width(), places->sizeHintForColumn(0));
    }
    Shoot(*dialog, "file-dialog");
    // Ends the modal loop, which lets ChooseSaveFile return to the test body.
    dialog->reject();
  });
  chooser.ChooseSaveFile(files_.path().toStdString(), QStringLiteral("card.bmp"), kBitmapType);
  // The translators are children of the application and would stay for later tests. findChildren
  // returns a list of its own, so deleting them while walking it is sound.
  for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  EXPECT_EQ(folderType, QStringLiteral("フォルダー"));
  // The streamed part is evaluated only when the expectation fails, so cutColumns[0] is not
  // touched while the list is empty.
  EXPECT_TRUE(cutColumns.empty()) << cutColumns.size() << " columns cut, the first " << cutColumns[0].first << " of "
                                  << cutColumns[0].second << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Styles, WindowLayoutTest,
                         testing::Values(LayoutStyle{"light", false}, LayoutStyle{"dark", true}));

}  // namespace
}  // namespace editor_qt
