/*
 * Gathers the parts of one series and joins them into a file. Add checks a decoded record and
 * stores its bytes under the part's zero-based position, while series_ notes which positions have
 * arrived. Finish relies on both: it joins only when the series is complete and its parity agrees.
 * A rejected file costs only a message, whereas each failure in Finish ends with kExitFailure.
 */
#include "tools/glyph/scan_join.h"

#include <cstdio>
#include <vector>

#include "editor/replace_file.h"
#include "platform/text_codec.h"
#include "tools/glyph/cli_common.h"

namespace glyph_cli {
namespace {

void LeaveOut(const std::string& path, std::string_view why) {
  // A string_view need not end in a zero byte, so its length goes along as the precision.
  std::fprintf(stderr, "glyph scan: %s: %.*s\n", path.c_str(), static_cast<int>(why.size()), why.data());
}

bool WriteOutput(const std::string& name, std::string_view bytes) {
  editor::FileReplacement file;
  std::FILE* stream = file.Open(name);
  // The order of the tests matters: Commit is reached only after a successful open and a complete
  // write.
  return stream != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && file.Commit();
}

}  // namespace

void ScanJoin::Add(const std::string& path, const reader::ResultRecord& record) {
  if (record.type != reader::TypeAppendPart) return LeaveOut(path, "not a structured-append part");
  const reader::CheckedPart part = reader::CheckPart(record);
  if (!part.header) return LeaveOut(path, part.defect);
  const reader::PartHeader& header = *part.header;
  // Positions count from 0 but are printed from 1: position 2 with lastPosition 4 reads "part 3 of
  // 5".
  if (const std::string_view mismatch = series_.Mismatch(header); !mismatch.empty()) {
    return LeaveOut(path, "part " + std::to_string(header.position + 1) + " of " +
                              std::to_string(header.lastPosition + 1) +
                              " is of another series than the first part's (" + std::string(mismatch) + ")");
  }
  const auto position = static_cast<std::size_t>(header.position);
  if (series_.PartReceived[position] != 0) return;  // the same symbol in another picture
  // Receive and the store below belong together: Finish trusts series_ to tell which slots of
  // parts_ are filled.
  series_.Receive(header);
  parts_[position] = std::string(reader::PartData(record, header.length));
}

int ScanJoin::Finish() {
  if (series_.PartCount == 0) {
    std::fprintf(stderr, "glyph scan: no structured-append part found\n");
    return kExitFailure;
  }
  const int total = series_.PartTotal;
  if (!series_.Complete()) {
    const std::string missing = platform::Utf16ToUtf8(reader::MissingPositions(series_, total));
    std::fprintf(stderr, "glyph scan: parts missing: %s (of %d)\n", missing.c_str(), total);
    return kExitFailure;
  }
  if (!series_.ParityAgrees()) {
    std::fprintf(stderr, "glyph scan: the parts do not agree with the series parity; nothing joined\n");
    return kExitFailure;
  }
  std::vector<std::string_view> rest;
  // Dereferencing is sound because Complete() passed above. With a total of 3, rest views
  // positions 1 and 2, and position 0 is handed over separately.
  for (int position = 1; position < total; ++position) rest.emplace_back(*parts_[static_cast<std::size_t>(position)]);
  const reader::JoinedOutput output = reader::JoinSeries(parts_[0], rest);
  const std::string name(output.name);
  if (!WriteOutput(name, output.bytes)) {
    std::fprintf(stderr, "glyph scan: cannot write '%s'\n", name.c_str());
    return kExitFailure;
  }
  WriteStdout(name + "\n");
  return kExitOk;
}

}  // namespace glyph_cli
