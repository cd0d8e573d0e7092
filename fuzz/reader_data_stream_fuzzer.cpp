// The first byte chooses the stage: the data stream (then the raw type and the text conversion of
// its output) on the rest as codewords, or the whole matrix decoder on the rest as module bits;
// its second bit the data modes read (the design's, or those of the further attempts as well).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "reader_engine/bit_reader.h"
#include "reader_engine/data_stream.h"
#include "reader_engine/qr_matrix_decoder.h"
#include "reader_engine/raw_type.h"
#include "reader_text/text_conversion.h"

namespace {

using namespace reader_engine;
using namespace reader_text;

struct Texts {
  std::array<char, kEngineTextSize> text1{};
  std::array<char, kEngineTextSize> text2{};
};

void ConvertOutput(const Texts& texts, std::uint8_t selector) {
  static constexpr int kHints[] = {kCharsetShiftJis, kCharsetUtf8, kCharsetBig5, kCharsetGb2312, kCharsetUnknown};
  const TextConversionContext context{
      .languageId = (selector & 8) != 0 ? kLanguageDetectingGb2312 : std::uint16_t{0x0404}, .fallbacks = {}};
  ConvertText(kHints[selector % 5], std::string_view(texts.text1.data()), context);
}

StreamModes ModesOf(std::uint8_t stage) {
  return (stage & 2) != 0 ? StreamModes::kAlsoFnc1AndEci : StreamModes::kDesigned;
}

void FuzzDataStream(std::span<const std::uint8_t> data, std::uint8_t selector, StreamModes modes) {
  Texts texts;
  BitReader reader;
  SetUpBitReader(reader, data);
  if (DecodeDataStream(reader, 1 + selector % 40, texts.text1, texts.text2, modes)) {
    ClassifyRawType(texts.text1, texts.text2);
    ConvertOutput(texts, selector);
  }
}

void FuzzMatrix(std::span<const std::uint8_t> data, std::uint8_t selector, StreamModes modes) {
  std::array<std::uint8_t, kModuleMatrixBytes> modules{};
  for (std::size_t i = 0; i < modules.size() && i / 8 < data.size(); ++i) modules[i] = (data[i / 8] >> (i % 8)) & 1;
  alignas(8) static std::array<std::byte, kQrDecoderBytes> records;
  Texts texts;
  const int dimension = 17 + selector % 56;
  DecodeQrMatrix(records, modules, dimension, texts.text1, texts.text2, modes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  const std::span<const std::uint8_t> rest(bytes + 2, size - 2);
  if (bytes[0] & 1) {
    FuzzMatrix(rest, bytes[1], ModesOf(bytes[0]));
  } else {
    FuzzDataStream(rest, bytes[1], ModesOf(bytes[0]));
  }
  return 0;
}
