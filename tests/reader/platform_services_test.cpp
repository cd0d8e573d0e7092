// The real platform services behind the core's interfaces: programs started without a shell
// (xdg-open for real under Xvfb) and the found sound played through GStreamer.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "reader/core/shell_open.h"
#include "reader/core/update_command.h"
#include "reader/platform/gst_sound_player.h"
#include "reader/platform/spawn_launcher.h"
#include "reader_doubles.h"
#include "recording_program.h"

// Runs the launcher against real child processes and the sound player against a real file. The
// launcher tests let it start a small script that writes its arguments to a record file, then poll
// for that file, because the child finishes at a time the test cannot know. One argument per line
// in the record makes any wrong splitting visible. The environment belongs to the whole test
// process and started programs read it, so variables are set before the call that depends on them.
extern char** environ;

namespace reader {
namespace {

namespace fs = std::filesystem;

// The process id keeps concurrent runs apart. Clearing the folder matters when an id comes round
// again: a record left from an earlier run would satisfy WaitForFile at once.
fs::path Folder(const std::string& name) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("services-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

fs::path FakeBrowser(const fs::path& folder, const fs::path& record) {
  return test::RecordingProgram(folder, "fake-browser", record);
}

using test::WaitForFile;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An unset PATH becomes an empty view, so the loop is skipped and the program counts as absent.
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::string_view dir = rest.substr(0, rest.find(':'));
    if (::access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) return true;
    // The last entry has no colon after it: with "/bin" left, dir.size() + 1 is 5 but only 4
    // characters remain, and remove_prefix beyond the end is undefined.
    rest.remove_prefix(std::min(rest.size(), dir.size() + 1));
  }
  return false;
}

TEST(SpawnLauncherTest, BrowserGetsTheUrlAsOneArgumentWithoutAShell) {
  const fs::path folder = Folder("browser");
  const fs::path record = folder / "args";
  SpawnLauncher launcher({{"xdg-open"}, {FakeBrowser(folder, record).string(), "--new-tab", "%s"}});
  // A space, a semicolon, a command substitution and both kinds of quote: a shell would split this
  // text and run the touch, leaving the "pwned" file behind.
  const std::string url = "http://e.test/a b;$(touch " + (folder / "pwned").string() + ")'\"";
  EXPECT_TRUE(launcher.Browse(url));
  // Waiting comes first, so the check for "pwned" is made after the browser script has run.
  EXPECT_EQ(WaitForFile(record), "--new-tab\n" + url + "\n");
  EXPECT_FALSE(fs::exists(folder / "pwned"));
  EXPECT_FALSE(launcher.Run({"/nonexistent/program"}));
}

TEST(SpawnLauncherTest, BrowserCommandComesFromTheEnvironment) {
  ::setenv("BROWSER", "firefox --private-window %s:chromium", 1);
  ::setenv("TAGSPRITE_OPENER", "gio open", 1);
  const LaunchCommands commands = LaunchCommandsFromEnvironment();
  ::unsetenv("BROWSER");
  ::unsetenv("TAGSPRITE_OPENER");
  // Only the first of the colon-separated browsers is kept, split at its spaces, with %s left as
  // an argument of its own for the URL.
  EXPECT_EQ(commands.browser, (std::vector<std::string>{"firefox", "--private-window", "%s"}));
  EXPECT_EQ(commands.opener, (std::vector<std::string>{"gio", "open"}));
  EXPECT_EQ(LaunchCommandsFromEnvironment().opener, std::vector<std::string>{"xdg-open"});
}

// xdg-open itself, on an X display of our own, handing the update page to the user's browser.
TEST(SpawnLauncherTest, UpdatePageOpensThroughXdgOpenUnderXvfb) {
  if (!OnPath("Xvfb") || !OnPath("xdg-open")) GTEST_SKIP() << "needs Xvfb and xdg-open";
  const fs::path folder = Folder("xvfb");
  // Gives a display from 90 to 139; process id 1234, for example, gives 90 + 34 = 124.
  const int display = 90 + static_cast<int>(::getpid() % 50);
  const std::string name = ":" + std::to_string(display);
  const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
  // A socket that already exists would also end the wait below before our own server is ready.
  if (fs::exists(socket)) GTEST_SKIP() << "display " << name << " is taken";
  std::vector<std::string> xvfb{"Xvfb", name, "-nolisten", "tcp", "-screen", "0", "320x240x24"};
  std::vector<char*> argv;
  // argv points into the strings of xvfb, so that vector must stay unchanged until the spawn call
  // has returned.
  for (std::string& arg : xvfb) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t server = 0;
  // A failed spawn leaves the test here, before the guard exists. The guard therefore does not get
  // process id 0, which kill would take to mean the whole process group.
  ASSERT_EQ(::posix_spawnp(&server, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  // Our display server ends with the test, whichever way the test ends.
  struct StopServer {
    pid_t pid;
    ~StopServer() {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  } stopServer{server};
  // The server creates its socket when it starts listening; 100 rounds of 50 ms allow it five
  // seconds.
  for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(socket));

  const fs::path record = folder / "args";
  ::setenv("DISPLAY", name.c_str(), 1);
  ::setenv("BROWSER", FakeBrowser(folder, record).c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  ::unsetenv("XDG_CURRENT_DESKTOP");
  ::unsetenv("DESKTOP_SESSION");
  // The browser command can stay empty because the update page goes to the opener. With private
  // config and data folders and no desktop name, xdg-open has BROWSER to fall back on.
  SpawnLauncher launcher({{"xdg-open"}, {}});
  test::RecordingWindow window;
  ActionContext context;
  context.launcher = &launcher;
  context.mainWindow = &window;
  RunUpdateCommand(context, "update.example.test");
  const std::string opened = WaitForFile(record);
  ::unsetenv("BROWSER");
  ::unsetenv("DISPLAY");
  EXPECT_EQ(opened, "http://update.example.test/?version=1096\n");
  EXPECT_EQ(window.closeRequests, 1);
}

TEST(GstSoundPlayerTest, PlaysTheShippedSoundAndSkipsAMissingOne) {
  GstSoundPlayer player;
  const fs::path sound = fs::path(TAGSPRITE_DATA_DIR) / "find.wav";
  ASSERT_TRUE(fs::exists(sound));
  const auto start = std::chrono::steady_clock::now();
  player.PlaySync(sound);
  player.PlaySync(sound.parent_path() / "missing.wav");
  // One limit covers both calls, so a missing file must return promptly and not wait for an end of
  // playback that cannot come.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
}

}  // namespace
}  // namespace reader
