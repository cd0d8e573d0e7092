#pragma once
// The web dialogs (306, 307) asked from the decode thread: shown by the window's thread through
// the window's prompt, so they are waited for, and cancelled, as its message boxes are.

#include "reader/core/resource_module.h"
#include "reader/core/web_dialogs.h"
#include "reader/qt/ui_thread_prompt.h"

namespace reader_qt {

class UiThreadWebDialogs final : public reader::WebDialogs {
 public:
  UiThreadWebDialogs(const reader::ResourceModule& resources, UiThreadPrompt& prompt)
      : resources_(resources), prompt_(prompt) {}

  // A cancelled dialog ends as its Cancel key does.
  reader::UrlDialogCommand RunUrlResultDialog(std::u16string_view url) override;
  bool RunFavouriteDialog(std::u16string& name, std::u16string& url) override;

 private:
  const reader::ResourceModule& resources_;
  UiThreadPrompt& prompt_;
};

}  // namespace reader_qt
