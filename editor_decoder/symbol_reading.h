#pragma once
// The last stage of an attempt: sampling, correcting and decoding the symbol candidates in
// turn until one yields a text.

namespace editor_decoder {

class CQrDecoder;

// 1 when a candidate was decoded (its text is in the decoder), else 0.
int ReadSymbol(CQrDecoder& decoder);

}  // namespace editor_decoder
