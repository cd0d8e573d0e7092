// `glyph encode` image kinds against independent readers: zbarimg for the files, rsvg-convert to
// render the SVG. The bmp and jpeg files must be exactly what the editor's Save writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/bmp_writer.h"
#include "editor/jpeg_writer.h"
#include "editor_test_support.h"
#include "platform/text_codec.h"
#include "support/run_program.h"
#include "support/scripted_prompt.h"
#include "symbol/symbol_encoder.h"

namespace {

// The build passes in its own output folder, so the tests run the program just built and not an
// installed one.
const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";
// ASCII and kanji together: the program takes UTF-8, the symbol holds Shift_JIS, and the reader
// has to give the same UTF-8 back.
const std::string kText = "Hello 世界 QR";

// Runs the program and returns its exit status, or -1; standard output is kept in `output` when given.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr) {
  const test_support::ProgramResult result = test_support::RunProgram(argv);
  if (output != nullptr) *output = result.out;
  return result.exitStatus;
}

// command is built into the shell and not a program of its own, hence the call through sh.
bool OnPath(const std::string& program) { return RunProgram({"sh", "-c", "command -v " + program}) == 0; }

std::string ZbarText(const std::string& image) {
  std::string text;
  // A reader that finds no symbol gives an empty text, which can never equal kText, so the
  // comparison in the test fails.
  if (RunProgram({"zbarimg", "-q", "--raw", image}, &text) != 0) return {};
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

editor::SymbolBitmap EditorBitmap(const std::string& utf8) {
  symbol::CSymbolEncoder encoder;
  // Level M and an automatic version have to match what the program uses by default, because the
  // tests pass neither option. A text without a Shift_JIS form makes value() throw.
  const int version = encoder.Encode(symbol::kLevelM, 0, true, platform::Utf8ToCp932(utf8).text.value());
  return editor::SymbolBitmap::FromModules(encoder.modules(), version);
}

class EncodeImageCliTest : public ::testing::Test {
 protected:
  // A skip during setup keeps the test body from running, so a machine without the tools reports
  // skipped tests and not failed ones.
  void SetUp() override {
    if (!std::filesystem::exists(kGlyph)) GTEST_SKIP() << "glyph not built";
    if (!OnPath("zbarimg")) GTEST_SKIP() << "zbarimg not installed";
  }
  editor_test::ScratchFolder folder_;
};

TEST_F(EncodeImageCliTest, BmpAndJpegAreTheEditorsFilesAndDecode) {
  editor::ScriptedPrompt prompt;
  const editor::SymbolBitmap bitmap = EditorBitmap(kText);
  // The JPEG bytes are taken from a file the editor writes, so it has to exist before the cases
  // below read it back.
  ASSERT_TRUE(editor::WriteJpegFile(folder_.File("editor.jpg"), bitmap, 4, prompt));
  struct Case {
    const char* kind;
    std::vector<std::uint8_t> editorBytes;
  };
  for (const Case& c : {Case{"bmp", editor::BmpFileBytes(bitmap, 4)},
                        Case{"jpeg", editor_test::ReadBytes(folder_.File("editor.jpg"))}}) {
    const std::string path = folder_.File(std::string("cli.") + c.kind);
    ASSERT_EQ(RunProgram({kGlyph, "encode", "-t", c.kind, "-s", "4", "-o", path, kText}), 0) << c.kind;
    // Equal bytes show that the program and the editor agree; the reader then shows that the
    // picture is a valid symbol, which two equal files alone would not.
    EXPECT_EQ(editor_test::ReadBytes(path), c.editorBytes) << c.kind;
    EXPECT_EQ(ZbarText(path), kText) << c.kind;
  }
}

TEST_F(EncodeImageCliTest, PngAndSvgDecode) {
  const std::string png = folder_.File("cli.png");
  ASSERT_EQ(RunProgram({kGlyph, "encode", "-t", "png", "-s", "2", "-o", png, kText}), 0);
  EXPECT_EQ(ZbarText(png), kText);

  // The PNG has been checked by now, so only the SVG half is lost, though the whole test is
  // reported as skipped.
  if (!OnPath("rsvg-convert")) GTEST_SKIP() << "rsvg-convert not installed";
  const std::string svg = folder_.File("cli.svg");
  const std::string rendered = folder_.File("svg.png");
  std::string svgDocument;
  ASSERT_EQ(RunProgram({kGlyph, "encode", "-t", "svg", "-s", "3", kText}, &svgDocument), 0);  // to standard output
  // The unnamed stream closes at the end of this statement, so the file is complete when
  // rsvg-convert opens it.
  std::ofstream(svg, std::ios::binary) << svgDocument;
  ASSERT_EQ(RunProgram({"rsvg-convert", "-o", rendered, svg}), 0);
  EXPECT_EQ(ZbarText(rendered), kText);
}

// Exit status 2 means the command line was refused, and 1 that the file could not be written.
TEST_F(EncodeImageCliTest, FileKindsNeedAnOutputFileAndAGoodModuleSize) {
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "jpeg", kText}), 2);
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "png", kText}), 2);
  // 21 and 0 lie just outside the module sizes 1 to 20.
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "bmp", "-s", "21", "-o", folder_.File("x.bmp"), kText}), 2);
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "bmp", "-s", "0", "-o", folder_.File("x.bmp"), kText}), 2);
  EXPECT_EQ(RunProgram({kGlyph, "encode", "-t", "bmp", "-o", folder_.File("missing/x.bmp"), kText}), 1);
  // Both refused sizes named this file, so it would be here if either run had begun to write.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("x.bmp")));
}

}  // namespace
