#pragma once
// The toolset's version: the editor's About box and `glyph --version` show it.

namespace editor {

inline constexpr char kProductVersion[] = "2.11";

}  // namespace editor
