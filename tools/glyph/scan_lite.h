#pragma once
// glyph scan --engine lite: the earlier reader's engine on the same frames, printed as the
// current engine's results are, so that the two can be compared.

#include <string>

#include "reader_lite/engine/lite_engine_context.h"
#include "tools/glyph/json_output.h"
#include "tools/glyph/scan_image_file.h"

namespace glyph_cli {

// Converts the frame to grey as the earlier reader does and runs its engine in `context` (kept
// across files by the caller when streaming). Prints 'NAME: raw=CODE' and the non-empty texts,
// or 'NAME: no symbol (VALUE)', or their JSON records; true when a symbol was decoded and printed.
bool ScanWithLiteEngine(const ScanFrame& frame, const std::string& name, reader_lite::LiteEngineContext& context,
                        OutputFormat format);

}  // namespace glyph_cli
