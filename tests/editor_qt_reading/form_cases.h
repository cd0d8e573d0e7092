/*
 * Supplies the shared table of symbol contents, each with the tab it belongs to and the text that
 * tab's fields must show after reading. Tests turn a content into an image file, open it and
 * compare the fields with the entry. Order matters, because tests also pick entries by index: 0 is
 * the name card and 3 the plain text.
 */
#pragma once
// One content of each form and the fields it fills.

#include <QString>

#include <ostream>
#include <utility>
#include <vector>

#include "editor/tab_fields.h"

namespace editor_qt {

struct FormCase {
  const char* name;
  QString content;
  int tab;
  // Must not be empty, since a test takes the first pair as the field to edit. An empty QString
  // means the field has to be blank.
  std::vector<std::pair<editor::FormField, QString>> fields;  // every field of the tab
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in failure output.
inline void PrintTo(const FormCase& form, std::ostream* out) { *out << form.name; }

inline const std::vector<FormCase>& FormCases() {
  // clang-format off
  static const std::vector<FormCase> cases = {
      {"NameCard",
       QStringLiteral("MECARD:N:山田,太郎;SOUND:ﾔﾏﾀﾞ,ﾀﾛｳ;TEL:0312345678;TEL:09012345678;"
                      "EMAIL:taro@example.jp;NOTE:会議室\\;二階;;"),
       editor::kTabNameCard,
       {{editor::kFieldName, QStringLiteral("山田 太郎")},
        {editor::kFieldSound, QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ")},
        {editor::kFieldTel1, QStringLiteral("0312345678")},
        {editor::kFieldTel2, QStringLiteral("09012345678")},
        {editor::kFieldAddr1, QStringLiteral("taro@example.jp")},
        {editor::kFieldAddr2, QString()},
        {editor::kFieldMemo, QStringLiteral("会議室;二階")}}},
      {"Mail",
       QStringLiteral("MATMSG:TO:hanako@example.jp;SUB:打ち合わせ;BODY:明日\r\n十時に。;;"),
       editor::kTabMail,
       {{editor::kFieldMailTo, QStringLiteral("hanako@example.jp")},
        {editor::kFieldSubject, QStringLiteral("打ち合わせ")},
        {editor::kFieldBody, QStringLiteral("明日\r\n十時に。")}}},
      {"Bookmark",
       QStringLiteral("MEBKM:TITLE:例の店;URL:http://example.jp/shop;;"),
       editor::kTabBookmark,
       {{editor::kFieldTitle, QStringLiteral("例の店")}, {editor::kFieldUrl, QStringLiteral("http://example.jp/shop")}}},
      {"Text", QStringLiteral("ただのテキスト 123"), editor::kTabText,
       {{editor::kFieldTextData, QStringLiteral("ただのテキスト 123")}}},
  };
  // clang-format on
  return cases;
}

}  // namespace editor_qt
