#pragma once
// The messages the decode sources show (warning icon, application title as caption) when a
// decode fails, by result code. UTF-8 display texts; "\r\n" is a line break.

#include <array>
#include <string>
#include <string_view>

#include "editor_decoder/decode_result.h"
#include "image_files/read_status.h"

namespace editor_decoder {

struct DecodeMessage {
  DecodeResult code;
  std::string_view text;
};

// The out-of-memory text was the screen capture's only; files and drops show it too, rather
// than saying nothing.
// clang-format off
inline constexpr std::array<DecodeMessage, 5> kDecodeMessages{{
    {DecodeNoSymbol, "ＱＲコードシンボルが検出できない、または\r\n読み取ることができませんでした。"},
    {DecodeFileError, "ファイル読込中にエラーが発生しました。"},
    {DecodeBadFormat, "読み取りできないファイル形式です。"},
    {DecodeBadContent, "ファイル内容に誤りがあります。"},
    {DecodeNoMemory, "メモリが不足しています。"},
}};
// clang-format on

// Why a picture beyond the pixel cap is not read.
inline constexpr std::string_view kPixelCapDetail = "2 億画素を超える画像は読み取りません。";

// The message for a failing result code; empty for DecodeOk and for codes without one.
std::string_view DecodeMessageFor(DecodeResult code);

// What a failure's message box shows under its message: the file, and after a line break the
// cause where one is known (the system's reason, or the pixel cap).
std::string DecodeFailureDetail(std::string_view path, const image_files::ImageRead& read);

}  // namespace editor_decoder
