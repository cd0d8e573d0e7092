#pragma once
// The application object: the message boxes, the browser opener and the file dialog of the
// running program, and the main window built on them.

#include <memory>

#include "editor/qt/file_dialog_ex.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/message_box_prompt.h"
#include "editor/qt/open_file_dialog.h"
#include "editor/qt/screen_grabber.h"
#include "editor/qt/symbol_reading_commands.h"
#include "editor/qt/url_opener.h"

namespace editor_qt {

class CEditorApp {
 public:
  CEditorApp();
  ~CEditorApp();

  // Creates and shows the main window.
  bool InitInstance();
  CMainFrame* frame() const { return frame_.get(); }

 private:
  MessageBoxPrompt prompt_;
  PlatformOpener opener_;
  CFileDialogEx saveChooser_{nullptr};
  OpenImageDialog openChooser_{nullptr};
  DesktopScreenGrabber grabber_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<SymbolReading> reading_;
};

}  // namespace editor_qt
