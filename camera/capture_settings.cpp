/*
 * Keeps properties in a fixed table searched from the front, answers queries from it and from the
 * source's progress, and vets capture blocks, all without a lock, so callers must serialise access
 * to a store.
 */
#include "camera/capture_settings.h"

namespace camera {

bool PropertyStore::Set(std::uint32_t property, std::uint32_t value) {
  for (std::size_t i = 0; i < used_; ++i) {
    if (entries_[i].first == property) {
      entries_[i].second = value;
      return true;
    }
  }
  // Only a new property can fail for want of room; a stored one can still be changed when all 16
  // entries are taken.
  if (used_ == entries_.size()) return false;
  entries_[used_++] = {property, value};
  return true;
}

std::optional<std::uint32_t> PropertyStore::Get(std::uint32_t property) const {
  for (std::size_t i = 0; i < used_; ++i) {
    if (entries_[i].first == property) return entries_[i].second;
  }
  return std::nullopt;
}

std::int32_t AnswerProperty(const PropertyStore& store, SourceProgress progress, std::uint32_t property,
                            std::uint32_t* value) {
  if (value == nullptr) return 0;
  std::optional<std::uint32_t> answer = store.Get(property);
  // Progress overrides the table: a value set under 0x100 or 0x101 takes up an entry but does not
  // change the answer.
  if (property == kPropertyEndOfSource) answer = progress.ended ? 1 : 0;
  if (property == kPropertyFramesDelivered) answer = progress.delivered;
  if (!answer) return 0;
  *value = *answer;
  return 1;
}

std::optional<FrameRequest> ReadCaptureBlock(const CaptureBlock* block) {
  if (block == nullptr || block->callback == nullptr) return std::nullopt;
  const int width = block->frameWidth;
  const int height = block->frameHeight;
  if (width < 2 || height < 2 || width > kMaxFrameSide || height > kMaxFrameSide || width % 2 != 0) {
    return std::nullopt;
  }
  return FrameRequest{width, height, block->callback};
}

}  // namespace camera
