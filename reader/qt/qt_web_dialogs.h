#pragma once
// The core's web dialogs as modal Qt dialogs owned by the reader's window. Must be called on the
// thread that runs the window (the program hands the decode thread's calls over to it).

#include <QWidget>

#include "reader/core/resource_module.h"
#include "reader/core/web_dialogs.h"

namespace reader_qt {

class QtWebDialogs final : public reader::WebDialogs {
 public:
  QtWebDialogs(const reader::ResourceModule& resources, QWidget* owner) : resources_(resources), owner_(owner) {}

  reader::UrlDialogCommand RunUrlResultDialog(std::u16string_view url) override;
  bool RunFavouriteDialog(std::u16string& name, std::u16string& url) override;

 private:
  const reader::ResourceModule& resources_;
  QWidget* owner_;
};

}  // namespace reader_qt
