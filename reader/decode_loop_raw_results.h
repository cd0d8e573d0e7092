#pragma once
// A result handler that keeps the engine's raw result and prints it when dispatched: the raw
// type code and the texts, one line each. The headless run uses it where no classifier and
// dispatcher are wired in.

#include <cstdio>

#include "reader/decode_loop.h"

namespace reader {

class RawResultPrinter : public DecodeResultHandler {
 public:
  explicit RawResultPrinter(std::FILE* out) : out_(out) {}

  std::size_t RecordSize() const override;
  void Classify(std::span<std::uint8_t> record, reader_engine::EngineResult& result,
                std::int32_t symbologyHint) override;
  void Dispatch(std::span<std::uint8_t> record) override;

 private:
  std::FILE* out_;
};

}  // namespace reader
