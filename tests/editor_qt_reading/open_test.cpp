// The Open command: symbol files of every form in both formats, the question before unsaved
// edits are lost, and the messages of files that cannot be read.

#include <QFile>

#include <filesystem>

#include "form_cases.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

using editor::PromptIcon;

// Each parameter pairs one form with one file extension, so every form is read from both formats.
class OpenTest : public ReadingTest, public testing::WithParamInterface<std::tuple<FormCase, const char*>> {};

TEST_P(OpenTest, FillsTheTabOfTheContentAndRecordsTheFile) {
  const auto& [form, extension] = GetParam();
  const std::string name = std::string("symbol.") + extension;
  const std::string path = WriteSymbolFile(name.c_str(), form.content);
  // Starts on the tab after the expected one, with the last wrapping round to the first, so the
  // reading must switch tabs itself.
  input().SetActiveTab((form.tab + 1) % editor::kTabCount);

  Open(path);

  // Recorded while the file was being chosen: the window has to be busy by then and free again
  // once Open returns.
  EXPECT_TRUE(busyWhileChoosing_);
  EXPECT_FALSE(frame_->IsBusy());
  EXPECT_EQ(Messages(), std::vector<std::string>());
  // An ASSERT, since the field checks below mean little on the wrong tab.
  ASSERT_EQ(input().ActiveTab(), form.tab);
  for (const auto& [field, text] : form.fields) EXPECT_EQ(Field(field), text) << editor::kFieldNames[field];
  // The carrier choice applies to every form except plain text, so the list is greyed out there.
  EXPECT_EQ(parameters().CarrierList()->isEnabled(), form.tab != editor::kTabText);
  EXPECT_EQ(state().tabFile(form.tab).path, path);
  EXPECT_EQ(state().tabFile(form.tab).name, name);
  EXPECT_EQ(state().tabFile(form.tab).extension, extension);
  EXPECT_FALSE(state().IsTabModified(form.tab));
  EXPECT_EQ(state().symbolState(), editor::kSymbolShown);
  EXPECT_EQ(frame_->windowTitle(), QString::fromStdString(name) + QStringLiteral(" - Varnel Glyphwright"));
}

INSTANTIATE_TEST_SUITE_P(EveryForm, OpenTest,
                         testing::Combine(testing::ValuesIn(FormCases()), testing::Values("bmp", "jpg")),
                         [](const auto& paramInfo) {
                           // Joins form and extension with an underscore, as GoogleTest allows
                           // only letters, digits and underscores in these names and wants each
                           // one unique.
                           return std::string(std::get<0>(paramInfo.param).name) + "_" + std::get<1>(paramInfo.param);
                         });

// The same file is opened twice over the same edit: refused first, which must leave field, file
// name and modified mark alone, then agreed to, which replaces them.
TEST_F(ReadingTest, OpenAsksBeforeUnsavedEditsAreLostAndCancelKeepsThem) {
  const std::string path = WriteSymbolFile("card.bmp", FormCases()[0].content);
  LineEdit(editor::kFieldName)->setText(QStringLiteral("佐藤"));

  // Queued before Open, because the question is asked and answered while Open runs.
  prompt_.QueueAnswer(false);
  Open(path);
  ASSERT_EQ(prompt_.shown().size(), 1u);
  EXPECT_EQ(prompt_.shown()[0].message, "編集中の [電話帳登録] データが失われます。\r\nよろしいですか？");
  EXPECT_EQ(prompt_.shown()[0].icon, PromptIcon::kExclamation);
  EXPECT_TRUE(prompt_.shown()[0].question);
  EXPECT_EQ(Field(editor::kFieldName), QStringLiteral("佐藤"));
  EXPECT_EQ(state().tabFile(editor::kTabNameCard).name, "無題");
  EXPECT_TRUE(state().IsTabModified(editor::kTabNameCard));

  prompt_.QueueAnswer(true);
  Open(path);
  EXPECT_EQ(Field(editor::kFieldName), QStringLiteral("山田 太郎"));
  EXPECT_EQ(state().tabFile(editor::kTabNameCard).name, "card.bmp");
}

// No answer is queued, and the edits stay, so each question counts as refused. Edits in the tabs
// handled earlier therefore remain too, and exactly one question each time shows that only the tab
// the content belongs to is asked about.
TEST_F(ReadingTest, EachTabAsksWithItsOwnQuestion) {
  // clang-format off
  const std::vector<std::string> questions = {
      "編集中の [電話帳登録] データが失われます。\r\nよろしいですか？",
      "編集中の [メール作成] データが失われます。\r\nよろしいですか？",
      "編集中の [ブックマーク登録] データが失われます。\r\nよろしいですか？",
      "編集中の [テキスト] データが失われます。\r\nよろしいですか？",
  };
  // clang-format on
  for (const FormCase& form : FormCases()) {
    const editor::FormField first = form.fields.front().first;
    // Editing one field is enough to mark the tab as modified.
    input().SetFieldText(first, QStringLiteral("編集中"));
    prompt_.ClearShown();
    Open(WriteSymbolFile("form.bmp", form.content));
    ASSERT_EQ(prompt_.shown().size(), 1u) << form.name;
    EXPECT_EQ(prompt_.shown()[0].message, questions[static_cast<std::size_t>(form.tab)]);
    EXPECT_EQ(Field(first), QStringLiteral("編集中"));
  }
}

TEST_F(ReadingTest, CancelledOpenDialogChangesNothing) {
  // No file has been queued with the chooser, which makes it answer as a cancelled dialog.
  frame_->Action(kCmdOpen)->trigger();
  EXPECT_TRUE(busyWhileChoosing_);
  EXPECT_FALSE(frame_->IsBusy());
  EXPECT_TRUE(prompt_.shown().empty());
}

void Truncate(const std::string& path, std::uintmax_t keep) { std::filesystem::resize_file(path, keep); }

// In a BMP file the height is a signed 32-bit value at offset 22: 14 bytes of file header and 8
// into the info header. A negative one declares rows stored from the top down. The pixel rows are
// left as they are, so the picture turns upside down. The function returns void because ASSERT
// needs that.
void NegateBmpHeight(const std::string& path) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  std::int32_t height = 0;
  // Copied through memcpy because offset 22 is not aligned for a 32-bit read; the bytes are taken
  // in the machine's own order, which matches the file on little-endian systems.
  std::memcpy(&height, bytes.constData() + 22, 4);
  height = -height;
  std::memcpy(bytes.data() + 22, &height, 4);
  // Reading left the position at the end; without going back, the changed copy would be appended.
  file.seek(0);
  file.write(bytes);
}

TEST_F(ReadingTest, FilesThatCannotBeReadShowTheirMessageAndChangeNothing) {
  struct Case {
    const char* what;
    // A function, so each file is made only when its case runs.
    std::function<std::string()> make;
    std::string message;
  };
  const QString content = FormCases()[0].content;
  // clang-format off
  const std::vector<Case> cases = {
      {"a JPEG named .bmp",
       [&] {
         // Written under a .jpg name to get JPEG content and renamed afterwards, so that extension
         // and content disagree.
         const std::string jpeg = WriteSymbolFile("jpeg.jpg", content);
         const std::string path = TempPath("a.bmp");
         std::filesystem::rename(jpeg, path);
         return path;
       },
       "読み取りできないファイル形式です。"},
      {"a BMP cut short",
       [&] {
         const std::string path = WriteSymbolFile("short.bmp", content);
         // The headers stay whole and still promise the 200 bytes that are gone.
         Truncate(path, std::filesystem::file_size(path) - 200);
         return path;
       },
       "ファイル内容に誤りがあります。"},
      {"an empty file",
       [&] {
         const std::string path = WriteSymbolFile("empty.bmp", content);
         Truncate(path, 0);
         return path;
       },
       "ファイル内容に誤りがあります。"},
      {"a JPEG cut short",
       [&] {
         const std::string path = WriteSymbolFile("short.jpg", content);
         Truncate(path, 300);
         return path;
       },
       "ファイル内容に誤りがあります。"},
      {"a BMP stored top-down",
       [&] {
         // This file is complete and well formed, so it fails later than the others, with the
         // message for a picture without a readable symbol.
         const std::string path = WriteSymbolFile("topdown.bmp", content);
         NegateBmpHeight(path);
         return path;
       },
       "ＱＲコードシンボルが検出できない、または\r\n読み取ることができませんでした。"},
      {"a file that is not there", [&] { return TempPath("gone.png"); }, "ファイル読込中にエラーが発生しました。"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Clears the case before, so that exactly one message is expected each time.
    prompt_.ClearShown();
    const std::string path = c.make();
    Open(path);
    ASSERT_EQ(prompt_.shown().size(), 1u) << c.what;
    EXPECT_EQ(prompt_.shown()[0].message, c.message) << c.what;
    // The design's message stands; the details name the file, and the system's reason where there is one.
    const std::string& detail = prompt_.shown()[0].detail;
    // The first line of the details is the path. Where there is no line break, find gives npos and
    // substr takes the whole text.
    EXPECT_EQ(detail.substr(0, detail.find('\n')), path) << c.what;
    EXPECT_EQ(prompt_.shown()[0].icon, PromptIcon::kExclamation);
    EXPECT_FALSE(prompt_.shown()[0].question);
    EXPECT_EQ(Field(editor::kFieldName), QString()) << c.what;
    EXPECT_EQ(state().tabFile(editor::kTabNameCard).name, "無題");
  }
  // The list is cleared only at the start of a round, so entry 0 still belongs to the last case.
  // The missing file must therefore stay last in the table.
  EXPECT_EQ(prompt_.shown()[0].detail, TempPath("gone.png") + "\nNo such file or directory");
}

// One JPEG is copied under each name, so only the extension differs between rounds.
TEST_F(ReadingTest, JpegExtensionsAreReadInAnyCase) {
  const std::string jpeg = WriteSymbolFile("source.jpg", FormCases()[3].content);
  for (const char* name : {"a.JFIF", "a.JPE", "a.Jpeg"}) {
    // Emptied each round, so text left from the round before cannot pass for a new reading.
    input().SetFieldText(editor::kFieldTextData, QString());
    const std::string path = TempPath(name);
    std::filesystem::copy_file(jpeg, path, std::filesystem::copy_options::overwrite_existing);
    Open(path);
    EXPECT_EQ(Messages(), std::vector<std::string>()) << name;
    EXPECT_EQ(Field(editor::kFieldTextData), QStringLiteral("ただのテキスト 123")) << name;
    EXPECT_EQ(state().tabFile(editor::kTabText).name, name);
  }
}

}  // namespace
}  // namespace editor_qt
