// Drops onto the main window: bitmaps of every kind, file lists, and drops refused while busy.

#include <QBuffer>
#include <QUrl>

#include "content/encrypted_text.h"
#include "editor/bmp_writer.h"
#include "editor/clipboard_dib.h"
#include "editor/qt/drop_target.h"
#include "editor/qt/password_dialog.h"
#include "editor/qt/symbol_image.h"
#include "form_cases.h"
#include "image_files/little_endian.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

// Both helpers rely on the order of FormCases(): index 2 must stay the bookmark and index 3 the
// plain text.
const FormCase& Bookmark() { return FormCases()[2]; }
const FormCase& Text() { return FormCases()[3]; }

// The byte array copies the data, so it may outlive the vector it came from.
QByteArray BytesOf(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::unique_ptr<QMimeData> MimeOf(const QString& type, const QByteArray& bytes) {
  auto data = std::make_unique<QMimeData>();
  data->setData(type, bytes);
  return data;
}

std::unique_ptr<QMimeData> FileList(const std::vector<QUrl>& urls) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls(QList<QUrl>(urls.begin(), urls.end()));
  return data;
}

QUrl FileUrl(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

class DropTest : public ReadingTest {
 protected:
  // Drops, then lets the window read the drop once the drop has returned.
  bool DropAndRead(const QMimeData& data) {
    const bool accepted = Drop(data);
    // One turn of the event loop: the window queues the reading instead of doing it inside the
    // drop, so the form is still unchanged when Drop returns.
    QTest::qWait(0);
    return accepted;
  }

  // The state that a bitmap without a file must leave behind: the bookmark tab in front and
  // filled, no path or extension, the untitled name, no unsaved edits and the window free again.
  void ExpectBookmarkFromBitmap(const char* what, const QString& title) {
    EXPECT_EQ(Messages(), std::vector<std::string>()) << what;
    EXPECT_EQ(input().ActiveTab(), editor::kTabBookmark) << what;
    EXPECT_EQ(Field(editor::kFieldTitle), title) << what;
    EXPECT_EQ(Field(editor::kFieldUrl), QStringLiteral("http://example.jp/shop")) << what;
    const editor::TabFile& file = state().tabFile(editor::kTabBookmark);
    EXPECT_EQ(file.path, "") << what;
    EXPECT_EQ(file.name, "無題") << what;
    EXPECT_EQ(file.extension, "") << what;
    EXPECT_FALSE(state().IsTabModified(editor::kTabBookmark)) << what;
    EXPECT_FALSE(frame_->IsBusy()) << what;
  }
};

TEST_F(DropTest, DroppedBitmapsFillTheFormAsAnUntitledFile) {
  const editor::SymbolBitmap symbol = SymbolOf(Bookmark().content);
  // The other tool writes its input's UTF-8 bytes, which are no Shift_JIS text: an ASCII title.
  const QString otherTool = QStringLiteral("MEBKM:TITLE:Shop;URL:http://example.jp/shop;;");
  // The title defaults to that of the bookmark form; only the symbol from the other tool overrides
  // it.
  struct Case {
    const char* what;
    QString type;
    QByteArray bytes;
    QString title = QStringLiteral("例の店");
  };
  QByteArray jpeg;
  {
    // The inner block closes the buffer before the bytes are used. The image is scaled to three
    // pixels for each unit of the symbol's side, so a side of 25 becomes 75 pixels.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(SymbolImage(symbol).scaled(symbol.side() * 3, symbol.side() * 3).save(&buffer, "JPEG"));
  }
  // clang-format off
  const std::vector<Case> cases = {
      {"BMP file", QStringLiteral("image/bmp"), BytesOf(editor::BmpFileBytes(symbol, kModuleSize))},
      {"packed DIB", QStringLiteral("image/bmp"), BytesOf(editor::PackedSymbolDib(symbol, kModuleSize))},
      {"JPEG through Qt", QStringLiteral("image/jpeg"), jpeg},
      {"PNG of qrencode", QStringLiteral("image/png"), QrencodePng(otherTool), QStringLiteral("Shop")},
  };
  // clang-format on
  for (const Case& c : cases) {
    ASSERT_FALSE(c.bytes.isEmpty()) << c.what;
    // Every case starts from another tab, an empty form and a recorded earlier file. Without this,
    // a drop that did nothing could pass on what the case before it left behind.
    input().SetActiveTab(editor::kTabText);
    input().ClearTab(editor::kTabBookmark);
    state().RecordTabFile(editor::kTabBookmark, TempPath("earlier.bmp"));
    EXPECT_TRUE(DropAndRead(*MimeOf(c.type, c.bytes))) << c.what;
    ExpectBookmarkFromBitmap(c.what, c.title);
  }
}

TEST_F(DropTest, FileListReadsOnlyTheFirstLocalFile) {
  const std::string textFile = WriteSymbolFile("text.jpg", Text().content);
  const std::string cardFile = WriteSymbolFile("card.bmp", FormCases()[0].content);
  // The remote address is skipped, the text file is read, and the card after it is ignored, which
  // the empty name field shows.
  EXPECT_TRUE(DropAndRead(
      *FileList({QUrl(QStringLiteral("https://example.org/remote.bmp")), FileUrl(textFile), FileUrl(cardFile)})));
  EXPECT_EQ(Messages(), std::vector<std::string>());
  EXPECT_EQ(input().ActiveTab(), editor::kTabText);
  EXPECT_EQ(Field(editor::kFieldTextData), Text().content);
  EXPECT_EQ(Field(editor::kFieldName), QString());
  EXPECT_EQ(state().tabFile(editor::kTabText).path, textFile);
  EXPECT_EQ(state().tabFile(editor::kTabText).extension, "jpg");
  EXPECT_FALSE(frame_->IsBusy());
}

// A source that is told its move was accepted may delete the file, so the window has to answer
// with a copy even when Shift asks for a move.
TEST_F(DropTest, DroppedFileIsCopiedEvenWhenTheSourceProposesAMove) {
  const std::string textFile = WriteSymbolFile("moved.bmp", Text().content);
  // Starts as an answer that the test does not expect, so it must be filled in by the drop to
  // pass.
  Qt::DropAction answered = Qt::IgnoreAction;
  EXPECT_TRUE(Drop(*FileList({FileUrl(textFile)}), Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier, &answered));
  EXPECT_EQ(answered, Qt::CopyAction);
  QTest::qWait(0);
  EXPECT_EQ(Field(editor::kFieldTextData), Text().content);
}

// The refusal comes at the drop itself, judged by format and address: a text is refused even
// though it holds valid bookmark content.
TEST_F(DropTest, OnlyBitmapsAndLocalFilesAreTaken) {
  EXPECT_FALSE(Drop(*MimeOf(QStringLiteral("text/plain"), "MEBKM:TITLE:x;URL:http://x;;")));
  EXPECT_FALSE(Drop(*FileList({QUrl(QStringLiteral("https://example.org/a.bmp"))})));
  EXPECT_FALSE(Drop(*MimeOf(QStringLiteral("image/x-unknown-kind"), "data")));
}

TEST_F(DropTest, DropsAreRefusedWhileThePasswordPromptIsOpen) {
  // Encrypted content makes the reading stop at the password prompt, which keeps the window busy
  // while the two drops are tried.
  const std::string secret =
      WriteSymbolFile("secret.bmp", QString::fromLatin1(content::MakeEncryptedText("pw", "secret text")));
  const std::string cardFile = WriteSymbolFile("card.bmp", FormCases()[0].content);
  // Both start as true, so the test also fails if the prompt never opens and the handler never
  // runs.
  bool fileAccepted = true;
  bool bitmapAccepted = true;
  OnNextModal<CPasswordDlg>([&](CPasswordDlg& dialog) {
    fileAccepted = Drop(*FileList({FileUrl(cardFile)}));
    bitmapAccepted = Drop(
        *MimeOf(QStringLiteral("image/bmp"), BytesOf(editor::BmpFileBytes(SymbolOf(Bookmark().content), kModuleSize))));
    // Closes the prompt without a password, so that Open can return.
    dialog.reject();
  });
  Open(secret);
  // Gives a wrongly queued reading the chance to run before the fields are checked.
  QTest::qWait(0);
  EXPECT_FALSE(fileAccepted);
  EXPECT_FALSE(bitmapAccepted);
  EXPECT_EQ(Field(editor::kFieldName), QString());
  EXPECT_EQ(Field(editor::kFieldTitle), QString());
  EXPECT_EQ(Messages(), std::vector<std::string>());
}

TEST_F(DropTest, UnreadableDropsShowTheirMessage) {
  QByteArray noSizeImage = BytesOf(editor::PackedSymbolDib(SymbolOf(Text().content), kModuleSize));
  // A packed DIB has no file header in front, so biSizeImage lies at offset 20 of the data itself.
  image_files::PutLe32(reinterpret_cast<std::uint8_t*>(noSizeImage.data()) + 20, 0);  // biSizeImage
  struct Case {
    const char* what;
    // The unique_ptr makes a case movable but not copyable, so the list is built with push_back; a
    // braced list would have to copy its elements.
    std::unique_ptr<QMimeData> data;
    std::string message;
  };
  std::vector<Case> cases;
  cases.push_back({"packed DIB without biSizeImage", MimeOf(QStringLiteral("image/bmp"), noSizeImage),
                   "ファイル内容に誤りがあります。"});
  cases.push_back({"PNG that does not decode", MimeOf(QStringLiteral("image/png"), "\x89PNG\r\n\x1a\n broken"),
                   "ファイル内容に誤りがあります。"});
  // The address is local, so the drop is accepted; the missing file shows only when the queued
  // reading tries to open it.
  cases.push_back({"file gone before it was read", FileList({FileUrl(TempPath("gone.bmp"))}),
                   "ファイル読込中にエラーが発生しました。"});
  for (const Case& c : cases) {
    // Messages add up across cases, so each one starts with none.
    prompt_.ClearShown();
    EXPECT_TRUE(DropAndRead(*c.data)) << c.what;
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(Field(editor::kFieldTextData), QString()) << c.what;
    EXPECT_FALSE(frame_->IsBusy());
  }
}

// A BITMAPINFOHEADER of the given layout, followed by `extra` bytes.
std::vector<std::uint8_t> DibHeader(std::uint32_t size, int bits, std::uint32_t compression, std::uint32_t colours) {
  // At least 40 bytes, so the fields written below fit whatever size the header claims. Fields not
  // written stay zero.
  std::vector<std::uint8_t> dib(std::max<std::uint32_t>(size, 40));
  image_files::PutLe32(dib.data(), size);
  // Offsets 14, 16 and 32 are the bit count, the compression and the number of colours used.
  image_files::PutLe16(dib.data() + 14, static_cast<std::uint32_t>(bits));
  image_files::PutLe32(dib.data() + 16, compression);
  image_files::PutLe32(dib.data() + 32, colours);
  return dib;
}

// Table entries take 4 bytes each. With no colour count given, up to 8 bits means a full table: 40
// + 2 * 4 = 48 for 1 bit and 40 + 256 * 4 = 1064 for 8. A given count replaces that, also at 24
// bits: 40 + 3 * 4 = 52. Bit fields add three masks, 12 bytes, after a 40-byte header, while the
// 124-byte header already holds them.
TEST(DroppedDibLayout, PixelsStartAfterHeaderColourTableAndMasks) {
  struct Case {
    std::uint32_t headerSize;
    int bits;
    std::uint32_t compression;
    std::uint32_t colours;
    qsizetype offset;
  };
  constexpr std::uint32_t kRgb = 0;
  constexpr std::uint32_t kBitFields = 3;
  // clang-format off
  const Case cases[] = {
      {40, 1, kRgb, 0, 48},         {40, 4, kRgb, 0, 104},        {40, 8, kRgb, 0, 1064},
      {40, 8, kRgb, 2, 48},         {40, 24, kRgb, 0, 40},        {40, 24, kRgb, 3, 52},
      {40, 32, kRgb, 0, 40},        {40, 16, kRgb, 0, 40},        {40, 16, kBitFields, 0, 52},
      {40, 32, kBitFields, 0, 52},  {124, 16, kBitFields, 0, 124}, {108, 8, kRgb, 0, 1132},
      {40, 8, kRgb, 0xFFFFFFFF, 40 + std::int64_t{4} * 0xFFFFFFFF},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The case with the largest colour count needs 64-bit arithmetic: the result is 17179869220,
    // where 32 bits would wrap round to 36, a place inside the header.
    EXPECT_EQ(PackedDibPixelOffset(DibHeader(c.headerSize, c.bits, c.compression, c.colours)), c.offset)
        << c.headerSize << " " << c.bits << " " << c.compression << " " << c.colours;
  }
  // One byte short of the smallest header handled here gives -1 instead of an offset.
  EXPECT_EQ(PackedDibPixelOffset(std::vector<std::uint8_t>(39)), -1);
}

}  // namespace
}  // namespace editor_qt
