// tagsprite-lite: the earlier camera reader, on the reader's shell and camera libraries with its
// own decode thread, engine and dispatcher.

#include <cstdio>
#include <string>
#include <vector>

#include "reader/headless_run.h"
#include "reader_lite/lite_headless.h"

int main(int argc, char* argv[]) {
  if (!reader::IsHeadlessRequest(argc, argv)) {
    std::fprintf(stderr, "tagsprite-lite: this build runs headless only: tagsprite-lite --headless [--source S] "
                         "[--answers ok,cancel,...] [--frames N] [--dry-run]\n");
    return reader::kHeadlessFailed;
  }
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::optional<reader::HeadlessOptions> options = reader::ParseHeadlessOptions(arguments, stderr);
  if (!options) return reader::kHeadlessFailed;
  return reader_lite::RunLiteHeadless(*options, stdout, stderr);
}
