#pragma once
// The editor's message boxes in tests: questions answered from a script, everything shown kept.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "editor/prompt.h"

namespace editor {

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
