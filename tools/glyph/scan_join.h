#pragma once
// glyph scan --join: the structured-append parts found in the scanned files, joined as the
// reader joins them and written into the current folder under the name the reader gives the
// output ("tagsprite_sa.txt", "tagsprite_sa.gif", ...).

#include <array>
#include <optional>
#include <string>

#include "reader/actions/structured_append.h"
#include "reader/core/result_record.h"

namespace glyph_cli {

class ScanJoin {
 public:
  // Takes the part a file decoded to; a file that holds no part, a part of another series than
  // the first one found (another parity or number of symbols), or an unsound part is reported on
  // stderr and left out.
  void Add(const std::string& path, const reader::ResultRecord& record);

  // Writes the joined output and prints its name: kExitOk; or says which parts are missing, or
  // that the parity does not agree, and writes nothing: kExitFailure.
  int Finish();

 private:
  reader::SeriesState series_;
  std::array<std::optional<std::string>, reader::kSeriesPositions> parts_;
};

}  // namespace glyph_cli
