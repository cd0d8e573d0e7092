/*
 * Turns a packed camera frame into 24-bit pixels in two passes over one output buffer, and thins
 * such an image by a whole factor. ConvertFrame checks the sizes first, because UnpackFrame has no
 * bounds checks of its own. The second pass overwrites each unpacked triple, so it must follow the
 * unpacking.
 */
#include "camera/host/camera_frame_conversion.h"

namespace reader {
namespace {

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

void UnpackFrame(const std::uint8_t* frame, int width, int height, std::uint8_t* buffer) {
  // Rounds up, since four input bytes carry two pixels: width 5 gives 3 groups, so a row takes 12
  // bytes and yields 18.
  const int groups = (width - 1) / 2 + 1;
  const std::uint8_t* in = frame;
  std::uint8_t* out = buffer;
  for (int row = 0; row < height; ++row) {
    for (int group = 0; group < groups; ++group, in += 4, out += 6) {
      const std::uint8_t v = in[0];
      const std::uint8_t u = in[2];
      out[0] = v;
      out[1] = u;
      out[2] = in[3];  // first pixel of the pair
      out[3] = v;
      out[4] = u;
      out[5] = in[1];  // second pixel
    }
  }
}

void ConvertToBlueGreenRed(std::uint8_t* pixel) {
  const int v = pixel[0];
  const int u = pixel[1];
  const int y = pixel[2];
  // Divisions truncate toward zero. V 200, U 200, Y 100 gives blue 100 + 124 = 224, green 100 - 50
  // - 24 = 26 and red 100 + 98 = 198.
  pixel[0] = Clamp(y + (u - 128) * 1732 / 1000);
  pixel[1] = Clamp(y + (128 - v) * 698 / 1000 + (128 - u) * 336 / 1000);
  pixel[2] = Clamp(y + (v - 128) * 1371 / 1000);
}

}  // namespace

int ConvertFrame(const std::uint8_t* frame, std::size_t length, int width, int height, std::uint8_t* buffer,
                 std::size_t size) {
  if (frame == nullptr || buffer == nullptr || width <= 0 || height <= 0) return 0;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // An odd width unpacks a whole pair at the end of each row, so the buffer must hold it too.
  const std::size_t unpacked = static_cast<std::size_t>((width - 1) / 2 + 1) * 2 * static_cast<std::size_t>(height);
  if (length < 2 * pixels || size < 3 * pixels || size < 3 * unpacked || length < 2 * unpacked) return 0;
  UnpackFrame(frame, width, height, buffer);
  // Goes by size, not by the frame, so whole triples beyond the frame are converted too. Size 8
  // gives count 3, but the loop condition drops the incomplete third triple.
  const std::size_t count = (size - 1) / 3 + 1;
  for (std::size_t i = 0; i < count && 3 * i + 2 < size; ++i) ConvertToBlueGreenRed(buffer + 3 * i);
  return 1;
}

int CopyScaled(const std::uint8_t* source, int sourceWidth, int sourceHeight, std::uint8_t* destination,
               int destinationWidth, int destinationHeight) {
  if (source == nullptr || destination == nullptr || destinationWidth <= 0 || destinationHeight <= 0) return 0;
  if (sourceWidth < destinationWidth || sourceHeight < destinationHeight) return 0;
  const int factor = sourceWidth / destinationWidth;
  if (factor != sourceHeight / destinationHeight) return 0;
  const std::size_t sourceRow = static_cast<std::size_t>(sourceWidth) * 3;
  for (int row = 0; row < destinationHeight; ++row) {
    // Each row starts afresh from the full source width, so columns left over by the division (641
    // to 320 has factor 2) do not shift later rows.
    const std::uint8_t* in = source + sourceRow * static_cast<std::size_t>(row * factor);
    for (int column = 0; column < destinationWidth; ++column, in += 3 * factor, destination += 3) {
      destination[0] = in[0];
      destination[1] = in[1];
      destination[2] = in[2];
    }
  }
  return 1;
}

}  // namespace reader
