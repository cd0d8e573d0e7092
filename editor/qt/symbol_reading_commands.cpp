/*
 * Turns a chosen file, a dropped file or bitmap, or a marked part of the screen into text and
 * offers that text to the content recognizer. File sources reach the recognizer from inside the
 * decoder, through a callback object; bitmaps and screen captures come back as a result code and
 * text, which are checked here. All paths meet in LoadedFrom, which runs only after the recognizer
 * has reported success, so a failed or cancelled read leaves the tab's file record and snapshot
 * alone.
 */
#include "editor/qt/symbol_reading_commands.h"

#include <QApplication>

#include <new>

#include "editor/qt/busy_scope.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/screen_capture_dialog.h"
#include "editor_decoder/decode_messages.h"
#include "editor_decoder/decode_sources.h"
#include "editor_decoder/qr_decoder.h"

namespace editor_qt {
namespace {

// The wait cursor from construction until Restore or the end of the scope.
class WaitCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. shown_ lets
  // Restore run early and again from the destructor without popping a cursor that someone else
  // pushed.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() { Restore(); }

  void Restore() {
    if (!shown_) return;
    QApplication::restoreOverrideCursor();
    shown_ = false;
  }

 private:
  bool shown_ = true;
};

// The file decoder's outcome: the cursor comes back before a message or a question shows.
class RecognitionOutcome final : public editor_decoder::DecodeOutcome {
 public:
  RecognitionOutcome(WaitCursor& cursor, ContentRecognizer& recognizer, editor::Prompt& prompt)
      : cursor_(cursor), recognizer_(recognizer), prompt_(prompt) {}

  bool RecognizeContent(std::string_view text) override {
    cursor_.Restore();
    return recognizer_.RecognizeContent(text);
  }

  void ShowFailure(std::string_view message, std::string_view detail) override {
    cursor_.Restore();
    prompt_.ShowWithDetail(message, detail, editor::PromptIcon::kExclamation);
  }

 private:
  WaitCursor& cursor_;
  ContentRecognizer& recognizer_;
  editor::Prompt& prompt_;
};

}  // namespace

// recognizer_ is built from services_, not from the moved-from parameter. This relies on services_
// being declared before recognizer_ in the class, since members are initialised in declaration
// order.
SymbolReading::SymbolReading(CMainFrame& frame, ReadingServices services)
    : frame_(frame), services_(std::move(services)), recognizer_(frame, services_.prompt, services_.shiftHeld) {}

void SymbolReading::OpenImageFile() {
  // Declared outside the block so that the choice outlives the busy scope, which covers the
  // chooser alone.
  std::optional<ChosenFile> chosen;
  {
    const BusyScope busy(frame_);
    chosen = services_.openChooser.ChooseOpenFile();
  }
  if (!chosen || chosen->path.empty()) return;
  if (DecodeImageFile(chosen->path, chosen->Extension())) LoadedFrom(chosen->path);
}

bool SymbolReading::DecodeImageFile(const std::string& path, std::string_view extension) {
  WaitCursor cursor;
  // The outcome holds a reference to the cursor, so the cursor must be declared first and
  // destroyed last.
  RecognitionOutcome outcome(cursor, recognizer_, services_.prompt);
  return editor_decoder::DecodeImageFile(path, extension, outcome);
}

void SymbolReading::ReadScreen() {
  WaitCursor cursor;
  ScreenGrab grab = services_.grabber.GrabScreen();
  if (grab.status != ScreenGrabStatus::kGrabbed) {
    cursor.Restore();
    services_.prompt.Show(
        grab.status == ScreenGrabStatus::kNotAllowed ? kScreenNotAllowedMessage : kScreenGrabFailedMessage,
        editor::PromptIcon::kExclamation);
    return;
  }
  CScreenCaptureDlg capture(std::move(grab.picture), &frame_);
  cursor.Restore();  // the dialog shows its own wait cursor until its picture is up
  capture.exec();
  const editor_decoder::DecodeResult code = capture.resultCode();
  if (code == editor_decoder::DecodeNoSymbol || code == editor_decoder::DecodeNoMemory) {
    ShowFailure(code);
    return;
  }
  // An empty text with DecodeOk means nothing was decoded: a 10-pixel-wide mark, under the minimum
  // of 20, ends here with neither a message nor a change to the forms.
  if (code == editor_decoder::DecodeOk && !capture.text().empty() && recognizer_.RecognizeContent(capture.text())) {
    LoadedFrom({});
  }
}

bool SymbolReading::CanReadDroppedData(const QMimeData& data) const { return dropTarget_.DragEnter(data); }

void SymbolReading::ReadDroppedData(const QMimeData& data) {
  DroppedData dropped;
  try {
    dropped = dropTarget_.Drop(data);
  } catch (const std::bad_alloc&) {  // the dropped bytes or their conversion did not fit
    ShowFailure(editor_decoder::DecodeNoMemory);
    return;
  }
  switch (dropped.kind) {
    case DroppedData::Kind::kBitmap: OnDropImage(dropped.bitmap); break;
    case DroppedData::Kind::kFile: OnDropFiles(dropped.path); break;
    case DroppedData::Kind::kNothing: break;
  }
}

void SymbolReading::OnDropImage(const DroppedBitmap& bitmap) {
  const BusyScope busy(frame_);
  std::string text;
  editor_decoder::DecodeResult code = editor_decoder::DecodeOk;
  {
    // The inner scope ends the wait cursor before a failure message or the recognizer can show;
    // the busy scope lasts through both.
    const WaitCursor cursor;
    code = DecodeDroppedBitmap(bitmap, text);
  }
  if (code != editor_decoder::DecodeOk) {
    ShowFailure(code);
    return;
  }
  if (recognizer_.RecognizeContent(text)) LoadedFrom({});
}

void SymbolReading::OnDropFiles(const std::string& path) {
  const BusyScope busy(frame_);
  // The path is wrapped in a ChosenFile only to get its extension by the same rule as the Open
  // command.
  if (DecodeImageFile(path, ChosenFile{path}.Extension())) LoadedFrom(path);
}

void SymbolReading::ShowFailure(editor_decoder::DecodeResult code) {
  services_.prompt.Show(editor_decoder::DecodeMessageFor(code), editor::PromptIcon::kExclamation);
}

void SymbolReading::LoadedFrom(const std::string& path) {
  editor::EditorState& state = frame_.state();
  // Read once, so that the file record and the snapshot go to the same tab.
  const int tab = frame_.ActiveTab();
  if (path.empty()) {
    state.ResetTabFile(tab);
  } else {
    state.RecordTabFile(tab, path);
  }
  state.TakeSnapshot(tab);
  frame_.UpdateSymbol();
}

}  // namespace editor_qt
