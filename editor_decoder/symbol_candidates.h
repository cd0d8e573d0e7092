#pragma once
// Pairing finder candidates into symbol candidates: three finders at plausible distances and
// angles, their outer corners from edge lines, a version estimate from their spacing, and the
// version, level and mask read from the symbol's information modules.

namespace editor_decoder {

class CQrDecoder;

// Version estimate from the distance of two finder centres and the module size:
// RoundHalf((distance / module - 10) / 4).
int EstimateVersion(float distance, float module);

// What the two estimates say about the version: the version when both are 6 or less and agree,
// 0 when larger ones lie within 4 of each other (the version information decides), -1 when the
// triple is to be rejected.
int SettleVersion(int e1, int e2);

// Appends every plausible triple of the decoder's finder candidates (corner, top right, bottom
// left) to its symbol candidates; returns how many were appended (0 when memory ran out).
int FindSymbols(CQrDecoder& decoder);

}  // namespace editor_decoder
