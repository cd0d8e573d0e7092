#include "reader/core/builtin_resources.h"

namespace reader {
namespace {

// clang-format off
constexpr BuiltInText kTexts[] = {
    // Soft keys of the menu bars 301, 302 and 305.
    {"string.40002", u"選項"},
    {"string.40009", u"取消"},
    {"string.40029", u"確認"},
    {"string.40030", u"關於"},
    {"string.40031", u"功能表"},
    // The actions' prompts, captions and messages.
    {"string.40010", u"確定要連上網際網路?"},
    {"string.40011", u"確定要撥出電話嗎?"},
    {"string.40012", u"確定要新增至連絡人嗎?"},
    {"string.40013", u"您要傳送此簡訊內容嗎?"},
    {"string.40014", u"簡訊內容"},
    {"string.40015", u"傳送訊息"},
    {"string.40016", u"簡訊傳送完成"},
    {"string.40017", u"簡訊傳送失敗!"},
    {"string.40018", u"撥打電話"},
    {"string.40019", u"請點選撥打下列電話:"},
    {"string.40020", u"名稱 : %s\n電話 : %s\n地址 : %s %s%s\n電子郵件:%s"},
    {"string.40021", u"訊息"},
    {"string.40022", u"通訊錄"},
    {"string.40023", u"已新增至連絡人!"},
    {"string.40024", u"加入我的最愛成功"},
    {"string.40025", u"請輸入檔名"},
    {"string.40034", u"您的Skype尚未安裝！"},
    {"string.40035", u"確定傳送電子郵件?"},
    {"string.40036", u"此為分割資料第 %d  /  %d 個，還有第 %s 個尚未掃描，繼續掃描下一個條碼?"},
    {"string.40037", u"此條碼已辨識過，尚未掃描的為第 %s 個，繼續掃描下一個條碼?"},
    {"string.40038", u"此分割資料內有不正確的資料，組合失敗!"},
    // Menus of the menu bars: 302 (main window, left soft key) and 305 (URL dialog, left soft key).
    {"menu.302.303", u"離開"},
    {"menu.302.40035", u" 線上更新"},
    {"menu.305.3", u"加入我的最愛"},
    {"menu.305.1014", u"開啟網址"},
    // Dialogs 306 (URL result) and 307 (favourite).
    {"dialog.306.title", u"加入網址"},
    {"dialog.306.1013", u"偵測結果:"},
    {"dialog.307.title", u"加入網址"},
    {"dialog.307.1016", u"我的最愛名稱 :"},
    {"dialog.307.1013", u"我的最愛網址 :"},
};
// clang-format on

}  // namespace

std::span<const BuiltInText> BuiltInTexts() { return kTexts; }

}  // namespace reader
