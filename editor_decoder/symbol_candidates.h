#pragma once
// Pairing finder candidates into symbol candidates: three finders at plausible distances and
// angles, their outer corners from edge lines, a version estimate from their spacing, and the
// version, level and mask read from the symbol's information modules.

namespace editor_decoder {

class CQrDecoder;

// Version estimate from the distance of two finder centres and the module size:
// RoundHalf((distance / module - 10) / 4).
int EstimateVersion(float distance, float module);

// Appends every plausible triple of the decoder's finder candidates (corner, top right, bottom
// left) to its symbol candidates; returns how many were appended (0 when memory ran out).
int FindSymbols(CQrDecoder& decoder);

}  // namespace editor_decoder
