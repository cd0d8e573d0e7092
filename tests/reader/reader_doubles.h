#pragma once
// Recording doubles of the reader core's platform interfaces and action seams.

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "reader/core/action_context.h"
#include "reader/core/content_actions.h"
#include "reader/core/platform_interfaces.h"
#include "reader/core/result_record.h"
#include "reader/core/web_dialogs.h"

namespace reader::test {

// A cleared record of `type` with its text (and phone) fields set.
inline ResultRecord Record(std::int32_t type, std::u16string_view text, std::u16string_view phone = {}) {
  ResultRecord record;
  // The builder fills only three fields, so the rest must read as zero. A bytewise clear is valid
  // only while ResultRecord stays trivially copyable; a std::string member would break it.
  std::memset(&record, 0, sizeof record);
  record.type = type;
  CopyField(record.text, text);
  CopyField(record.phone, phone);
  return record;
}

// Answers questions from a queue (Cancel once it runs dry) and records every box.
class ScriptedPrompt final : public Prompt {
 public:
  struct Box {
    std::u16string text;
    std::u16string caption;
    // True for AskOkCancel and false for Show, so one list keeps both kinds in the order they
    // appeared.
    bool question;
    PromptIcon icon;
  };
  void QueueAnswer(bool ok) { answers_.push_back(ok); }
  bool AskOkCancel(std::u16string_view text, std::u16string_view caption) override {
    // Recorded before the queue is consulted, so a question that finds no answer still shows up in
    // boxes.
    boxes.push_back({std::u16string(text), std::u16string(caption), true, PromptIcon::kNone});
    // Popping an empty deque is undefined. With one queued true, two questions answer true and
    // then false.
    if (answers_.empty()) return false;
    const bool ok = answers_.front();
    answers_.pop_front();
    return ok;
  }
  void Show(std::u16string_view text, std::u16string_view caption, PromptIcon icon) override {
    boxes.push_back({std::u16string(text), std::u16string(caption), false, icon});
  }
  std::vector<Box> boxes;

 private:
  std::deque<bool> answers_;
};

class RecordingLauncher final : public Launcher {
 public:
  bool Open(std::string_view target) override {
    opened.emplace_back(target);
    return true;
  }
  bool Browse(std::string_view url) override {
    browsed.emplace_back(url);
    return true;
  }
  bool Run(const std::vector<std::string>& argv) override {
    ran.push_back(argv);
    return true;
  }
  std::vector<std::string> opened;
  std::vector<std::string> browsed;
  std::vector<std::vector<std::string>> ran;
};

class RecordingSound final : public SoundPlayer {
 public:
  void PlaySync(const std::filesystem::path& file) override { played.push_back(file); }
  std::vector<std::filesystem::path> played;
};

class RecordingWindow final : public MainWindow {
 public:
  void PostClose() override { ++closeRequests; }
  int closeRequests = 0;
};

// Dialogs that answer as scripted and record what they were shown.
class ScriptedWebDialogs final : public WebDialogs {
 public:
  UrlDialogCommand RunUrlResultDialog(std::u16string_view url) override {
    shownUrls.emplace_back(url);
    return urlCommand;
  }
  bool RunFavouriteDialog(std::u16string& name, std::u16string& url) override {
    // Both strings are in-out, so the pair is stored before any edit and shows what the caller
    // proposed. On cancel both stay untouched.
    favouriteShown.push_back({name, url});
    if (!favouriteOk) return false;
    if (editedName) name = *editedName;
    return true;
  }
  UrlDialogCommand urlCommand = UrlDialogCommand::kCancel;
  bool favouriteOk = true;
  // Unset keeps the proposed name; an engaged but empty string replaces it with an empty one.
  std::optional<std::u16string> editedName;
  std::vector<std::u16string> shownUrls;
  std::vector<std::pair<std::u16string, std::u16string>> favouriteShown;
};

// Records which action ran; parsing and sending answer as configured.
class RecordingContentActions final : public ContentActions {
 public:
  void PlaceCall(const ActionContext&, std::u16string_view number) override { calls.emplace_back(number); }
  bool ParseSms(std::u16string_view, WorkBuffers& buffers) override {
    if (!smsParses) return false;
    CopyField(buffers.w1, u"0912");
    CopyField(buffers.w2, u"hello");
    return true;
  }
  SmsResult SendSms(std::u16string_view number, std::u16string_view message) override {
    sent.push_back(std::u16string(number) + u"|" + std::u16string(message));
    return sendResult == 0 ? kSmsDelivered : kSmsNotSent;
  }
  bool BuildMailtoUrl(std::int32_t, std::u16string_view, WorkBuffers& buffers) override {
    if (!mailBuilds) return false;
    CopyField(buffers.w1, u"mailto:a@b.test");
    return true;
  }
  void OpenVcard(const ActionContext&, const ResultRecord& record, WorkBuffers&) override {
    vcards.emplace_back(FieldText(record.text));
  }
  bool AddContact(const ActionContext&, const ResultRecord& record) override {
    contacts.emplace_back(FieldText(record.text));
    return contactSaves;
  }
  void SkypeCall(const ActionContext&, std::u16string_view callee) override { skypeCalls.emplace_back(callee); }
  bool CollectPart(const ActionContext&, const ResultRecord&, WorkBuffers&) override {
    ++partsCollected;
    return true;
  }
  void AbandonSeries() override { ++abandoned; }

  bool smsParses = true;
  int sendResult = 0;  // the sender's result: 0 sent, anything else a failed send
  bool mailBuilds = true;
  bool contactSaves = true;
  std::vector<std::u16string> calls, sent, vcards, contacts, skypeCalls;
  int partsCollected = 0;
  int abandoned = 0;
};

// The doubles an action reaches through its context, wired into it: the built-in texts, the main
// window, the prompt and the launcher. Fixtures derive from it and add what else they need.
struct ActionDoubles {
  ActionDoubles() {
    context.resources = &resources;
    context.mainWindow = &window;
    context.prompt = &prompt;
    context.launcher = &launcher;
  }
  // The context holds addresses of this object's members, so a copy would go on pointing into its
  // source. Deleting the copies also rules out implicit moves.
  ActionDoubles(const ActionDoubles&) = delete;
  ActionDoubles& operator=(const ActionDoubles&) = delete;

  ResourceModule resources = ResourceModule::BuiltIn();
  RecordingWindow window;
  ScriptedPrompt prompt;
  RecordingLauncher launcher;
  ActionContext context;
};

}  // namespace reader::test
