/*
 * Builds the main window on services held as members declared before it, so they outlive it.
 */
#include "editor/qt/editor_app.h"

namespace editor_qt {

CEditorApp::CEditorApp() = default;

CEditorApp::~CEditorApp() = default;

bool CEditorApp::InitInstance() {
  frame_ = std::make_unique<CMainFrame>(
      FrameServices{editor::DefaultSettingsFiles(), prompt_, opener_, saveChooser_, nullptr});
  // The choosers are constructed before the frame exists, so they get their parent here.
  saveChooser_.SetParent(frame_.get());
  openChooser_.SetParent(frame_.get());
  reading_ = std::make_unique<SymbolReading>(*frame_, ReadingServices{prompt_, openChooser_, grabber_});
  frame_->SetSymbolReader(reading_.get());
  frame_->show();
  return true;
}

}  // namespace editor_qt
