#pragma once
// The editor's message boxes on screen: Qt message boxes with the application title as caption,
// over the active window.

#include "editor/prompt.h"

namespace editor_qt {

class MessageBoxPrompt final : public editor::Prompt {
 public:
  bool AskOkCancel(std::string_view message, editor::PromptIcon icon) override;
  void Show(std::string_view message, editor::PromptIcon icon) override;
  void ShowWithDetail(std::string_view message, std::string_view detail, editor::PromptIcon icon) override;
};

}  // namespace editor_qt
