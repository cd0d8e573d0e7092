// The reader program's wiring: the action context built from the services and the view's seams,
// the decode thread's handler over a real decoded frame, and the clean-up at the end of a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "reader/wiring/dry_run_services.h"
#include "reader/wiring/reader_services.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "shell_test_support.h"
#include "tests/reader/reader_doubles.h"
#include "tests/reader_engine/frame_generator.h"

namespace reader::test {
namespace {

// Builds the services over recording doubles and a scratch folder, afresh for each test. The
// services own the launcher and the sound, while the fixture keeps plain pointers to read what
// they recorded.
class ReaderServicesTest : public testing::Test {
 protected:
  // XDG_RUNTIME_DIR has to point at the scratch folder before PrepareTempFolder runs, because the
  // tests expect the temp folder at "tagsprite" beneath it.
  void SetUp() override {
    ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    auto launcher = std::make_unique<RecordingLauncher>();
    auto sound = std::make_unique<RecordingSound>();
    // The raw pointers are taken before the moves below. Afterwards the local unique_ptrs are
    // empty and `get()` would give null.
    launcher_ = launcher.get();
    sound_ = sound.get();
    ReaderPaths paths;
    paths.dataFolder = "/data";
    paths.favouritesFolder = folder_.path() / "Favorites";
    services_ = std::make_unique<ReaderServices>(std::move(launcher), std::move(sound),
                                                 std::make_unique<DryRunSmsSender>(stdout), ContentActionSettings{},
                                                 paths, ResourceModule::BuiltIn());
    // A fatal failure in SetUp keeps the test body from running, so no test works without its temp
    // folder.
    ASSERT_TRUE(services_->PrepareTempFolder());
  }
  void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

  // Members are destroyed in reverse order, so the folder, declared first, outlives the services
  // that use paths inside it.
  ScratchFolder folder_;
  // Not owned: this and `sound_` point into objects handed to `services_`, so they must not be
  // used once it is reset.
  RecordingLauncher* launcher_ = nullptr;
  RecordingSound* sound_ = nullptr;
  std::unique_ptr<ReaderServices> services_;
  ScriptedPrompt prompt_;
  RecordingWindow window_;
  ScriptedWebDialogs dialogs_;
};

TEST_F(ReaderServicesTest, TheContextCarriesTheServicesTheFoldersAndTheViewsSeams) {
  const ActionContext context = services_->Context(DispatchSeams{prompt_, window_, &dialogs_});
  EXPECT_EQ(context.resources, &services_->resources());
  EXPECT_EQ(context.prompt, &prompt_);
  EXPECT_EQ(context.mainWindow, &window_);
  EXPECT_EQ(context.webDialogs, &dialogs_);
  EXPECT_EQ(context.sound, sound_);
  EXPECT_NE(context.contentActions, nullptr);  // messaging, contacts and structured append
  EXPECT_EQ(context.dialogStyle, 1);
  EXPECT_EQ(context.paths.dataFolder, "/data");
  EXPECT_EQ(context.paths.tempFolder, folder_.path() / "tagsprite");
  EXPECT_EQ(context.paths.favouritesFolder, folder_.path() / "Favorites");
  ASSERT_NE(context.launcher, nullptr);
  // The launcher is checked by its effect and not by its address: a call through the context has
  // to arrive at the recording launcher.
  context.launcher->Browse("http://example.org/");
  EXPECT_EQ(launcher_->browsed, std::vector<std::string>{"http://example.org/"});
}

TEST_F(ReaderServicesTest, TheHandlerClassifiesADecodedFrameAndDispatchesIt) {
  const std::unique_ptr<DecodeResultHandler> handler =
      services_->MakeHandler(DispatchSeams{prompt_, window_, &dialogs_});
  // The record is handled as raw bytes, so its size must agree with ResultRecord before a buffer
  // is made from it.
  ASSERT_EQ(handler->RecordSize(), sizeof(ResultRecord));
  const auto symbol = test_frames::EncodeSymbol("http://example.org/shop", 3, symbol::kLevelL);
  ASSERT_TRUE(symbol);
  const std::vector<std::uint8_t> frame = test_frames::RenderFrame(*symbol, {});
  // The work area is sized for the same 160 by 120 that is passed to the decode call below.
  std::vector<std::uint8_t> work(static_cast<std::size_t>(reader_engine::EngineWorkSize(160, 120)));
  auto record = std::make_unique<std::uint8_t[]>(handler->RecordSize());
  const std::span<std::uint8_t> bytes(record.get(), handler->RecordSize());
  // The callback has no captures, so the handler and the record's bytes reach it through the
  // `void*` target. `call` must therefore stay alive until the decode returns.
  struct Call {
    DecodeResultHandler* handler;
    std::span<std::uint8_t> record;
  } call{handler.get(), bytes};
  const reader_engine::ResultClassifier classifier{
      [](void* target, reader_engine::EngineResult& result, std::int32_t hint) {
        auto* c = static_cast<Call*>(target);
        c->handler->Classify(c->record, result, hint);
      },
      &call};
  // One decoded symbol is required here, since Dispatch reads the record that Classify filled
  // during this call.
  ASSERT_EQ(reader_engine::EngineDecodeFrame(frame, work, 160, 120, 24, classifier), 1);

  // The answer is queued first because the prompt is put up inside Dispatch. Answering yes leads
  // to the one browse and the one close request checked below.
  prompt_.QueueAnswer(true);
  handler->Dispatch(bytes);
  ASSERT_EQ(sound_->played.size(), 1u);
  EXPECT_EQ(sound_->played[0], std::filesystem::path("/data/find.wav"));
  ASSERT_EQ(prompt_.boxes.size(), 1u);
  EXPECT_EQ(prompt_.boxes[0].text, u"http://example.org/shop");
  EXPECT_EQ(prompt_.boxes[0].caption, u"確定要連上網際網路?");
  EXPECT_EQ(launcher_->browsed, std::vector<std::string>{"http://example.org/shop"});
  EXPECT_EQ(window_.closeRequests, 1);
}

TEST_F(ReaderServicesTest, TheEndOfARunDeletesTheContactFileUnlessItWasHandedOver) {
  const std::filesystem::path temp = folder_.path() / "tagsprite";
  const std::filesystem::path contact = temp / "tmp.vcf";
  // The unnamed stream closes at the end of the statement, so the file is complete on disk before
  // DestroyFiles looks for it.
  std::ofstream(contact) << "BEGIN:VCARD";
  std::ofstream(temp / "page.wml") << "<wml/>";
  // First round, with nothing opened: the contact file goes, but the page beside it stays, so this
  // is no sweep of the whole folder.
  services_->DestroyFiles();
  EXPECT_FALSE(std::filesystem::exists(contact));
  EXPECT_TRUE(std::filesystem::exists(temp / "page.wml"));

  std::ofstream(contact) << "BEGIN:VCARD";
  // The context is a temporary, gone after this statement. The handover still has to count in
  // DestroyFiles, so it must be remembered outside the context.
  services_->Context(DispatchSeams{prompt_, window_}).launcher->Open(contact.string());
  services_->DestroyFiles();
  EXPECT_TRUE(std::filesystem::exists(contact)) << "the opener may still be reading it";
}

TEST_F(ReaderServicesTest, TheOnlineUpdateOpensTheUpdatePageAndClosesTheWindow) {
  ::setenv("TAGSPRITE_UPDATE_HOST", "update.test", 1);
  services_->RunOnlineUpdate(window_);
  ::unsetenv("TAGSPRITE_UPDATE_HOST");
  EXPECT_EQ(launcher_->browsed, std::vector<std::string>{"http://update.test/?version=1096"});
  EXPECT_EQ(window_.closeRequests, 1);
}

}  // namespace
}  // namespace reader::test
