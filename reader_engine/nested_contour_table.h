#pragma once
// The table of compact blobs that have holes: entries {hole count, label} of eight bytes each in
// the first 4096 bytes of the module matrix, which is free until sampling.

#include <cstring>

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

class NestedContourTable {
 public:
  explicit NestedContourTable(const EngineWorkArea& area)
      : bytes_(area.moduleMatrix.data()), count_(area.header->nestedContourCount) {}

  int size() const { return count_; }

  NestedContourEntry at(int index) const {
    NestedContourEntry entry{};
    std::memcpy(&entry.holeCount, bytes_ + Offset(index), sizeof entry.holeCount);
    entry.label = bytes_[Offset(index) + kLabelOffset];
    return entry;
  }

  void Clear() {
    std::memset(bytes_, 0, kNestedContourTableBytes);
    count_ = 0;
  }

  // One more hole for `label`: a new entry with one hole, or one more for an existing entry.
  void AddHole(int label) {
    for (int i = 0; i < count_; ++i) {
      NestedContourEntry entry = at(i);
      if (entry.label == label) {
        ++entry.holeCount;
        Store(i, entry);
        return;
      }
    }
    if (count_ >= kMaxNestedContours) return;
    Store(count_, NestedContourEntry{1, static_cast<std::uint8_t>(label)});
    ++count_;
  }

 private:
  static constexpr std::size_t kEntryBytes = kNestedContourTableBytes / kMaxNestedContours;
  static constexpr std::size_t kLabelOffset = sizeof(std::int32_t);

  static std::size_t Offset(int index) { return static_cast<std::size_t>(index) * kEntryBytes; }

  void Store(int index, const NestedContourEntry& entry) {
    std::memcpy(bytes_ + Offset(index), &entry.holeCount, sizeof entry.holeCount);
    bytes_[Offset(index) + kLabelOffset] = entry.label;
  }

  std::uint8_t* bytes_;
  std::int32_t& count_;  // the header's nested-contour count
};

}  // namespace reader_engine
