/*
 * Keeps commands, menus and toolbar as constant tables and serves read-only views of them. Menus
 * and toolbar name commands by id alone, so code building them takes each id in order, treats
 * kSeparator as a gap and passes the others to FindCommand for text, keys and enable rule. A
 * command's wording is therefore changed in one row and follows everywhere.
 */
#include "editor/qt/command_table.h"

#include <algorithm>
#include <cstdlib>

namespace editor_qt {
namespace {

using enum EnableRule;

// clang-format off
constexpr CommandSpec kCommands[] = {
    // id              menu text                              keys                         prompt                                                                  enabled
    {kCmdNew,        "新規(&N)\tCtrl+N",                    {"Ctrl+N", ""},              "入力項目をｸﾘｱし新規にﾃﾞｰﾀを作成\n新規",                                 kUnlessNoData},
    {kCmdOpen,       "開く(&O)...\tCtrl+O",                 {"Ctrl+O", ""},              "画像ﾌｧｲﾙのｼﾝﾎﾞﾙを読み取ります\n開く",                                  kAlways},
    {kCmdSaveAs,     "名前を付けて保存(&A)...",             {"Ctrl+Shift+S", ""},        "ｼﾝﾎﾞﾙ画像を新しい名前で保存します\n名前を付けて保存",                  kSymbolShown},
    {kCmdSave,       "上書き保存(&S)\tCtrl+S",              {"Ctrl+S", ""},              "ｼﾝﾎﾞﾙ画像を上書きして保存します\n上書き保存",                          kSymbolShown},
    {kCmdScreenRead, "ｽｸﾘｰﾝ画像読み取り(&D)\tCtrl+D",      {"Ctrl+D", ""},              "画面上のｼﾝﾎﾞﾙを範囲指定して読み取ります\nｽｸﾘｰﾝ画像読み取り",            kAlways},
    {kCmdExit,       "終了(&X)",                            {"", ""},                    "ｱﾌﾟﾘｹｰｼｮﾝを終了します\n終了",                                          kAlways},
    {kCmdUndo,       "元に戻す(&U)\tCtrl+Z",                {"Ctrl+Z", "Alt+Backspace"}, "直前の操作を元に戻します\n元に戻す",                                    kActiveView},
    {kCmdCut,        "切り取り(&T)\tCtrl+X",                {"Ctrl+X", "Shift+Del"},     "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動します\n切り取り",                 kActiveView},
    {kCmdCopy,       "ｺﾋﾟｰ(&C)\tCtrl+C",                    {"Ctrl+C", "Ctrl+Ins"},      "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存します\nｺﾋﾟｰ",                      kActiveView},
    {kCmdPaste,      "貼り付け(&P)\tCtrl+V",                {"Ctrl+V", "Shift+Ins"},     "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付けます\n貼り付け",                              kActiveView},
    {kCmdSelectAll,  "",                                    {"Ctrl+A", ""},              "すべて選択します\nすべて選択",                                          kAlways},
    {kCmdToolbar,    "ﾂｰﾙ ﾊﾞｰ(&T)",                         {"", ""},                    "ﾂｰﾙ ﾊﾞｰの表示/非表示を切り替えます\nﾂｰﾙ ﾊﾞｰの表示切り替え",            kAlways},
    {kCmdStatusBar,  "ｽﾃｰﾀｽ ﾊﾞｰ(&S)",                       {"", ""},                    "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示を切り替えます\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え",        kAlways},
    {kCmdAbout,      "ﾊﾞｰｼﾞｮﾝ情報(&A)...",                  {"", ""},                    "ﾌﾟﾛｸﾞﾗﾑの情報とﾊﾞｰｼﾞｮﾝを表示します\nﾊﾞｰｼﾞｮﾝ情報",                     kAlways},
    {kCmdNextPane,   "",                                    {"F6", ""},                  "次のﾍﾟｲﾝに切り替えます\n次のﾍﾟｲﾝ",                         kStandard},
    {kCmdPrevPane,   "",                                    {"Shift+F6", ""},            "前のﾍﾟｲﾝに切り替えます\n前のﾍﾟｲﾝ",                         kStandard},
};
// clang-format on

constexpr CommandId kFileMenu[] = {kCmdNew,    kCmdOpen,       kSeparator, kCmdSaveAs, kCmdSave,
                                   kSeparator, kCmdScreenRead, kSeparator, kCmdExit};
// Select all has a key and a row in the command table but no entry here, which fits its empty menu
// text. An id added to a menu needs a row with a menu text.
constexpr CommandId kEditMenu[] = {kCmdUndo, kSeparator, kCmdCut, kCmdCopy, kCmdPaste};
constexpr CommandId kViewMenu[] = {kCmdToolbar, kCmdStatusBar};
constexpr CommandId kHelpMenu[] = {kCmdAbout};

// clang-format off
constexpr MenuSpec kMenus[] = {
    {"ﾌｧｲﾙ(&F)", kFileMenu},
    {"編集(&E)", kEditMenu},
    {"表示(&V)", kViewMenu},
    {"ﾍﾙﾌﾟ(&H)", kHelpMenu},
};
// clang-format on

constexpr CommandId kToolbar[] = {kCmdNew, kCmdOpen, kCmdSave,  kCmdScreenRead, kSeparator,
                                  kCmdCut, kCmdCopy, kCmdPaste, kSeparator,     kCmdAbout};

}  // namespace

// The span covers a constant array that lives as long as the program, so callers may keep it, or
// pointers into it.
std::span<const CommandSpec> Commands() { return kCommands; }

// Scans for the id because the ids have gaps and do not follow the row order, so they cannot serve
// as an index. The first match wins: a second row with the same id would never be found here.
const CommandSpec& FindCommand(CommandId id) {
  const auto* found =
      std::find_if(std::begin(kCommands), std::end(kCommands), [id](const CommandSpec& c) { return c.id == id; });
  // kSeparator is 0 and has no row, so looking it up ends the process; code walking a menu or the
  // toolbar must handle separators first.
  if (found == std::end(kCommands)) std::abort();  // every caller names a command of the table
  return *found;
}

// Without a newline, find gives npos and the whole prompt becomes the status text.
std::string_view StatusPrompt(const CommandSpec& command) {
  return command.prompt.substr(0, command.prompt.find('\n'));
}

std::string_view ToolTip(const CommandSpec& command) {
  const auto newline = command.prompt.find('\n');
  // The test for npos is needed because npos + 1 wraps to 0, and substr(0) would return the status
  // text as the tool tip.
  return newline == std::string_view::npos ? std::string_view() : command.prompt.substr(newline + 1);
}

// Each entry's items refer to one of the constant arrays above, so they stay valid as long as the
// menu table itself.
std::span<const MenuSpec> Menus() { return kMenus; }
std::span<const CommandId> ToolbarButtons() { return kToolbar; }

}  // namespace editor_qt
