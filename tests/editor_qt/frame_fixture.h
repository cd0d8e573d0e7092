/*
 * Gives each test a live main window whose dialogs, browser calls and symbol reading are replaced
 * by doubles that the test scripts beforehand or inspects afterwards. The constructor opens the
 * window; a test may destroy it, write a settings file and open another one over the same folders.
 * Answers are queued before the command that uses them, and the records are read after it.
 */
#pragma once
// A main window on the offscreen platform with a private settings folder, scripted message
// boxes, a recording browser opener and a scripted save dialog.

#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "editor/qt/filtered_edit.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/symbol_reader.h"
#include "editor/qt/url_opener.h"
#include "tests/support/scripted_prompt.h"

namespace editor_qt {

class ScriptedSaveChooser final : public SaveFileChooser {
 public:
  struct Asked {
    std::string initialFolder;
    QString initialName;
    int fileType;
  };

  // A path makes the dialog succeed with it, nullopt makes it end as cancelled. Answers are used
  // in the order queued.
  void QueuePath(std::optional<std::string> path) { answers_.push_back(std::move(path)); }

  std::optional<ChosenFile> ChooseSaveFile(const std::string& initialFolder, const QString& initialName,
                                           int fileType) override {
    asked_.push_back({initialFolder, initialName, fileType});
    // With nothing queued the dialog counts as cancelled, but the request is already recorded
    // above.
    if (answers_.empty()) return std::nullopt;
    std::optional<std::string> path = answers_.front();
    answers_.pop_front();
    if (!path) return std::nullopt;
    return ChosenFile{*path};
  }

  const std::vector<Asked>& asked() const { return asked_; }

 private:
  std::deque<std::optional<std::string>> answers_;
  std::vector<Asked> asked_;
};

// Records what the frame hands to the decode sources.
class RecordingReader final : public SymbolReader {
 public:
  void OpenImageFile() override { ++opens; }
  void ReadScreen() override { ++screenReads; }
  void ReadDroppedData(const QMimeData& data) override { dropped.push_back(data.formats()); }
  bool CanReadDroppedData(const QMimeData& data) const override { return data.hasUrls() || data.hasImage(); }

  int opens = 0;
  int screenReads = 0;
  std::vector<QStringList> dropped;
};

class FrameTest : public testing::Test {
 protected:
  FrameTest() { OpenFrame(); }

  editor::SettingsFiles Files() const {
    const std::string dir = config_.path().toStdString() + "/Varnel";
    return {dir + "/Glyphwright.conf", dir + "/settings-key"};
  }

  // ASSERT_TRUE returns from the function it stands in, which must return void, so it cannot stand
  // in the constructor itself. The focus checks need the window active.
  void OpenFrame() {
    frame_ = std::make_unique<CMainFrame>(FrameServices{Files(), prompt_, opener_, chooser_, &reader_});
    frame_->show();
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  }

  // Closes the window as the user does (settings are written) and opens a new one.
  void ReopenFrame() {
    frame_->close();
    // Assigning the new window alone would build it while the old one still exists.
    frame_.reset();
    OpenFrame();
  }

  // Replaces the whole file. Call it once the window is gone, as closing a window writes the
  // settings again.
  void WriteSettings(const std::string& text) {
    QDir().mkpath(config_.path() + QStringLiteral("/Varnel"));
    QFile file(QString::fromStdString(Files().settingsPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.c_str());
  }

  CBottomView& input() { return *frame_->InputView(); }
  CRightView& parameters() { return *frame_->ParameterView(); }
  editor::EditorState& state() { return frame_->state(); }
  // The cast is unchecked: it holds only for fields whose edit is a FilteredEdit.
  FilteredEdit* LineEdit(editor::FormField field) { return static_cast<FilteredEdit*>(input().EditOf(field)); }
  std::string TempPath(const char* name) const { return files_.path().toStdString() + "/" + name; }

  QTemporaryDir config_;
  QTemporaryDir files_;
  editor::ScriptedPrompt prompt_;
  RecordingOpener opener_;
  ScriptedSaveChooser chooser_;
  RecordingReader reader_;
  // Declared last so that it is destroyed first, before the doubles and the settings folder it was
  // given.
  std::unique_ptr<CMainFrame> frame_;
};

}  // namespace editor_qt
