#pragma once
// Message boxes as the editor core sees them: a question with OK and Cancel, or a notice.
// The window shows them as Qt message boxes with the application title as caption, the command
// line on its standard error; tests answer from a script. Texts are UTF-8 display strings.

#include <string_view>

namespace editor {

enum class PromptIcon { kInformation, kQuestion, kExclamation, kStop };

class Prompt {
 public:
  virtual ~Prompt() = default;

  // True when the user chose OK.
  virtual bool AskOkCancel(std::string_view message, PromptIcon icon) = 0;
  virtual void Show(std::string_view message, PromptIcon icon) = 0;

  // A notice with details for whoever wants them (such as the file and the system's reason
  // behind a failed save); where there is no place for details the message alone is shown.
  virtual void ShowWithDetail(std::string_view message, std::string_view /*detail*/, PromptIcon icon) {
    Show(message, icon);
  }
};

}  // namespace editor
