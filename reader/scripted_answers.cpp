/*
 * Answers prompts from a list parsed beforehand, used up in order, and writes each prompt and
 * message to the output stream in place of a dialog.
 */
#include "reader/scripted_answers.h"

namespace reader {
namespace {

std::optional<Answer> ParseAnswer(std::string_view word) {
  if (word == "ok" || word == "yes") return Answer::kOk;
  if (word == "cancel" || word == "no") return Answer::kCancel;
  return std::nullopt;
}

}  // namespace

// An empty list gives no answers rather than a failure. "ok,no" gives kOk and kCancel; "ok," gives
// just kOk, as the loop ends at the empty rest, but "ok,,no" fails on the empty word.
std::optional<std::vector<Answer>> ParseAnswers(std::string_view list) {
  std::vector<Answer> answers;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::optional<Answer> answer = ParseAnswer(list.substr(0, comma));
    if (!answer) return std::nullopt;
    answers.push_back(*answer);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return answers;
}

bool ScriptedAnswers::AskOkCancel(const std::string& text, const std::string& caption) {
  std::lock_guard lock(mutex_);
  // Once the answers run out, each further question is cancelled. The lock keeps answers and
  // printed lines in the same order across threads.
  const Answer answer = next_ < answers_.size() ? answers_[next_++] : Answer::kCancel;
  std::fprintf(out_, "prompt: %s: %s -> %s\n", caption.c_str(), text.c_str(), answer == Answer::kOk ? "ok" : "cancel");
  std::fflush(out_);
  return answer == Answer::kOk;
}

void ScriptedAnswers::Show(const std::string& text, const std::string& caption) {
  std::lock_guard lock(mutex_);
  std::fprintf(out_, "message: %s: %s\n", caption.c_str(), text.c_str());
  std::fflush(out_);
}

}  // namespace reader
