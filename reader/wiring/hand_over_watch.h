#pragma once
// The hand-overs of one dispatch. The programs an action starts are watched, and the close
// request the action posts (it hands over to another program, which ends the reader) is held
// until the dispatch has ended: when a program could not be started or failed at once, the
// reader stays open and says what failed, instead of closing as if it had worked.

#include <cstdint>
#include <mutex>
#include <vector>

#include "reader/core/action_context.h"
#include "reader/platform/spawn_launcher.h"

namespace reader {

class HandOverWatch {
 public:
  // From the launcher, on the thread that starts the program.
  void Record(const LaunchFailure& failure);

  // Around DispatchResult: `context.mainWindow` is replaced by one that holds the close request.
  void BeginDispatch(ActionContext& context);
  // Each failure since BeginDispatch is told through the context's prompt; the held close goes
  // to `window` only when nothing failed.
  void EndDispatch(const ActionContext& context, MainWindow& window);

  // Hand-overs that failed in this run.
  std::uint64_t failures() const;

 private:
  class HeldClose final : public MainWindow {
   public:
    void PostClose() override { requested = true; }
    bool requested = false;
  };

  mutable std::mutex mutex_;
  std::vector<LaunchFailure> pending_;
  std::uint64_t failures_ = 0;
  HeldClose held_;
};

}  // namespace reader
