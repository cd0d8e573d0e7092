// Files that are not what their names say or claim far more than they hold: each gets its
// result code at once, without waiting on it and without allocating what it claims.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "editor_decoder/decode_sources.h"
#include "editor_decoder/qr_decoder.h"
#include "support/hostile_images.h"
#include "tests/editor_decoder/image_files.h"

namespace editor_decoder {
namespace {

using DecodeFile = std::function<DecodeResult(const std::string&, std::string&)>;

const DecodeFile kBmp = [](const std::string& path, std::string& text) { return DecodeBmpFile(path, text); };
const DecodeFile kJpeg = [](const std::string& path, std::string& text) { return DecodeJpegFile(path, text); };
const DecodeFile kPng = [](const std::string& path, std::string& text) { return DecodePngFile(path, text); };

test::Bytes BytesOf(const std::string& s) { return {s.begin(), s.end()}; }

long PeakMemoryKb() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(HostileFiles, FifosAndFoldersAreFileErrorsWithoutWaiting) {
  const test::TempFolder folder;
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::alarm(30);  // a blocking open of the FIFO would never return
  for (const DecodeFile& decode : {kBmp, kJpeg, kPng}) {
    std::string text;
    EXPECT_EQ(decode(fifo, text), DecodeFileError);
    EXPECT_EQ(decode(folder.path().string(), text), DecodeFileError);
  }
  ::alarm(0);
}

struct BombCase {
  const char* name;
  std::string file;
  DecodeFile decode;
  DecodeResult expected;
};

TEST(HostileFiles, ImagesClaimingMoreThanTheyHoldAreRefusedBeforeTheirPixels) {
  const std::string smallJpeg = test_support::UniformJpeg(64, 64, false);
  const std::string smallProgressive = test_support::UniformJpeg(64, 64, true);
  // clang-format off
  const BombCase cases[] = {
      {"JPEG claiming 16384 x 16384", test_support::WithJpegSize(smallJpeg, 16384, 16384), kJpeg, DecodeNoMemory},
      {"progressive JPEG claiming 16384 x 16384", test_support::WithJpegSize(smallProgressive, 16384, 16384), kJpeg,
       DecodeNoMemory},
      {"JPEG claiming 6000 x 5000 in a few hundred bytes", test_support::WithJpegSize(smallJpeg, 6000, 5000), kJpeg,
       DecodeBadContent},
      {"progressive JPEG claiming 6000 x 5000", test_support::WithJpegSize(smallProgressive, 6000, 5000), kJpeg,
       DecodeBadContent},
      {"progressive JPEG with a scan repeated 300 times",
       test_support::WithLastScanRepeated(test_support::UniformJpeg(256, 256, true), 300), kJpeg, DecodeBadContent},
      {"PNG of 16384 x 16384", test_support::WhitePng(16384, 16384, 1), kPng, DecodeNoMemory},
      {"PNG claiming 6000 x 5000 holding two rows", test_support::WhitePng(6000, 5000, 2), kPng, DecodeBadContent},
      {"BMP claiming 60000 x 60000 without its rows", test_support::Bmp24(60000, 60000, 0), kBmp, DecodeBadContent},
      // Whole files of the same kinds still decode (to no symbol: they are blank).
      {"whole progressive JPEG", smallProgressive, kJpeg, DecodeNoSymbol},
      {"whole PNG", test_support::WhitePng(300, 300, 300), kPng, DecodeNoSymbol},
  };
  // clang-format on
  const test::TempFolder folder;
  const long peakBefore = PeakMemoryKb();
  for (const BombCase& c : cases) {
    const std::string path = folder.Write("bomb", BytesOf(c.file));
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    EXPECT_EQ(c.decode(path, text), c.expected) << c.name;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0) << c.name;
  }
  EXPECT_LT(PeakMemoryKb() - peakBefore, 100 * 1024);
}

TEST(HostileFiles, SparseBmpIsReadOnlyAsFarAsItsHeadersCallFor) {
  const test::TempFolder folder;
  const std::string path = folder.Write("sparse.bmp", BytesOf(test_support::Bmp24(30, 30, 30 * 92)));
  ASSERT_EQ(::truncate(path.c_str(), std::int64_t{2} << 30), 0);  // 2 GiB, nearly all of it a hole
  const long peakBefore = PeakMemoryKb();
  std::string text;
  EXPECT_EQ(DecodeBmpFile(path, text), DecodeNoSymbol);
  EXPECT_LT(PeakMemoryKb() - peakBefore, 50 * 1024);
}

TEST(HostileFiles, BmpBeyondThePixelCapIsRefusedUnread) {
  const test::TempFolder folder;
  const std::string path = folder.Write("large.bmp", BytesOf(test_support::Bmp24(15000, 15000, 0)));
  ASSERT_EQ(::truncate(path.c_str(), 54 + std::int64_t{45000} * 15000), 0);  // every row there, as a hole
  const long peakBefore = PeakMemoryKb();
  std::string text;
  EXPECT_EQ(DecodeBmpFile(path, text), DecodeNoMemory);
  EXPECT_LT(PeakMemoryKb() - peakBefore, 50 * 1024);
}

// A file that shrinks while it is read is bad content or no symbol, never a signal (a shared
// memory map of it would fault on the pages cut off).
TEST(HostileFiles, ABmpThatShrinksWhileReadIsNeverASignal) {
  const test::TempFolder folder;
  const std::string whole = test_support::Bmp24(1200, 1200, 3600u * 1200);
  const std::string path = folder.Write("shrinking.bmp", BytesOf(whole));
  std::atomic<bool> done{false};
  std::thread truncator([&] {
    while (!done) {
      [[maybe_unused]] const int cut = ::truncate(path.c_str(), 4096);
      [[maybe_unused]] const int grown = ::truncate(path.c_str(), static_cast<off_t>(whole.size()));  // zeros: rows
    }
  });
  for (int i = 0; i < 20; ++i) {
    std::string text;
    const DecodeResult code = DecodeBmpFile(path, text);
    EXPECT_TRUE(code == DecodeBadContent || code == DecodeNoSymbol) << static_cast<int>(code);
  }
  done = true;
  truncator.join();
}

}  // namespace
}  // namespace editor_decoder
