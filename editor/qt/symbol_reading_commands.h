#pragma once
// The editor's decode sources: an image file chosen with Open, a bitmap or image file dropped on
// the window, and a rectangle marked on the frozen screen. Each decodes, shows the message of a
// failing result, hands the text to the content recognition and, once a form was filled,
// records the source as the tab's file, takes the tab's snapshot and re-encodes.

#include <functional>
#include <string>
#include <string_view>

#include "editor/prompt.h"
#include "editor/qt/content_recognizer.h"
#include "editor/qt/drop_target.h"
#include "editor/qt/open_file_dialog.h"
#include "editor/qt/screen_grabber.h"
#include "editor/qt/symbol_reader.h"
#include "editor_decoder/decode_result.h"

namespace editor_qt {

class CMainFrame;

// What the decode sources work through; the program passes the real ones, tests their doubles.
struct ReadingServices {
  editor::Prompt& prompt;
  OpenFileChooser& openChooser;
  ScreenGrabber& grabber;
  std::function<bool()> shiftHeld = ShiftKeyHeld;
};

// Screen capture messages of our own: the session gives no picture of the screen.
inline constexpr std::string_view kScreenNotAllowedMessage =
    "Wayland のセッションでは画面を取り込むことができません。\r\nX11 のセッションでお使いください。";
inline constexpr std::string_view kScreenGrabFailedMessage = "画面を取り込むことができませんでした。";

class SymbolReading final : public SymbolReader {
 public:
  SymbolReading(CMainFrame& frame, ReadingServices services);

  void OpenImageFile() override;
  void ReadScreen() override;
  void ReadDroppedData(const QMimeData& data) override;
  bool CanReadDroppedData(const QMimeData& data) const override;

 private:
  // The decode and recognition of one file; true when a form was filled.
  bool DecodeImageFile(const std::string& path, std::string_view extension);
  // A dropped bitmap and the first file of a dropped list, read once the drop has returned.
  void OnDropImage(const DroppedBitmap& bitmap);
  void OnDropFiles(const std::string& path);
  void ShowFailure(editor_decoder::DecodeResult code);
  // After a form was filled from `path` (empty for a bitmap or the screen).
  void LoadedFrom(const std::string& path);

  CMainFrame& frame_;
  ReadingServices services_;
  ContentRecognizer recognizer_;
  CDropTarget dropTarget_;
};

}  // namespace editor_qt
