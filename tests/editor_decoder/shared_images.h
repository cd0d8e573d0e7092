#pragma once
// The images of the shared test data (../shared/testdata) with the texts their manifests expect,
// for the decode-rate test and the decoder benchmark.

#include <filesystem>
#include <string>
#include <vector>

namespace editor_decoder::test {

struct SharedImage {
  std::string set;  // "photos-jpg/qrcode-2", "photos-bmp/…", "photos-frame160/…", "synthetic/editor", …
  std::filesystem::path file;
  std::string expected;  // UTF-8
};

// Every manifest row whose file exists, in manifest order; empty without the test data.
std::vector<SharedImage> SharedImages(const std::filesystem::path& root);

}  // namespace editor_decoder::test
