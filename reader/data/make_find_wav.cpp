// Writes the reader's "found" sound: a short rising two-note chime, 16-bit mono PCM at 22050 Hz,
// made here so the program ships a sound of its own. Usage: make_find_wav OUTPUT.wav

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kNoteSeconds = 0.09;
constexpr double kNotes[] = {1318.5, 1760.0};  // E6, A6
constexpr double kVolume = 0.45;

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  // Shifting takes the low byte first whatever the host's byte order: 22050 is 0x5622, so four
  // bytes come out as 22 56 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::int16_t> Samples() {
  std::vector<std::int16_t> samples;
  // 0.09 * 22050 is 1984.5, cut to 1984 samples per note and 3968 for both.
  const int perNote = static_cast<int>(kNoteSeconds * kSampleRate);
  for (const double frequency : kNotes) {
    for (int i = 0; i < perNote; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // Ramps from 0 to 1 over 88.2 samples, so a note does not begin with a sudden jump.
      const double attack = std::min(1.0, i / (0.004 * kSampleRate));
      // Time restarts with each note, so each fades on its own, down to about 0.08 at its end.
      const double decay = std::exp(-t * 28.0);
      const double wave =
          std::sin(2 * std::numbers::pi * frequency * t) + 0.25 * std::sin(4 * std::numbers::pi * frequency * t);
      // The two sines together stay within 1.25, so the division bounds a sample to about 14745
      // and the cast cannot overflow.
      samples.push_back(static_cast<std::int16_t>(32767 * kVolume * attack * decay * wave / 1.25));
    }
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_find_wav OUTPUT.wav\n");
    return 2;
  }
  const std::vector<std::int16_t> samples = Samples();
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> file{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the 44-byte header plus
  // 7936 data bytes makes 7972.
  PutLittleEndian(file, 36 + dataBytes, 4);
  for (const char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) file.push_back(static_cast<std::uint8_t>(c));
  PutLittleEndian(file, 16, 4);  // format chunk size
  PutLittleEndian(file, 1, 2);   // PCM
  PutLittleEndian(file, 1, 2);   // mono
  PutLittleEndian(file, kSampleRate, 4);
  PutLittleEndian(file, kSampleRate * 2, 4);  // bytes per second
  PutLittleEndian(file, 2, 2);                // bytes per frame
  PutLittleEndian(file, 16, 2);               // bits per sample
  for (const char c : {'d', 'a', 't', 'a'}) file.push_back(static_cast<std::uint8_t>(c));
  PutLittleEndian(file, dataBytes, 4);
  for (const std::int16_t sample : samples) PutLittleEndian(file, static_cast<std::uint16_t>(sample), 2);
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose stands first so that it runs even after a short write; a failure while it flushes also
  // gives exit code 1.
  return std::fclose(out) == 0 && written ? 0 : 1;
}
