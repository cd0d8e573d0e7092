#include "reader_lite/engine/lite_raw_type.h"

#include <array>

namespace reader_lite {
namespace {

using enum reader_engine::RawType;

struct PrefixRule {
  std::string_view prefix;
  reader_engine::RawType code;
  std::size_t removedBytes;
};

constexpr std::string_view kWebPrefix = "http";

// Tried in this order; the web rule sits between the call link and the short message.
// clang-format off
constexpr std::array<PrefixRule, 2> kRulesBeforeWeb{{
    {"TEL:", kRawCall, 4},
    {"wtai://wp/mc;", kRawCallPage, 0},
}};
// clang-format on
// clang-format off
constexpr std::array<PrefixRule, 2> kRulesAfterWeb{{
    {"SMS:", kRawShortMessage, 0},
    {"SMTP:", kRawMail, 5},
}};
// clang-format on

}  // namespace

LiteRawType ClassifyLiteRawType(std::string_view text) {
  for (const PrefixRule& rule : kRulesBeforeWeb) {
    if (text.starts_with(rule.prefix)) return {rule.code, rule.removedBytes};
  }
  if (text.starts_with(kWebPrefix)) {
    const std::string_view rest = text.substr(kWebPrefix.size());
    return {rest.starts_with("://") || rest.starts_with("s://") ? kRawWeb : kRawNoAction, 0};
  }
  for (const PrefixRule& rule : kRulesAfterWeb) {
    if (text.starts_with(rule.prefix)) return {rule.code, rule.removedBytes};
  }
  if (text.find('@', 1) != std::string_view::npos) return {kRawMail, 0};
  return {kRawPlainText, 0};
}

}  // namespace reader_lite
