/*
 * Builds card code test frames in stages that callers chain. A seed and a payload kind become a
 * content, the writer turns the content into a drawing, and the drawing is sampled into a camera
 * frame with parameters fitted to its size and angle. Beside that path, the drawing's module
 * matrix goes straight to the card decoder, which gives the reference texts without any image
 * processing. Everything random in a content comes from one seeded generator, so equal arguments
 * give equal contents.
 */
#include "card_frames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "reader_engine/card_code_decoder.h"

namespace test_frames {
namespace {

constexpr double kFill = 0.95;

class Sequence {
 public:
  // Unsigned arithmetic wraps, so large seeds are fine. Next drops the low 8 bits because in a
  // generator with a power-of-two modulus they repeat after short periods; its bound must not be
  // 0.
  explicit Sequence(unsigned seed) : state_(seed * 2654435761u + 1) {}
  unsigned Next(unsigned bound) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 8) % bound;
  }
  std::string Pick(std::string_view alphabet, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += alphabet[Next(static_cast<unsigned>(alphabet.size()))];
    return text;
  }

 private:
  unsigned state_;
};

constexpr std::string_view kByteAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -/:.";
constexpr std::string_view kDigitAlphabet = "0123456789+*#p";
constexpr std::string_view kTextAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz@./:-";

// An unknown name throws instead of returning an index, so a renamed field fails the test rather
// than filling the wrong slot.
std::size_t CardField(std::string_view name) {
  for (std::size_t f = 0; f < card_code::kBusinessCardFields.size(); ++f) {
    if (card_code::kBusinessCardFields[f].name == name) return f;
  }
  throw std::logic_error("no card field");
}

// The order of the draws is part of the result: adding or moving one changes every later field for
// the same seed. Next(n) yields 0 to n - 1, so the postal number lies in 100 to 983 and the house
// number in 1 to 2047.
void FillBusinessCard(card_code::CardCodeContent& content, Sequence& random) {
  content.cardTexts[CardField("name")] = random.Pick(kByteAlphabet, 15);
  content.cardTexts[CardField("tel")] = random.Pick("0123456789", 18);
  content.cardNumbers[CardField("postal")] = 100 + random.Next(884);
  content.cardTexts[CardField("street")] = random.Pick(kByteAlphabet, 24);
  content.cardNumbers[CardField("section")] = 1 + random.Next(15);
  content.cardNumbers[CardField("lane")] = random.Next(2048);
  content.cardNumbers[CardField("house")] = 1 + random.Next(2047);
  content.cardNumbers[CardField("floor")] = random.Next(128);
  content.cardNumbers[CardField("basement")] = random.Next(2);
  content.lastSelector = 2;
  content.lastValue = random.Next(8192);
  content.cardTexts[CardField("text")] = random.Pick(kTextAlphabet, 30);
}

}  // namespace

std::vector<CardPayloadKind> CardPayloadKinds(int size) {
  if (size == card_code::kBusinessCardSize) {
    return {CardPayloadKind::kBytes, CardPayloadKind::kBytesAndDigits, CardPayloadKind::kBusinessCard};
  }
  return {CardPayloadKind::kText, CardPayloadKind::kBytes, CardPayloadKind::kBytesAndDigits};
}

std::string_view CardPayloadKindName(CardPayloadKind kind) {
  switch (kind) {
    case CardPayloadKind::kText: return "text";
    case CardPayloadKind::kBytes: return "bytes";
    case CardPayloadKind::kBytesAndDigits: return "bytes+digits";
    case CardPayloadKind::kBusinessCard: return "card";
  }
  return "";
}

card_code::CardCodeContent FullCardContent(int size, CardPayloadKind kind, unsigned seed) {
  // The size must have a table entry, since the lookup is dereferenced directly.
  const card_code::CardCodeSize& table = *card_code::FindCardCodeSize(size);
  Sequence random(seed);
  card_code::CardCodeContent content;
  content.size = size;
  switch (kind) {
    case CardPayloadKind::kText:
      content.type = 16;
      content.text = random.Pick(kTextAlphabet, table.textCapacity);
      break;
    case CardPayloadKind::kBytes:
      // Type 12 has no field at 29, where type 10's byte field stands in.
      content.type = size == card_code::kBusinessCardSize ? 10 : 12;
      content.text =
          random.Pick(kByteAlphabet, (size == card_code::kBusinessCardSize ? table.bytesEnd10 : table.bytesEnd12) / 8);
      break;
    case CardPayloadKind::kBytesAndDigits:
      content.type = 10;
      content.text = random.Pick(kByteAlphabet, table.bytesEnd10 / 8 - 1);
      // Each digit takes four bits and a remainder is dropped: a span of 43 bits gives 10 digits.
      // Where the digit field does not extend past the byte field, the count is 0 and the digits
      // stay empty.
      content.digits = random.Pick(kDigitAlphabet, std::max(0, (table.digitsEnd10 - table.bytesEnd10) / 4));
      break;
    case CardPayloadKind::kBusinessCard:
      content.type = 11;
      FillBusinessCard(content, random);
      break;
  }
  return content;
}

card_code::CardDrawing DrawCardCode(const card_code::CardCodeContent& content) {
  card_code::CardCodeResult encoded = card_code::EncodeCardCode(content);
  if (!encoded.code) throw std::logic_error("card code refused: " + encoded.error);
  return card_code::CardDrawing(std::move(*encoded.code));
}

FrameParams FittedCardParams(int size, double angle, double scaleShare, double blur, double noise) {
  const double n = size;
  const double width = n + 8;  // the quiet zone's extent
  const double height = n + 4.5;
  const double radians = angle * std::numbers::pi / 180.0;
  const double c = std::abs(std::cos(radians));
  const double s = std::abs(std::sin(radians));
  FrameParams params;
  params.rotationDegrees = angle;
  // A rectangle turned by the angle needs width * c + height * s across and width * s + height * c
  // down, and the tighter direction decides. Size 13 at 0 degrees spans 21 x 17.5 modules: 160 /
  // 21 is 7.62 and 120 / 17.5 is 6.86, so a full share gives 6.86 * 0.95, about 6.5 pixels per
  // module.
  params.modulePixels =
      scaleShare * kFill * std::min(kFrameWidth / (width * c + height * s), kFrameHeight / (width * s + height * c));
  params.blurSigma = blur;
  params.noise = noise;
  params.seed = static_cast<unsigned>(size * 1000 + angle);
  return params;
}

CardTexts CardMatrixTexts(const card_code::CardCode& code) {
  std::array<std::uint8_t, reader_engine::kModuleMatrixBytes> modules{};
  for (int r = 0; r < code.size(); ++r) {
    for (int c = 0; c < code.size(); ++c) {
      // Rows lie a fixed stride apart whatever the code's size; packing them by code.size() would
      // shift every row after the first.
      modules[static_cast<std::size_t>(r * reader_engine::kModuleMatrixStride + c)] = code.IsDark(r, c) ? 1 : 0;
    }
  }
  std::array<std::array<char, reader_engine::kEngineTextSize>, 5> texts{};
  reader_engine::EngineResult result{0, texts[0], texts[1], texts[2], texts[3], texts[4]};
  std::uint32_t type = 0;
  CardTexts read;
  read.decoded = reader_engine::DecodeCardCode(code.size(), type, modules, result);
  // Each text is copied up to its first zero byte, before the local buffers go out of scope.
  // Callers check decoded before relying on the texts.
  for (std::size_t i = 0; i < texts.size(); ++i) read.texts[i] = texts[i].data();
  return read;
}

std::vector<std::uint8_t> RenderCardFrame(const card_code::CardDrawing& drawing, const FrameParams& params) {
  const card_code::DrawingExtent e = drawing.extent();
  // The midpoint of the extent, not of the matrix, is the symbol's centre, which keeps the bars
  // and margins inside the fitted frame.
  const SymbolDrawing symbol{[&drawing](double u, double v) { return drawing.IsDark(u, v); }, (e.left + e.right) / 2,
                             (e.top + e.bottom) / 2};
  return RenderFrame(symbol, params);
}

}  // namespace test_frames
