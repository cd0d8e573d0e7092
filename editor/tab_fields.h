#pragma once
// The thirteen form fields of the four input tabs. The same names key the settings file and the
// content builders; the order is the snapshot order, tab by tab in form order.

#include <array>
#include <string_view>

#include "content/form_fields.h"

namespace editor {

enum FormTab : int { kTabNameCard = 0, kTabMail = 1, kTabBookmark = 2, kTabText = 3 };
inline constexpr int kTabCount = 4;

enum FormField : int {
  kFieldName,
  kFieldSound,
  kFieldTel1,
  kFieldTel2,
  kFieldAddr1,
  kFieldAddr2,
  kFieldMemo,  // tab 0
  kFieldMailTo,
  kFieldSubject,
  kFieldBody,  // tab 1
  kFieldTitle,
  kFieldUrl,       // tab 2
  kFieldTextData,  // tab 3
};
inline constexpr int kFieldCount = 13;

// clang-format off
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "Name", "Sound", "Tel1", "Tel2", "Addr1", "Addr2", "Memo",
    "MailTo", "Subject", "Body",
    "Title", "URL",
    "TextData",
};
// clang-format on

// Fields of one tab: [first, first + count) in FormField order.
struct TabFieldRange {
  int first;
  int count;
};
inline constexpr std::array<TabFieldRange, kTabCount> kTabFields = {{
    {kFieldName, 7},
    {kFieldMailTo, 3},
    {kFieldTitle, 2},
    {kFieldTextData, 1},
}};

// The bookmark URL edit is pre-filled with this; alone it counts as an empty URL.
using content::kUrlPlaceholder;

}  // namespace editor
