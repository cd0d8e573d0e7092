#pragma once
// tagsprite-lite --headless: the reader's shell, camera library and headless run with the earlier
// build's decode thread, engine and dispatcher; the options are the reader's.

#include <cstdio>
#include <filesystem>
#include <optional>

#include "reader/shell/headless_run.h"

namespace reader_lite {

// The folder of the call pages, private to the user, with the pages an earlier run left removed
// (files ending in ".wml" only); nothing when no private folder can be had.
std::optional<std::filesystem::path> PreparePageFolder();

int RunLiteHeadless(const reader::HeadlessOptions& options, std::FILE* out, std::FILE* err);

}  // namespace reader_lite
