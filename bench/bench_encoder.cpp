// CSymbolEncoder beside libqrencode, each item of the corpus encoded at the same level and
// version by both in the same run. Prints our time per symbol, libqrencode's, their ratio and our
// heap allocations per Encode.

#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/text_codec.h"
#include "symbol/symbol_encoder.h"

namespace {

// Registers two benchmark cases per corpus item, one per encoder, and prints a joined summary
// after the normal console output. Each case receives a pointer into the static corpus and first
// calls OurVersion, so both encoders are asked for the version our encoder chose. The reporter
// splits every run name at its slash: the part before it picks the encoder, the part after it is
// the item name under which both times meet. The summary therefore has to be printed after the
// benchmarks have run.
struct CorpusItem {
  std::string name;
  symbol::EcLevel level;
  std::string shiftJis;
};

std::string ShiftJis(const char* utf8) { return platform::Utf8ToCp932(utf8).text.value_or(""); }

// Builds a fixed, repeatable digit string; the i / 3 term breaks up the plain multiples of seven.
// It begins 0, 7, 4, 2, 9, 6, 4.
std::string Digits(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + (i * 7 + i / 3) % 10);
  return s;
}

// Prose-like bytes: words of lower-case letters, spaces and now and then a number or a capital.
std::string Prose(std::size_t n, unsigned seed) {
  // The standard fixes the output of mt19937 for a given seed, so the text is the same in every
  // run.
  std::mt19937 random(seed);
  std::string s;
  while (s.size() < n) {
    const unsigned pick = random() % 20;
    if (pick == 0) {
      s += std::to_string(random() % 1000);
    } else {
      const unsigned length = 2 + random() % 8;
      for (unsigned i = 0; i < length; ++i) s += static_cast<char>((i == 0 && pick == 1 ? 'A' : 'a') + random() % 26);
    }
    s += pick == 2 ? ". " : " ";
  }
  // The loop stops at or past n, so this cuts the last word to give exactly n bytes.
  s.resize(n);
  return s;
}

const std::vector<CorpusItem>& Corpus() {
  // Static because the registered benchmarks keep pointers to these items until they run.
  static const std::vector<CorpusItem> corpus{
      {"short_url", symbol::kLevelM, "https://example.org/glyphwright"},
      {"mecard_kanji", symbol::kLevelM,
       ShiftJis("MECARD:N:山田,太郎;SOUND:ﾔﾏﾀﾞ,ﾀﾛｳ;TEL:03-1234-5678;EMAIL:taro.yamada@example.jp;"
                "ADR:東京都千代田区丸の内1-1-1;NOTE:営業部;;")},
      {"digits_500", symbol::kLevelM, Digits(500)},
      {"text_2000_L", symbol::kLevelL, Prose(2000, 7)},
      {"full_40L", symbol::kLevelL, Prose(2953, 11).substr(0, 2953)},
  };
  return corpus;
}

QRecLevel QrencodeLevel(symbol::EcLevel level) {
  // Indexed by the numeric value of the level, so the order here must match that of
  // symbol::EcLevel.
  constexpr std::array<QRecLevel, 4> kLevels{QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
  return kLevels[static_cast<std::size_t>(level)];
}

int OurVersion(const CorpusItem& item) {
  static symbol::CSymbolEncoder encoder;
  return encoder.Encode(item.level, 0, true, item.shiftJis);
}

void BM_Ours(benchmark::State& state, const CorpusItem* item) {
  auto encoder = std::make_unique<symbol::CSymbolEncoder>();
  const int version = OurVersion(*item);
  // After SkipWithError the loop below runs no iterations.
  if (version == 0) state.SkipWithError("does not fit");
  for (auto _ : state) {
    benchmark::DoNotOptimize(encoder->Encode(item->level, version, false, item->shiftJis));
    benchmark::ClobberMemory();
  }
  // Counted outside the timed loop on an encoder that has already encoded this item, so buffers it
  // kept from earlier calls do not count.
  const std::size_t before = HeapAllocationCount();
  encoder->Encode(item->level, version, false, item->shiftJis);
  state.counters["allocs_per_Encode"] = static_cast<double>(HeapAllocationCount() - before);
  state.counters["version"] = version;
}

// Kanji hint: Shift_JIS double-byte characters go into kanji segments, as ours do.
void BM_Libqrencode(benchmark::State& state, const CorpusItem* item) {
  const int version = OurVersion(*item);
  for (auto _ : state) {
    // The final 1 makes the input case-sensitive; with 0 the library would turn lower-case letters
    // into capitals.
    QRcode* code = QRcode_encodeString(item->shiftJis.c_str(), version, QrencodeLevel(item->level), QR_MODE_KANJI, 1);
    if (code == nullptr) {
      state.SkipWithError("libqrencode failed");
      break;
    }
    benchmark::DoNotOptimize(code->data);
    // Freed inside the loop, so the peer's time includes releasing each symbol.
    QRcode_free(code);
  }
  // One more untimed encode, to report the version the library really used.
  QRcode* check = QRcode_encodeString(item->shiftJis.c_str(), version, QrencodeLevel(item->level), QR_MODE_KANJI, 1);
  state.counters["version"] = check ? check->version : 0;
  QRcode_free(check);
}

// Collects the per-item times so the summary can set ours beside the peer's.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Aggregates such as mean or median are skipped; with repetitions, the last one's time
      // stays.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const std::size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      Entry& entry = entries_[name.substr(slash + 1)];
      // The adjusted time is in the run's own unit: 12.5 us becomes 12.5 * 1e9 / 1e6 = 12500 ns.
      const double nanoseconds = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (name.substr(0, slash) == "Ours") {
        entry.ours = nanoseconds;
        const auto allocations = run.counters.find("allocs_per_Encode");
        if (allocations != run.counters.end()) entry.allocations = allocations->second.value;
      } else {
        entry.peer = nanoseconds;
      }
    }
  }

  void PrintSummary() const {
    std::printf("\n%-14s %12s %14s %8s %18s\n", "item", "ours (us)", "libqrencode", "ratio", "allocs/Encode");
    // Walks the corpus, not the map, to keep corpus order; items that a filter left out have no
    // entry.
    for (const CorpusItem& item : Corpus()) {
      const auto found = entries_.find(item.name);
      if (found == entries_.end()) continue;
      const Entry& e = found->second;
      // The ratio is peer over ours, so above 1 means ours is faster: 100 us against 50 us prints
      // 2.00x.
      std::printf("%-14s %12.2f %14.2f %7.2fx %18.0f\n", item.name.c_str(), e.ours / 1e3, e.peer / 1e3,
                  e.ours > 0 ? e.peer / e.ours : 0.0, e.allocations);
    }
  }

 private:
  struct Entry {
    double ours = 0;
    double peer = 0;
    double allocations = 0;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const CorpusItem& item : Corpus()) {
    benchmark::RegisterBenchmark(("Ours/" + item.name).c_str(), BM_Ours, &item)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Libqrencode/" + item.name).c_str(), BM_Libqrencode, &item)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
