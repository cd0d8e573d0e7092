#include "reader_lite/engine/lite_raw_type.h"

#include <array>

namespace reader_lite {
namespace {

struct PrefixRule {
  std::string_view prefix;
  std::uint32_t code;
  std::size_t removedBytes;
};

constexpr std::string_view kWebPrefix = "http";
constexpr std::uint32_t kWebCode = 2;
constexpr std::uint32_t kNoActionCode = 0;
constexpr std::uint32_t kMailCode = 19;
constexpr std::uint32_t kPlainTextCode = 16;

// Tried in this order; the web rule sits between the call link and the short message.
// clang-format off
constexpr std::array<PrefixRule, 2> kRulesBeforeWeb{{
    {"TEL:", 1, 4},
    {"wtai://wp/mc;", 17, 0},
}};
// clang-format on
// clang-format off
constexpr std::array<PrefixRule, 2> kRulesAfterWeb{{
    {"SMS:", 18, 0},
    {"SMTP:", 19, 5},
}};
// clang-format on

}  // namespace

LiteRawType ClassifyLiteRawType(std::string_view text) {
  for (const PrefixRule& rule : kRulesBeforeWeb) {
    if (text.starts_with(rule.prefix)) return {rule.code, rule.removedBytes};
  }
  if (text.starts_with(kWebPrefix)) {
    const std::string_view rest = text.substr(kWebPrefix.size());
    return {rest.starts_with("://") || rest.starts_with("s://") ? kWebCode : kNoActionCode, 0};
  }
  for (const PrefixRule& rule : kRulesAfterWeb) {
    if (text.starts_with(rule.prefix)) return {rule.code, rule.removedBytes};
  }
  if (text.find('@', 1) != std::string_view::npos) return {kMailCode, 0};
  return {kPlainTextCode, 0};
}

}  // namespace reader_lite
