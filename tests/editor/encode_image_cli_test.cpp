// `glyph encode` image kinds against independent readers: zbarimg for the files, rsvg-convert to
// render the SVG. The bmp and jpeg files must be exactly what the editor's Save writes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "editor/bmp_writer.h"
#include "editor/jpeg_writer.h"
#include "editor_test_support.h"
#include "platform/text_codec.h"
#include "symbol/symbol_encoder.h"

extern char** environ;

namespace {

const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";
const std::string kText = "Hello 世界 QR";

// Runs the program with stdout into `output` (or /dev/null); its exit status, or -1.
int RunProgram(std::vector<std::string> argv, const std::string& output = "/dev/null") {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool OnPath(const std::string& program) { return RunProgram({"sh", "-c", "command -v " + program}) == 0; }

std::string ZbarText(const editor_test::ScratchFolder& folder, const std::string& image) {
  const std::string out = folder.File("zbar.txt");
  if (RunProgram({"zbarimg", "-q", "--raw", image}, out) != 0) return {};
  const std::vector<std::uint8_t> bytes = editor_test::ReadBytes(out);
  std::string text(bytes.begin(), bytes.end());
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

editor::SymbolBitmap EditorBitmap(const std::string& utf8) {
  symbol::CSymbolEncoder encoder;
  const int version = encoder.Encode(symbol::kLevelM, 0, true, platform::Utf8ToCp932(utf8).text.value());
  return editor::SymbolBitmap::FromModules(encoder.modules(), version);
}

class EncodeImageCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kGlyph)) GTEST_SKIP() << "glyph not built";
    if (!OnPath("zbarimg")) GTEST_SKIP() << "zbarimg not installed";
  }
  editor_test::ScratchFolder folder_;
};

TEST_F(EncodeImageCliTest, BmpAndJpegAreTheEditorsFilesAndDecode) {
  editor::ScriptedPrompt prompt;
  const editor::SymbolBitmap bitmap = EditorBitmap(kText);
  ASSERT_TRUE(editor::WriteJpegFile(folder_.File("editor.jpg"), bitmap, 4, prompt));
  struct Case {
    const char* kind;
    std::vector<std::uint8_t> editorBytes;
  };
  for (const Case& c : {Case{"bmp", editor::BmpFileBytes(bitmap, 4)},
                        Case{"jpeg", editor_test::ReadBytes(folder_.File("editor.jpg"))}}) {
    const std::string path = folder_.File(std::string("cli.") + c.kind);
    ASSERT_EQ(RunProgram({kGlyph, "encode", "-t", c.kind, "-s", "4", "-o", path, kText}), 0) << c.kind;
    EXPECT_EQ(editor_test::ReadBytes(path), c.editorBytes) << c.kind;
    EXPECT_EQ(ZbarText(folder_, path), kText) << c.kind;
  }
}

TEST_F(EncodeImageCliTest, PngAndSvgDecode) {
  const std::string png = folder_.File("cli.png");
  ASSERT_EQ(RunProgram({kGlyph, "encode", "-t", "png", "-s", "2", "-o", png, kText}), 0);
  EXPECT_EQ(ZbarText(folder_, png), kText);

  if (!OnPath("rsvg-convert")) GTEST_SKIP() << "rsvg-convert not installed";
  const std::string svg = folder_.File("cli.svg");
  const std::string rendered = folder_.File("svg.png");
  ASSERT_EQ(RunProgram({kGlyph, "encode", "-t", "svg", "-s", "3", kText}, svg), 0);  // to standard output
  ASSERT_EQ(RunProgram({"rsvg-convert", "-o", rendered, svg}), 0);
  EXPECT_EQ(ZbarText(folder_, rendered), kText);
}

TEST_F(EncodeImageCliTest, FileKindsNeedAnOutputFileAndAGoodModuleSize) {
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "jpeg", kText}), 2);
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "png", kText}), 2);
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "bmp", "-s", "21", "-o", folder_.File("x.bmp"), kText}), 2);
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "bmp", "-s", "0", "-o", folder_.File("x.bmp"), kText}), 2);
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "bmp", "-o", folder_.File("missing/x.bmp"), kText}), 1);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("x.bmp")));
}

}  // namespace
