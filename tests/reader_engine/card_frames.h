#pragma once
// Card codes of our own writer as camera frames, for the engine's tests, its benchmark and the
// fuzzer's seeds: full-capacity contents of each payload kind, fitted into the 160 x 120 frame.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "card_code/card_code_drawing.h"
#include "frame_generator.h"

namespace test_frames {

enum class CardPayloadKind { kText, kBytes, kBytesAndDigits, kBusinessCard };

// The kinds a size carries: 6-bit text below 29, bytes, bytes and digits, the card at 29.
std::vector<CardPayloadKind> CardPayloadKinds(int size);

std::string_view CardPayloadKindName(CardPayloadKind kind);

// A content that fills the kind's fields at `size`, from a fixed pseudo-random sequence of `seed`.
card_code::CardCodeContent FullCardContent(int size, CardPayloadKind kind, unsigned seed);

// The drawing of an encodable content (the writer's refusals are test failures).
card_code::CardDrawing DrawCardCode(const card_code::CardCodeContent& content);

// The drawing with its quiet zone turned by `angle` at `scaleShare` of the largest module size
// that fits 95 % of the frame.
FrameParams FittedCardParams(int size, double angle, double scaleShare, double blur, double noise);

// What the decoder reads from the writer's own matrix: the texts a frame of it must give back.
struct CardTexts {
  bool decoded = false;
  std::array<std::string, 5> texts;
};
CardTexts CardMatrixTexts(const card_code::CardCode& code);

std::vector<std::uint8_t> RenderCardFrame(const card_code::CardDrawing& drawing, const FrameParams& params);

}  // namespace test_frames
