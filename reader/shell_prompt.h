#pragma once
// The questions and messages of the reader, as the decode thread asks them: an OK/Cancel
// question and a message with an OK button. The window answers them on its own thread, a
// headless run from its list of answers. Texts are UTF-8.

#include <string>

namespace reader {

class ShellPrompt {
 public:
  virtual ~ShellPrompt() = default;
  virtual bool AskOkCancel(const std::string& text, const std::string& caption) = 0;
  virtual void Show(const std::string& text, const std::string& caption) = 0;
};

}  // namespace reader
