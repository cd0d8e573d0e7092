#pragma once
// Opens a web address in the user's browser. The window holds an opener; tests record instead.

#include <string>
#include <string_view>
#include <vector>

namespace editor_qt {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the opener could be started.
  virtual bool Open(std::string_view url) = 0;
};

// Starts the desktop's opener (xdg-open) with the address as its one argument, straight from an
// argument vector: no shell ever sees the address.
class PlatformOpener final : public UrlOpener {
 public:
  explicit PlatformOpener(std::string command = "xdg-open") : command_(std::move(command)) {}
  bool Open(std::string_view url) override;

 private:
  std::string command_;
};

class RecordingOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override {
    opened_.emplace_back(url);
    return true;
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace editor_qt
