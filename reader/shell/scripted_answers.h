#pragma once
// The answers of a headless run to the reader's questions, in the order they are asked:
// "--answers ok,cancel,ok". When the list runs out, every further question is cancelled.
// Each question and its answer are printed, so a run shows what it was asked.

#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/core/platform_interfaces.h"

namespace reader {

enum class Answer { kOk, kCancel };

// Nothing when an item is neither "ok"/"yes" nor "cancel"/"no".
std::optional<std::vector<Answer>> ParseAnswers(std::string_view list);

class ScriptedAnswers : public Prompt {
 public:
  ScriptedAnswers(std::vector<Answer> answers, std::FILE* out) : answers_(std::move(answers)), out_(out) {}

  // The next answer to an OK/Cancel question (true = OK); prints "prompt: CAPTION: TEXT -> ok".
  bool AskOkCancel(std::u16string_view text, std::u16string_view caption) override;
  // A message with only an OK button; prints "message: CAPTION: TEXT", consumes no answer.
  void Show(std::u16string_view text, std::u16string_view caption, PromptIcon icon) override;

 private:
  std::mutex mutex_;
  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  std::FILE* out_;
};

}  // namespace reader
