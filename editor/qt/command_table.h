#pragma once
// The editor's commands as data: ids, menu texts, keys, status-bar prompts and tool tips, when
// each is enabled, and where each sits in the menus and on the toolbar.

#include <array>
#include <span>
#include <string_view>

namespace editor_qt {

enum CommandId : int {
  kCmdNew = 57600,
  kCmdOpen = 57601,
  kCmdSave = 57603,
  kCmdSaveAs = 57604,
  kCmdScreenRead = 32776,
  kCmdExit = 57665,
  kCmdUndo = 57643,
  kCmdCut = 57635,
  kCmdCopy = 57634,
  kCmdPaste = 57637,
  kCmdSelectAll = 57642,
  kCmdToolbar = 59392,
  kCmdStatusBar = 59393,
  kCmdAbout = 57664,
  kCmdNextPane = 57680,
  kCmdPrevPane = 57681,
};

// When a command is enabled. The edit commands depend on the active view (see edit_commands.h).
enum class EnableRule {
  kAlways,
  kUnlessNoData,  // display state is not 1
  kSymbolShown,   // display state 0
  kActiveView,
  kStandard,  // pane switching: always available, no menu item
};

struct CommandSpec {
  CommandId id;
  std::string_view menuText;             // empty: no menu item
  std::array<std::string_view, 2> keys;  // QKeySequence portable texts, empty when unused
  std::string_view prompt;               // "status-bar prompt\ntool tip"
  EnableRule rule;
};

// One entry per command, in the order of the command table.
std::span<const CommandSpec> Commands();
const CommandSpec& FindCommand(CommandId id);

// The halves of a prompt string.
std::string_view StatusPrompt(const CommandSpec& command);
std::string_view ToolTip(const CommandSpec& command);

inline constexpr CommandId kSeparator = static_cast<CommandId>(0);

struct MenuSpec {
  std::string_view title;
  std::span<const CommandId> items;  // kSeparator marks a separator
};

std::span<const MenuSpec> Menus();
std::span<const CommandId> ToolbarButtons();

// Texts of the status bar: the idle message and the indicator panes after it.
inline constexpr std::string_view kIdleMessage = "ﾚﾃﾞｨ";
inline constexpr std::array<std::string_view, 4> kIndicatorTexts = {"ｶﾅ", "CAP", "NUM", "SCRL"};

}  // namespace editor_qt
