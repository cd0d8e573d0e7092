/*
 * Makes and frees the engine's buffers, clears its result and widens decoded bytes into 16-bit
 * texts. The buffers belong to one frame size; their contents last until the size changes or they
 * are released.
 */
#include "reader_lite/engine/lite_engine_context.h"

#include <algorithm>

namespace reader_lite {

void ClearLiteResult(LiteEngineResult& result) {
  result.rawType = 0;
  result.text1.fill(0);
  result.text2.fill(0);
  result.text3.fill(0);
  result.text4.fill(0);
  result.text5.fill(0);
}

void StoreBytes(std::span<char16_t> text, std::span<const char> bytes) {
  if (text.empty()) return;
  // One unit is kept for the terminator: a text of 40 units takes 39 bytes.
  const std::size_t length = std::min(bytes.size(), text.size() - 1);
  // Widened through unsigned char, so that the byte 0xE6 becomes 0x00E6 and is not sign-extended.
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(length), text.end(), u'\0');
}

void LiteEngineContext::PrepareFor(int width, int height) {
  if (buffers && width == frameWidth && height == frameHeight) return;
  Release();
  // Set after Release, which zeroes both sizes.
  frameWidth = width;
  frameHeight = height;
  buffers = std::make_unique<LiteBuffers>();
  // Room for the upscaled modes; the frame-size modes use the front of it.
  const std::size_t working = 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  buffers->imagePlane.resize(working);
  buffers->savedGrey.resize(working);
  buffers->cardWorkArea.resize(static_cast<std::size_t>(reader_engine::EngineWorkSize(width, height)));
}

void LiteEngineContext::Release() {
  buffers.reset();
  frameWidth = 0;
  frameHeight = 0;
}

}  // namespace reader_lite
