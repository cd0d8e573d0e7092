/*
 * Turns a comma-separated list into answers and hands them out one per question, printing each box
 * as one line. One mutex covers the list position and the output, so questions from several
 * threads each take their own answer.
 */
#include "reader/shell/scripted_answers.h"

#include "platform/text_codec.h"

namespace reader {
namespace {

std::optional<Answer> ParseAnswer(std::string_view word) {
  if (word == "ok" || word == "yes") return Answer::kOk;
  if (word == "cancel" || word == "no") return Answer::kCancel;
  return std::nullopt;
}

// One printed line per box: line breaks inside a text are written as "\n".
std::string OneLine(std::u16string_view text) {
  std::string line;
  for (const char c : platform::Utf16ToUtf8(text)) {
    if (c == '\n') {
      line += "\\n";
    } else if (c != '\r') {
      line += c;
    }
  }
  return line;
}

}  // namespace

std::optional<std::vector<Answer>> ParseAnswers(std::string_view list) {
  std::vector<Answer> answers;
  // An empty list gives no answers. "ok,,cancel" is refused for its empty middle item, while "ok,"
  // passes because nothing is left after the comma.
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::optional<Answer> answer = ParseAnswer(list.substr(0, comma));
    if (!answer) return std::nullopt;
    answers.push_back(*answer);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return answers;
}

bool ScriptedAnswers::AskOkCancel(std::u16string_view text, std::u16string_view caption) {
  std::lock_guard lock(mutex_);
  // The position stops at the end of the list, so later questions keep getting the cancel.
  const Answer answer = next_ < answers_.size() ? answers_[next_++] : Answer::kCancel;
  std::fprintf(out_, "prompt: %s: %s -> %s\n", OneLine(caption).c_str(), OneLine(text).c_str(),
               answer == Answer::kOk ? "ok" : "cancel");
  std::fflush(out_);
  return answer == Answer::kOk;
}

void ScriptedAnswers::Show(std::u16string_view text, std::u16string_view caption, PromptIcon /*icon*/) {
  std::lock_guard lock(mutex_);
  std::fprintf(out_, "message: %s: %s\n", OneLine(caption).c_str(), OneLine(text).c_str());
  std::fflush(out_);
}

}  // namespace reader
