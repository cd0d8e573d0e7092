#pragma once
// The two dialogs of the web actions, as the core drives them; reader/qt shows them as windows.

#include <string>
#include <string_view>

namespace reader {

inline constexpr int kUrlResultDialogId = 306;
inline constexpr int kFavouriteDialogId = 307;
inline constexpr int kUrlResultMenuBar = 305;
inline constexpr int kFavouriteMenuBar = 301;

// The commands of dialog 306's soft keys and menu.
enum class UrlDialogCommand {
  kCancel = 1,        // right soft key "取消", or the dialog closed
  kAddFavourite = 3,  // menu "加入我的最愛"
  kOpenUrl = 1014,    // menu "開啟網址"
};

class WebDialogs {
 public:
  virtual ~WebDialogs() = default;
  // Dialog 306 showing `url` (edit 1012); the command that ended it.
  virtual UrlDialogCommand RunUrlResultDialog(std::u16string_view url) = 0;
  // Dialog 307 with the favourite's name (edit 1015) and URL (edit 1012); true on "確認", with
  // the edited texts written back.
  virtual bool RunFavouriteDialog(std::u16string& name, std::u16string& url) = 0;
};

}  // namespace reader
