#pragma once
// Marks the main frame busy for as long as the object lives, so that drops are refused while a
// dialog is up or a drop is being read.

#include "editor/qt/main_frame.h"

namespace editor_qt {

class BusyScope {
 public:
  explicit BusyScope(CMainFrame& frame) : frame_(frame) { frame_.SetBusy(true); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope() { frame_.SetBusy(false); }

 private:
  CMainFrame& frame_;
};

}  // namespace editor_qt
