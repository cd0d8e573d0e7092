#pragma once
// A shell view that records what the shell asked of it, the paths of the built camera
// libraries, and a scratch folder.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "reader/shell/reader_shell.h"
#include "tests/support/scratch_folder.h"

namespace reader::test {

inline std::string ReplayLibraryPath() { return std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCameraReplay.so"; }
inline std::string GstLibraryPath() { return std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCamera1.so"; }
// CAMERA_DOUBLE_DIR is joined to the file name by the preprocessor's literal pasting, so it must
// be defined as a string literal.
inline std::string DoubleLibraryPath() { return CAMERA_DOUBLE_DIR "/libCameraDouble.so"; }
inline std::string FiveFunctionLibraryPath() { return CAMERA_DOUBLE_DIR "/libCameraDoubleFive.so"; }

// Decodes and acts on nothing, for tests of the camera side.
class IgnoringHandler : public DecodeResultHandler {
 public:
  std::size_t RecordSize() const override { return 1; }
  void Classify(std::span<std::uint8_t>, reader_engine::EngineResult&, std::int32_t) override {}
  void Dispatch(std::span<std::uint8_t>) override {}
};

class RecordingView : public ShellView {
 public:
  void ShowPreview(std::span<const std::uint8_t> preview, int width, int height) override {
    std::lock_guard lock(mutex);
    // The span only borrows the pixels, so they are copied for reading after the call returns.
    lastPreview.assign(preview.begin(), preview.end());
    previewWidth = width;
    previewHeight = height;
    // Counted last, under the lock: a test that sees the new count and then takes the mutex finds
    // this preview or a later one.
    ++previews;
  }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    std::lock_guard lock(mutex);
    messages.push_back(caption + ": " + text);
  }
  void PostQuit(int exitCode) override {
    std::lock_guard lock(mutex);
    quitCodes.push_back(exitCode);
  }
  void Beep() override { ++beeps; }
  void InvalidateWindow() override { ++invalidations; }

  // Tests must hold this while reading the plain fields below if calls may still arrive.
  std::mutex mutex;
  std::vector<std::uint8_t> lastPreview;
  int previewWidth = 0;
  int previewHeight = 0;
  std::atomic<int> previews{0};
  std::vector<std::string> messages;
  std::vector<int> quitCodes;
  std::atomic<int> beeps{0};
  std::atomic<int> invalidations{0};
};

// Waits up to `limit` for `done`.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // zero limit. `done` runs without any lock, so it must take the view's mutex itself when it
  // reads guarded fields.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class ScratchFolder : public test_support::ScratchFolder {
 public:
  ScratchFolder() : test_support::ScratchFolder("reader-shell") {}
};

}  // namespace reader::test
