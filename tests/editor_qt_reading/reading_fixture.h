#pragma once
// A main window with its decode sources, a scripted Open dialog, a screen grabber that hands in
// a picture, and a Shift key the test holds down; symbol images made by our own encoder and
// writers; and a way to act on a modal dialog once it is up.

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/image_file_writer.h"
#include "editor/qt/shift_jis_qstring.h"
#include "editor/qt/symbol_reading_commands.h"
#include "symbol/symbol_encoder.h"
#include "tests/editor_qt/frame_fixture.h"

namespace editor_qt {

class ScriptedOpenChooser final : public OpenFileChooser {
 public:
  explicit ScriptedOpenChooser(std::function<void()> onAsk) : onAsk_(std::move(onAsk)) {}
  void QueuePath(std::string path) { answers_.push_back(std::move(path)); }

  std::optional<ChosenFile> ChooseOpenFile() override {
    onAsk_();
    if (answers_.empty()) return std::nullopt;
    ChosenFile chosen{answers_.front()};
    answers_.pop_front();
    return chosen;
  }

 private:
  std::function<void()> onAsk_;
  std::deque<std::string> answers_;
};

class PictureGrabber final : public ScreenGrabber {
 public:
  ScreenGrab grab;
  ScreenGrab GrabScreen() override { return grab; }
};

// The symbol of a content (UTF-8 here, Shift_JIS in the symbol), one pixel per module.
inline editor::SymbolBitmap SymbolOf(const QString& content) {
  symbol::CSymbolEncoder encoder;
  const int version = encoder.Encode(symbol::kLevelM, 0, true, ToShiftJis(content));
  EXPECT_GT(version, 0) << content.toStdString();
  return editor::SymbolBitmap::FromModules(encoder.modules(), version);
}

inline constexpr int kModuleSize = 4;

// The symbol of an ASCII content as another QR tool writes it, a PNG of four pixels a module;
// empty when the tool cannot be run.
inline QByteArray QrencodePng(const QString& content) {
  QProcess qrencode;
  qrencode.start(QStringLiteral("qrencode"), {QStringLiteral("-t"), QStringLiteral("PNG"), QStringLiteral("-s"),
                                              QStringLiteral("4"), QStringLiteral("-o"), QStringLiteral("-"), content});
  if (!qrencode.waitForFinished(10000) || qrencode.exitStatus() != QProcess::NormalExit || qrencode.exitCode() != 0) {
    return {};
  }
  return qrencode.readAllStandardOutput();
}

class ReadingTest : public FrameTest {
 protected:
  ReadingTest()
      : openChooser_([this] { busyWhileChoosing_ = frame_->IsBusy(); }),
        reading_(*frame_, ReadingServices{prompt_, openChooser_, grabber_, [this] { return shiftHeld_; }}) {
    frame_->SetSymbolReader(&reading_);
  }

  // A symbol image file written as Save writes it.
  std::string WriteSymbolFile(const char* name, const QString& content) {
    const std::string path = TempPath(name);
    const std::string extension = ChosenFile{path}.Extension();
    EXPECT_TRUE(editor::WriteImageFile(path, extension, SymbolOf(content), kModuleSize, prompt_));
    return path;
  }

  void Open(const std::string& path) {
    openChooser_.QueuePath(path);
    frame_->Action(kCmdOpen)->trigger();
  }

  // Drags `data` onto the window and drops it as a user would, the source offering `actions`
  // and the keys proposing one of them; false when the window refused. `answered` gets the
  // action the window chose.
  bool Drop(const QMimeData& data, Qt::DropActions actions = Qt::CopyAction,
            Qt::KeyboardModifiers keys = Qt::NoModifier, Qt::DropAction* answered = nullptr) {
    const QPoint at = frame_->rect().center();
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(frame_.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(frame_.get(), &drop);
    if (answered != nullptr) *answered = drop.dropAction();
    return drop.isAccepted();
  }

  ~ReadingTest() override {
    for (const QTimer* waiting : watchers_.findChildren<QTimer*>()) {
      if (waiting->isActive()) ADD_FAILURE() << "an awaited dialog never showed";
    }
  }

  // Runs `act` on the next modal dialog of type T once it is up. A dialog still open five
  // seconds later is rejected, so that a failing test ends instead of waiting for a user.
  template <typename T>
  void OnNextModal(std::function<void(T&)> act) {
    auto* timer = new QTimer(&watchers_);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
      T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
      if (modal == nullptr || !modal->isVisible()) return;
      timer->stop();
      QTimer::singleShot(5000, modal, [dialog = QPointer<T>(modal)] {
        if (dialog && dialog->isVisible()) {
          ADD_FAILURE() << "a dialog was left open";
          dialog->reject();
        }
      });
      act(*modal);
    });
    timer->start();
  }

  QString Field(editor::FormField field) { return input().FieldText(field); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const auto& shown : prompt_.shown()) messages.push_back(shown.message);
    return messages;
  }

  ScriptedOpenChooser openChooser_;
  PictureGrabber grabber_;
  bool shiftHeld_ = false;
  bool busyWhileChoosing_ = false;
  SymbolReading reading_;
  QObject watchers_;  // the timers of OnNextModal; those still running wait for their dialog
};

}  // namespace editor_qt
