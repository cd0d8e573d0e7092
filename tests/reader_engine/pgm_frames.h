#pragma once
// 160 x 120 grey camera frames kept as binary PGM files ("P5 160 120 255"), the form the engine's
// frames are kept in under tests/data/reader_engine/.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace test_frames {

// The 19200 grey bytes of the file; nothing unless it is a 160 x 120 PGM file of maximum 255.
std::optional<std::vector<std::uint8_t>> ReadPgmFrame(const std::filesystem::path& file);

// Writes 19200 grey bytes as a PGM file; false when it cannot be written.
bool WritePgmFrame(const std::filesystem::path& file, const std::vector<std::uint8_t>& grey);

}  // namespace test_frames
