// tagsprite's window: what it shows, activation starting and stopping the camera, the About box,
// a missing camera, and questions of the decode thread answered on the window's thread.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "reader/qt/favourite_dialog.h"
#include "reader/qt/reader_about_box.h"
#include "reader/qt/reader_window.h"
#include "reader/shell/camera_preview_layout.h"
#include "reader/wiring/dry_run_services.h"
#include "reader/wiring/reader_services.h"
#include "tests/reader/reader_doubles.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/support/bmp24_file.h"

namespace reader_qt {
namespace {

namespace fs = std::filesystem;

// Drives a real ReaderWindow with pictures played from files. The fixture writes a bitmap and a
// script naming it, points TAGSPRITE_CAMERA_SOURCE at the script, and OpenWindow creates, shows
// and activates the window, which sets capture and decoding going. Handlers injected through
// ReaderWindowHooks ask their questions from the decode thread and leave the outcome in static
// members, which the tests poll with WaitUntil while events keep being processed. Dialogs are
// answered by timers that have to be running before the dialog opens.
const std::string kReplayLibrary = std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCameraReplay.so";

// Asks one question at the first dispatch and keeps the answer.
class AskingHandler : public reader::DecodeResultHandler {
 public:
  explicit AskingHandler(reader::Prompt& prompt) : prompt_(prompt) {}
  std::size_t RecordSize() const override { return 16; }
  void Classify(std::span<std::uint8_t>, reader_engine::EngineResult&, std::int32_t) override {}
  void Dispatch(std::span<std::uint8_t>) override {
    // The same symbol can be decoded frame after frame; the exchange lets only the first dispatch
    // ask and turns later ones into no-ops.
    if (asked.exchange(true)) return;
    answer = prompt_.AskOkCancel(u"Open the page?", u"Tagsprite") ? 1 : 0;
  }

  // Static, because the window gets its handler from makeHandler and the tests hold no pointer to
  // that instance. The values outlive a test, so SetUp has to reset them.
  static inline std::atomic<bool> asked{false};
  // -1 means no answer yet, 0 cancelled and 1 confirmed, so a test can tell a cancelled question
  // from one still open.
  static inline std::atomic<int> answer{-1};

 private:
  reader::Prompt& prompt_;
};

// At its first dispatch, runs the favourite dialog through the window's web dialogs.
class FavouriteHandler : public reader::DecodeResultHandler {
 public:
  explicit FavouriteHandler(reader::WebDialogs* dialogs) : dialogs_(dialogs) {}
  std::size_t RecordSize() const override { return 16; }
  void Classify(std::span<std::uint8_t>, reader_engine::EngineResult&, std::int32_t) override {}
  void Dispatch(std::span<std::uint8_t>) override {
    // Without web dialogs accepted stays at -1, so a test waiting for 1 runs into its time limit
    // instead of passing.
    if (asked.exchange(true) || dialogs_ == nullptr) return;
    name = u"Shop";
    std::u16string url = u"http://shop.example/\r\n";
    // The dialog gets name by reference, so an accepted edit shows up in the static member; url is
    // a local and is dropped afterwards.
    accepted = dialogs_->RunFavouriteDialog(name, url) ? 1 : 0;
  }

  static inline std::atomic<bool> asked{false};
  static inline std::atomic<int> accepted{-1};
  // Not atomic: the decode thread finishes with it before it stores accepted, so a test may read
  // it once it has seen accepted change. Dispatch sets it before each dialog, so SetUp need not
  // clear it.
  static inline std::u16string name;

 private:
  reader::WebDialogs* dialogs_;
};

// Returns true as soon as done() holds and false once ms have passed. qWaitFor processes events
// meanwhile, so timers, dialogs and calls queued to the window's thread go on working during the
// wait.
bool WaitUntil(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, ms); }

// Returns the first visible top-level widget of the given type, or null. Hidden ones are passed
// over, so a box that was answered but not yet deleted is not found a second time.
template <typename Dialog>
Dialog* OpenDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<Dialog*>(widget); box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// Dialogs may run an event loop of their own, so the test acts on them from a timer that runs
// inside it: `act` is called once with the first such dialog that shows.
template <typename Dialog>
class DialogWatch {
 public:
  // Looks for the dialog every 10 ms from the moment of construction. The lambda captures this,
  // and the connection ends with timer_, which is a member, so no tick can reach a destroyed
  // watch.
  explicit DialogWatch(std::function<void(Dialog*)> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (Dialog* box = OpenDialog<Dialog>()) {
        // The timer stops before act_ runs: an action that waits with qWait spins the event loop,
        // and another tick would then enter act_ again for the same box.
        timer_.stop();
        act_(box);
        // Set after act_ has returned, so done() also tells that the checks inside the action were
        // run to their end.
        done_ = true;
      }
    });
    timer_.start(10);
  }
  bool done() const { return done_; }

 private:
  std::function<void(Dialog*)> act_;
  QTimer timer_;
  bool done_ = false;
};

// Gives each test its own picture, script and environment, and owns the window so that it can be
// taken down before the files it plays from.
class ReaderWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's folder.
    folder_ = fs::path(testing::TempDir()) / ("reader-window-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    const auto symbol = test_frames::EncodeSymbol("WINDOW", 1, symbol::kLevelL);
    ASSERT_TRUE(symbol);
    test_support::WriteBmp24((folder_ / "qr.bmp").string(), test_frames::RenderFrame(*symbol, {}), 160, 120);
    UseScript("qr.bmp 400\n");
    ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "30", 1);
    // Without this reset a second asking test in the same process would find asked already true,
    // never open its box, and might read the answer of the test before it.
    AskingHandler::asked = false;
    AskingHandler::answer = -1;
    FavouriteHandler::asked = false;
    FavouriteHandler::accepted = -1;
  }
  void TearDown() override {
    // The window goes first, while its script and pictures still exist, so nothing is capturing
    // when the folder is removed.
    window_.reset();
    ::unsetenv("TAGSPRITE_CAMERA_SOURCE");
    ::unsetenv("TAGSPRITE_REPLAY_INTERVAL_MS");
    fs::remove_all(folder_);
  }

  // Overwrites run.txt and points the camera source at it. Call it before the window is activated,
  // since the source is looked up when the camera starts.
  void UseScript(const std::string& script) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the variable names it.
    std::ofstream(folder_ / "run.txt") << script;
    ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + (folder_ / "run.txt").string()).c_str(), 1);
  }

  // Shorthand for the common cases: default hooks, or with asking set a handler that puts its
  // question through the prompt the window offers in its dispatch seams.
  ReaderWindow& OpenWindow(bool asking = false) {
    ReaderWindowHooks hooks;
    if (asking)
      hooks.makeHandler = [](const reader::DispatchSeams& seams) {
        return std::make_unique<AskingHandler>(seams.prompt);
      };
    return OpenWindow(std::move(hooks));
  }

  // Create loads the camera library and has to come before show. The returned reference holds
  // until window_ is reset or assigned again.
  ReaderWindow& OpenWindow(ReaderWindowHooks hooks) {
    window_ = std::make_unique<ReaderWindow>(std::move(hooks));
    EXPECT_TRUE(window_->Create(kReplayLibrary)) << window_->error();
    window_->show();
    window_->activateWindow();
    // The camera follows the window's activation, so the tests start from an active window;
    // capture itself may still need a moment, which they wait for separately.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
  }

  // True only when both halves run, the decode loop and the capture preview, so it does not hold
  // while the camera is still starting or stopping.
  bool Capturing() {
    return window_->shell().decodeLoop().DecodeRunning() && window_->shell().capture().previewExists();
  }

  fs::path folder_;
  std::unique_ptr<ReaderWindow> window_;
};

TEST_F(ReaderWindowTest, ShowsTheTitleTheMenusAndThePreviewWhereTheWindowSizePutsIt) {
  ReaderWindow& window = OpenWindow();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tagsprite 3.0"));
  EXPECT_EQ(window.size(), QSize(240, 320));
  const QList<QAction*> bar = window.menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), QStringLiteral("選項"));
  ASSERT_NE(bar[0]->menu(), nullptr);
  const QList<QAction*> options = bar[0]->menu()->actions();
  ASSERT_EQ(options.size(), 2);
  EXPECT_EQ(options[0]->text(), QStringLiteral("離開"));
  EXPECT_EQ(options[1]->text(), QStringLiteral(" 線上更新"));
  EXPECT_FALSE(options[1]->isEnabled());  // no update command wired in
  EXPECT_EQ(bar[1]->text(), QStringLiteral("關於"));

  const int menuHeight = window.menuBar()->sizeHint().height();
  // The origin is in the view's coordinates and moves up as the menu bar grows: a bar of 25 pixels
  // gives y = 100, one of 30 gives y = 95.
  EXPECT_EQ(window.view()->previewOrigin(), QPoint(40, 100 - menuHeight + 25));
  // The preview image stays null until the first frame has arrived, so its size can only be
  // checked after this wait.
  ASSERT_TRUE(WaitUntil([&] { return !window.view()->preview().isNull(); }));
  EXPECT_EQ(window.view()->preview().size(), QSize(160, 120));

  const QImage shown = window.view()->grab().toImage();
  // The sampled pixel lies 4 to the right and 18 down from the logo's corner; any colour but white
  // passes.
  EXPECT_NE(shown.pixelColor(26, 23), QColor(Qt::white));  // the logo at (22, 5)
}

TEST_F(ReaderWindowTest, TheAimingMarksFrameThePreviewsCentreOnEveryLayout) {
  ReaderWindow& window = OpenWindow();
  ASSERT_TRUE(WaitUntil([&] { return !window.view()->preview().isNull(); }));
  for (const QSize size : {QSize(240, 320), QSize(176, 220), QSize(480, 640)}) {
    window.resize(size);
    // Lets the resize be processed, so that the origin and the grabbed picture below belong to the
    // same layout.
    QTest::qWait(20);
    const QPoint origin = window.view()->previewOrigin();
    const QImage shown = window.view()->grab().toImage();
    // The first bracket's corner sits 42 x 27 pixels into the preview, as on the 176 x 220 layout.
    EXPECT_EQ(shown.pixelColor(origin + QPoint(42, 27 + 10)), QColor(255, 0, 0)) << size.width();
    // The two samples lie 10 pixels from the corner, one down the upright arm and one along the
    // level arm. With the origin at (40, 100) they fall on (82, 137) and (92, 127).
    EXPECT_EQ(shown.pixelColor(origin + QPoint(42 + 10, 27)), QColor(255, 0, 0)) << size.width();
    for (const reader::LineSegment& mark : reader::kAimingMarks) {
      for (const reader::ClientPoint end : {mark.from, mark.to}) {
        const reader::ClientPoint at = reader::AimingMarkPoint(end, {origin.x(), origin.y()});
        // QRect counts its last pixel as inside, so with an origin at x = 40 the marks may reach
        // from 40 to 199 and no further.
        EXPECT_TRUE(QRect(origin, QSize(160, 120)).contains(at.x, at.y)) << size.width() << ": " << at.x << "," << at.y;
      }
    }
  }
}

TEST_F(ReaderWindowTest, ALargerPreviewGrowsTheWindowAndKeepsTheLayoutRoundIt) {
  struct Layout {
    QPoint origin;
    QSize window;
    QSize margins;  // right of and below the preview
  };
  // Filled by the first round, the 160 x 120 frame; the two larger frames are then measured
  // against it.
  std::optional<Layout> standard;
  for (const QSize frame : {QSize(160, 120), QSize(320, 240), QSize(640, 480)}) {
    // The old window has to go before the next is built: the assignment in OpenWindow constructs
    // the new one first, so two windows would otherwise exist for a moment.
    window_.reset();
    ReaderWindowHooks hooks;
    hooks.shell.frameSize = {frame.width(), frame.height()};
    ReaderWindow& window = OpenWindow(std::move(hooks));
    ASSERT_TRUE(WaitUntil([&] { return window.view()->preview().size() == frame; })) << frame.width();
    QTest::qWait(20);
    const QRect client = window.view()->geometry();
    const QRect preview(window.view()->previewOrigin(), frame);
    EXPECT_TRUE(window.rect().contains(client)) << frame.width();
    EXPECT_TRUE(window.view()->rect().contains(preview)) << frame.width();
    // QRect::right() is the last column inside, hence the extra 1. In a client 240 wide a preview
    // from 40 to 199 leaves 240 - 199 - 1 = 40 pixels on its right.
    const Layout layout{preview.topLeft(), window.size(),
                        QSize(client.width() - preview.right() - 1, client.height() - preview.bottom() - 1)};
    if (!standard) {
      standard = layout;
      EXPECT_EQ(layout.window, QSize(240, 320));  // the default layout stays as it was
    }
    EXPECT_EQ(layout.origin, standard->origin) << frame.width();
    EXPECT_EQ(layout.margins, standard->margins) << frame.width();

    const QImage shown = window.view()->grab().toImage();
    EXPECT_NE(shown.pixelColor(26, 23), QColor(Qt::white)) << frame.width();  // the logo where it was
    // 1, 2 and 4 for the three frames. At 2 the samples below lie at (84, 74) and (104, 54) from
    // the preview's corner.
    const int scale = frame.width() / 160;
    // The first bracket, scaled with the preview.
    EXPECT_EQ(shown.pixelColor(preview.topLeft() + QPoint(42, 37) * scale), QColor(255, 0, 0)) << frame.width();
    EXPECT_EQ(shown.pixelColor(preview.topLeft() + QPoint(52, 27) * scale), QColor(255, 0, 0)) << frame.width();
    // Counts pure red pixels outside the preview, which catches marks that spill over its edge or
    // are drawn at a place the preview does not cover.
    int redOutside = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x)
        redOutside += !preview.contains(x, y) && shown.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
    }
    EXPECT_EQ(redOutside, 0) << frame.width();
  }
}

TEST_F(ReaderWindowTest, ActivationRunsTheCameraAndDeactivationStopsIt) {
  ReaderWindow& window = OpenWindow();
  ASSERT_TRUE(WaitUntil([&] { return Capturing(); }));
  // A plain second window of the same program takes the activation here. That must stop the
  // camera, whereas the question boxes tested further down must not.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_TRUE(WaitUntil([&] { return !window.shell().decodeLoop().DecodeRunning(); }));
  // Checked without another wait, so the preview must already be gone by the time decoding is seen
  // to have stopped.
  EXPECT_FALSE(window.shell().capture().previewExists());
  window.activateWindow();
  EXPECT_TRUE(WaitUntil([&] { return Capturing(); }));
}

TEST_F(ReaderWindowTest, AboutStopsDecodingUntilItIsClosedWithOk) {
  ReaderWindow& window = OpenWindow();
  ASSERT_TRUE(WaitUntil([&] { return Capturing(); }));
  bool checked = false;
  // Triggering the action below does not return until the box is closed, so the checks are queued
  // first and run inside the box's own event loop.
  QTimer::singleShot(100, [&] {
    auto* about = qobject_cast<ReaderAboutBox*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Tagsprite"));
    QStringList lines;
    for (const QLabel* label : about->findChildren<QLabel*>()) lines << label->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("Tagsprite Version 2.0"))) << lines.join('|').toStdString();
    EXPECT_EQ(about->findChild<QPushButton*>()->text(), QStringLiteral("OK"));
    EXPECT_EQ(about->geometry(), window.geometry());  // it covers the main window
    EXPECT_EQ(window.shell().decodeLoop().ScanEnabled().load(), 0);
    EXPECT_FALSE(window.shell().decodeLoop().DecodeRunning());
    // A failing ASSERT_NE above leaves only this lambda, not the test, so the flag is what tells
    // the test body that the box was found and examined.
    checked = true;
    about->findChild<QPushButton*>()->click();
  });
  window.aboutAction()->trigger();
  EXPECT_TRUE(checked);
  EXPECT_EQ(window.shell().decodeLoop().ScanEnabled().load(), 1);
  // Closing the box only allows scanning again; the camera runs once the window is active, so the
  // test asks for the activation itself.
  window.activateWindow();
  EXPECT_TRUE(WaitUntil([&] { return Capturing(); }));
}

TEST_F(ReaderWindowTest, AnyCloseOfTheAboutBoxLetsDecodingResume) {
  ReaderWindow& window = OpenWindow();
  const std::pair<const char*, std::function<void(ReaderAboutBox*)>> closes[] = {
      {"OK", [](ReaderAboutBox* about) { about->findChild<QPushButton*>()->click(); }},
      {"Escape", [](ReaderAboutBox* about) { QTest::keyClick(about, Qt::Key_Escape); }},
      {"close button", [](ReaderAboutBox* about) { about->close(); }},
  };
  for (const auto& [way, close] : closes) {
    // Every round begins with a running camera, so the stop seen in the box is the work of that
    // box and not a leftover of the round before.
    ASSERT_TRUE(WaitUntil([&] { return Capturing(); })) << way;
    bool stopped = false;
    // The init-capture gives the lambda its own copy of the structured binding, which a plain [&]
    // could not capture before C++20.
    QTimer::singleShot(100, [&, close = close] {
      auto* about = qobject_cast<ReaderAboutBox*>(QApplication::activeModalWidget());
      ASSERT_NE(about, nullptr);
      // Stays false when no box was found, so the check after the trigger fails for a missing box
      // as well as for scanning left on.
      stopped = window.shell().decodeLoop().ScanEnabled().load() == 0;
      close(about);
    });
    window.aboutAction()->trigger();
    EXPECT_TRUE(stopped) << way;
    EXPECT_EQ(window.shell().decodeLoop().ScanEnabled().load(), 1) << way;
    window.activateWindow();
    // Counted after the box has closed, so only a newly decoded frame ends the wait; flags that
    // merely say decoding is on would not be enough.
    const std::uint64_t before = window.shell().decodeLoop().FramesDecoded();
    EXPECT_TRUE(WaitUntil([&] { return window.shell().decodeLoop().FramesDecoded() > before; })) << way;
  }
}

TEST_F(ReaderWindowTest, AMissingCameraIsReportedAndEndsWithStatusOne) {
  window_ = std::make_unique<ReaderWindow>(ReaderWindowHooks{});
  ASSERT_TRUE(window_->Create(kReplayLibrary));
  ::setenv("TAGSPRITE_CAMERA_SOURCE", "script:/no/such/run.txt", 1);
  // Create succeeded while the source still named a good script. The missing one is noticed only
  // when activation starts the camera, so the spy has to be in place before the window is shown.
  QSignalSpy failed(window_.get(), &ReaderWindow::cameraFailed);
  DialogWatch<QMessageBox> watch([](QMessageBox* box) {
    EXPECT_EQ(box->text(), QStringLiteral("Could not open camera"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("script:/no/such/run.txt: No such file or directory"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Init error"));
    box->accept();
  });
  // OpenWindow is not used here: it expects the window to become active, while the error box may
  // take the activation first.
  window_->show();
  window_->activateWindow();
  EXPECT_TRUE(WaitUntil([&] { return !window_->isVisible(); }));
  EXPECT_TRUE(watch.done());
  EXPECT_EQ(failed.size(), 1);
  EXPECT_EQ(window_->exitCode(), 1);
}

TEST_F(ReaderWindowTest, ASourceThatFailsWhileItPlaysIsReportedAndEndsWithStatusOne) {
  // A video's file name with plain text inside: the file can be opened, and the failure comes only
  // from trying to play it.
  std::ofstream(folder_ / "notes.mkv") << "only words, no video\n";
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("file:" + (folder_ / "notes.mkv").string()).c_str(), 1);
  window_ = std::make_unique<ReaderWindow>(ReaderWindowHooks{});
  // The file: source here and the images: source in the next test are played by this library, not
  // by the replay library that OpenWindow loads.
  ASSERT_TRUE(window_->Create(std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCamera1.so")) << window_->error();
  QString cause;
  DialogWatch<QMessageBox> watch([&](QMessageBox* box) {
    EXPECT_EQ(box->text(), QStringLiteral("Could not open camera"));
    // Copied out because the box is gone by the time the text is compared. Only its start is
    // checked, so words that follow the cause do not matter.
    cause = box->informativeText();
    box->accept();
  });
  window_->show();
  window_->activateWindow();
  EXPECT_TRUE(WaitUntil([&] { return !window_->isVisible(); }));
  EXPECT_TRUE(watch.done());
  EXPECT_TRUE(
      cause.startsWith(QString::fromStdString("file:" + (folder_ / "notes.mkv").string() + ": not a video or image")))
      << cause.toStdString();
  EXPECT_EQ(window_->exitCode(), 1);
}

TEST_F(ReaderWindowTest, TheEndOfTheSourceIsShownUnderThePreviewWithTheEntriesSkipped) {
  // A count of 3 in place of the fixture's 400 lets the source run out within the wait.
  UseScript("qr.bmp 3\n");
  ReaderWindow& window = OpenWindow();
  EXPECT_TRUE(WaitUntil([&] { return window.view()->notice() == QStringLiteral("The camera source has ended"); }))
      << window.view()->notice().toStdString();
  // Running out is not a failure: the window stays open with a notice, unlike the two failing
  // sources above, which close it with status 1.
  EXPECT_TRUE(window.isVisible());
  window_.reset();

  fs::create_directory(folder_ / "mixed");
  fs::copy_file(folder_ / "qr.bmp", folder_ / "mixed" / "a.bmp");
  // One readable picture and one that is not: the source still plays a.bmp, and b.bmp is named in
  // the notice at the end.
  std::ofstream(folder_ / "mixed" / "b.bmp") << "no picture\n";
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("images:" + (folder_ / "mixed" / "*.bmp").string()).c_str(), 1);
  ::setenv("TAGSPRITE_CAMERA_FPS", "20", 1);
  window_ = std::make_unique<ReaderWindow>(ReaderWindowHooks{});
  ASSERT_TRUE(window_->Create(std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCamera1.so")) << window_->error();
  window_->show();
  window_->activateWindow();
  // The notice puts the end on its first line and the skipped entry, with its full path and the
  // reason, on the second.
  const QString expected = QStringLiteral("The camera source has ended\nSkipped: ") +
                           QString::fromStdString((folder_ / "mixed" / "b.bmp").string()) +
                           QStringLiteral(": not an image GStreamer can read");
  EXPECT_TRUE(WaitUntil([&] { return window_->view()->notice() == expected; }))
      << window_->view()->notice().toStdString();
  ::unsetenv("TAGSPRITE_CAMERA_FPS");
}

TEST_F(ReaderWindowTest, AQuestionOfTheDecodeThreadIsAnsweredOnTheWindowWhileTheCameraRuns) {
  bool cameraRan = false;
  // The watch's timer firing while the box is open shows that the window's thread runs on.
  DialogWatch<QMessageBox> watch([&](QMessageBox* box) {
    EXPECT_EQ(box->text(), QStringLiteral("Open the page?"));
    // This wait runs the event loop inside the watch's action, so a camera wrongly stopped by the
    // change of activation would have stopped before the next line looks.
    QTest::qWait(100);  // the box has taken the activation by now
    cameraRan = window_->shell().decodeLoop().DecodeRunning() && window_->shell().capture().previewExists();
    box->button(QMessageBox::Ok)->click();
  });
  // The watch is built before this call because the question can come while OpenWindow still waits
  // for the activation. Its action may use window_, which is assigned before the window is shown.
  OpenWindow(true);
  EXPECT_TRUE(WaitUntil([] { return AskingHandler::answer.load() == 1; }));
  EXPECT_TRUE(watch.done());
  EXPECT_TRUE(cameraRan) << "the box's activation must not stop the camera its question waits on";
}

TEST_F(ReaderWindowTest, ClosingDuringAQuestionCancelsItAndEnds) {
  // The window is closed from inside the box's event loop, while the decode thread is still
  // waiting for its answer.
  DialogWatch<QMessageBox> watch([&](QMessageBox*) { window_->close(); });
  OpenWindow(true);
  EXPECT_TRUE(WaitUntil([&] { return !window_->isVisible(); }, 5000));
  EXPECT_TRUE(watch.done());
  // Read without a further wait: the cancelled question must have returned to the handler before
  // the window is hidden. A value of -1 would mean that it was still open.
  EXPECT_EQ(AskingHandler::answer.load(), 0);
  EXPECT_FALSE(window_->shell().library().bound());
}

TEST_F(ReaderWindowTest, TheMenusComeFromTheLanguageResourcesAndTheUpdateClosesTheWindow) {
  const std::optional<reader::ResourceModule> english =
      reader::ResourceModule::FromFile(fs::path(TAGSPRITE_DATA_DIR) / "Tagsprite.0409.res");
  ASSERT_TRUE(english);
  ReaderWindowHooks hooks;
  hooks.resources = &*english;
  int updates = 0;
  // Supplying this command is what enables the menu entry; the first window test finds it disabled
  // without one.
  hooks.onlineUpdate = [&updates](reader::MainWindow&) { ++updates; };
  ReaderWindow& window = OpenWindow(std::move(hooks));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tagsprite 3.0"));  // always the program's own
  const QList<QAction*> bar = window.menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), QStringLiteral("Options"));
  EXPECT_EQ(window.quitAction()->text(), QStringLiteral("Exit"));
  EXPECT_EQ(window.onlineUpdateAction()->text(), QStringLiteral(" Online Update"));
  EXPECT_EQ(bar[1]->text(), QStringLiteral("About"));

  ASSERT_TRUE(window.onlineUpdateAction()->isEnabled());
  window.onlineUpdateAction()->trigger();
  // The command runs within the trigger itself, so the count is checked at once; the window's
  // closing is waited for.
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
  EXPECT_FALSE(window.shell().library().bound());
}

TEST_F(ReaderWindowTest, AWebDialogOfTheDecodeThreadRunsOnTheWindowWhileTheCameraRuns) {
  bool cameraRan = false;
  DialogWatch<FavouriteDialog> watch([&](FavouriteDialog* dialog) {
    EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Shop"));
    QTest::qWait(100);
    cameraRan = window_->shell().decodeLoop().DecodeRunning() && window_->shell().capture().previewExists();
    dialog->nameEdit()->setText(QStringLiteral("Corner shop"));
    // Accepting hands the edited text back through the name reference that the handler passed,
    // which is how the static member becomes "Corner shop".
    dialog->accept();
  });
  ReaderWindowHooks hooks;
  hooks.makeHandler = [](const reader::DispatchSeams& seams) {
    return std::make_unique<FavouriteHandler>(seams.webDialogs);
  };
  OpenWindow(std::move(hooks));
  EXPECT_TRUE(WaitUntil([] { return FavouriteHandler::accepted.load() == 1; }));
  EXPECT_TRUE(watch.done());
  EXPECT_EQ(FavouriteHandler::name, u"Corner shop");
  EXPECT_TRUE(cameraRan) << "the dialog's activation must not stop the camera it waits on";
}

TEST_F(ReaderWindowTest, ClosingDuringAWebDialogCancelsIt) {
  DialogWatch<FavouriteDialog> watch([&](FavouriteDialog*) { window_->close(); });
  ReaderWindowHooks hooks;
  hooks.makeHandler = [](const reader::DispatchSeams& seams) {
    return std::make_unique<FavouriteHandler>(seams.webDialogs);
  };
  OpenWindow(std::move(hooks));
  EXPECT_TRUE(WaitUntil([&] { return !window_->isVisible(); }, 5000));
  EXPECT_TRUE(watch.done());
  EXPECT_EQ(FavouriteHandler::accepted.load(), 0);
  // A cancelled dialog leaves the caller's name as it was, here the one the handler set before
  // asking.
  EXPECT_EQ(FavouriteHandler::name, u"Shop");
}

TEST_F(ReaderWindowTest, AConfirmedUrlOfTheCameraGoesToTheBrowserAndClosesTheWindow) {
  const auto symbol = test_frames::EncodeSymbol("http://example.org/window", 3, symbol::kLevelL);
  ASSERT_TRUE(symbol);
  test_support::WriteBmp24((folder_ / "url.bmp").string(), test_frames::RenderFrame(*symbol, {}), 160, 120);
  UseScript("url.bmp 400\n");
  auto launcher = std::make_unique<reader::test::RecordingLauncher>();
  // Taken before the launcher is moved into the services: the object itself stays where it is, so
  // the test can read what was browsed while services lives.
  reader::test::RecordingLauncher& browser = *launcher;
  reader::ReaderServices services(std::move(launcher), std::make_unique<reader::test::RecordingSound>(),
                                  std::make_unique<reader::DryRunSmsSender>(stdout), reader::ContentActionSettings{},
                                  {}, reader::ResourceModule::BuiltIn());
  ReaderWindowHooks hooks;
  // The services' own handler is used here, so the test covers the whole way from a decoded frame
  // through the confirmation to the launcher.
  hooks.makeHandler = [&services](const reader::DispatchSeams& seams) { return services.MakeHandler(seams); };
  DialogWatch<QMessageBox> watch([](QMessageBox* box) {
    EXPECT_EQ(box->text(), QStringLiteral("http://example.org/window"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("確定要連上網際網路?"));
    box->button(QMessageBox::Ok)->click();
  });
  OpenWindow(std::move(hooks));
  EXPECT_TRUE(WaitUntil([&] { return !window_->isVisible(); }));
  EXPECT_TRUE(watch.done());
  // Exactly one entry, although the script shows the same symbol over and over: one confirmation
  // hands the address over once.
  EXPECT_EQ(browser.browsed, std::vector<std::string>{"http://example.org/window"});
  EXPECT_EQ(window_->exitCode(), 0);
}

// A browser that fails at once, as xdg-open does when it finds no method, reported as the real
// launcher reports it.
class FailingBrowser final : public reader::Launcher {
 public:
  explicit FailingBrowser(reader::HandOverWatch& watch) : watch_(watch) {}
  bool Open(std::string_view) override { return false; }
  bool Browse(std::string_view url) override {
    // The cause is recorded before false is returned, so it is there for whoever reports the
    // failed hand-over.
    watch_.Record({"xdg-open", std::string(url), "it ended with status 3"});
    return false;
  }
  bool Run(const std::vector<std::string>&) override { return false; }

 private:
  reader::HandOverWatch& watch_;
};

TEST_F(ReaderWindowTest, ABrowserThatFailsIsToldAndTheWindowStaysOpen) {
  const auto symbol = test_frames::EncodeSymbol("http://example.org/window", 3, symbol::kLevelL);
  ASSERT_TRUE(symbol);
  test_support::WriteBmp24((folder_ / "url.bmp").string(), test_frames::RenderFrame(*symbol, {}), 160, 120);
  UseScript("url.bmp 400\n");
  auto watch = std::make_unique<reader::HandOverWatch>();
  auto launcher = std::make_unique<FailingBrowser>(*watch);
  // Moving the unique_ptr does not move the HandOverWatch it owns, so the reference that the
  // launcher took above stays valid.
  reader::ReaderServices services(std::move(launcher), std::make_unique<reader::test::RecordingSound>(),
                                  std::make_unique<reader::DryRunSmsSender>(stdout), reader::ContentActionSettings{},
                                  {}, reader::ResourceModule::BuiltIn(), nullptr, std::move(watch));
  ReaderWindowHooks hooks;
  hooks.makeHandler = [&services](const reader::DispatchSeams& seams) { return services.MakeHandler(seams); };
  QStringList texts;
  // DialogWatch acts on one box only. Two follow each other here, the confirmation and then the
  // failure, so this timer keeps running between them.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    // The limit of two keeps the timer from answering any further box, and keeps the indexes used
    // below fixed.
    if (auto* box = OpenDialog<QMessageBox>(); box != nullptr && texts.size() < 2) {
      texts << box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  answer.start(10);
  OpenWindow(std::move(hooks));
  ASSERT_TRUE(WaitUntil([&] { return texts.size() == 2; })) << texts.join('|').toStdString();
  answer.stop();
  EXPECT_EQ(texts[0], QStringLiteral("http://example.org/window"));
  EXPECT_EQ(texts[1], QStringLiteral("Could not open http://example.org/window with xdg-open: it ended with status 3"));
  // Time for a mistaken close to take effect; without it the window would be found visible simply
  // because it was asked too early.
  QTest::qWait(200);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(services.FailedHandOvers(), 1u);
}

}  // namespace
}  // namespace reader_qt
