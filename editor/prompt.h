#pragma once
// Message boxes as the editor core sees them: a question with OK and Cancel, or a notice.
// The window shows them as Qt message boxes with the application title as caption; tests and
// headless runs answer from a script. Texts are UTF-8 display strings.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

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

// Answers questions from a queue (Cancel once it runs dry) and records everything it was shown.
class ScriptedPrompt final : public Prompt {
 public:
  struct Shown {
    std::string message;
    PromptIcon icon;
    bool question;
    std::string detail = {};
  };

  void QueueAnswer(bool ok) { answers_.push_back(ok); }

  bool AskOkCancel(std::string_view message, PromptIcon icon) override {
    shown_.push_back({std::string(message), icon, true});
    if (answers_.empty()) return false;
    const bool ok = answers_.front();
    answers_.pop_front();
    return ok;
  }

  void Show(std::string_view message, PromptIcon icon) override {
    shown_.push_back({std::string(message), icon, false});
  }

  void ShowWithDetail(std::string_view message, std::string_view detail, PromptIcon icon) override {
    shown_.push_back({std::string(message), icon, false, std::string(detail)});
  }

  const std::vector<Shown>& shown() const { return shown_; }
  void ClearShown() { shown_.clear(); }

 private:
  std::deque<bool> answers_;
  std::vector<Shown> shown_;
};

}  // namespace editor
