/*
 * Drives EditorState through a fake set of forms: a test fills in the fields, calls the state and
 * reads back the labels, title and flags it wrote. The state works on the forms it was built with,
 * so a field changed later counts at the next call. UpdateSymbol turns the current tab into
 * content and a bitmap, which is compared with one encoded here directly. The other tests cover
 * the module size, the per-tab snapshots that decide whether a tab is modified, the file name in
 * the title, and settings saved by one state and loaded by another.
 */
#include "editor/editor_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/encrypted_text.h"
#include "editor_test_support.h"
#include "fake_forms.h"
#include "symbol/symbol_encoder.h"

namespace {

using editor::EditorState;
using editor_test::FakeForms;

// The bitmap the encoder's own matrix gives for this content: what UpdateSymbol must show.
editor::SymbolBitmap ExpectedBitmap(const FakeForms& forms, const std::string& content) {
  // The content goes in finished, already encrypted or in MEBKM form, so only the encoding is
  // repeated here and not the choice of content.
  symbol::CSymbolEncoder encoder;
  const int version =
      encoder.Encode(static_cast<symbol::EcLevel>(forms.level), forms.version, forms.autoExtent, content);
  // The bitmap is sized by the version the encoder returns, which may be larger than the one asked
  // for: 5 becomes 7 for the long text.
  return editor::SymbolBitmap::FromModules(encoder.modules(), version);
}

bool SameBitmap(const editor::SymbolBitmap& a, const editor::SymbolBitmap& b) {
  // The sides are compared first, so the loops never ask for a module that one of the bitmaps
  // lacks.
  if (a.side() != b.side()) return false;
  for (int y = 0; y < a.side(); ++y) {
    for (int x = 0; x < a.side(); ++x) {
      if (a.IsDark(x, y) != b.IsDark(x, y)) return false;
    }
  }
  return true;
}

struct UpdateCase {
  const char* name;
  // Changes only what the case needs in a fresh FakeForms; everything else keeps its default.
  std::function<void(FakeForms&)> fill;
  editor::SymbolState state;
  int symbolVersion;
  const char* versionLabel;
  const char* pixelSizeLabel;
  bool encryptEnabled;
  std::function<std::string(const FakeForms&)> expectedContent;  // null: no symbol
};

// The encrypt box is enabled by the password alone, even with no text. If it is ticked but the
// password is gone, the text is encoded plain. A version label appears only if the version was
// chosen automatically or had to grow. The pixel label is the side with its quiet zone times
// module size 4: version 7 gives (45 + 8) * 4 = 212.
TEST(EditorStateTest, UpdateSymbolFollowsTheFormsAndParameters) {
  // Version 6 at level M holds 106 bytes and version 7 holds 122, so 110 is just too long for 6.
  const std::string longText(110, 'a');  // byte mode: version 7 at level M
  // clang-format off
  const UpdateCase cases[] = {
      {"empty name card, (Multiple), mail filled",
       [](FakeForms& f) { f.carrier = 2; f.fields[editor::kFieldMailTo] = "a@b.c"; },
       editor::kSymbolNoData, 0, "", "", false, nullptr},
      {"name card with a reading only, (Multiple)",
       [](FakeForms& f) { f.carrier = 2; f.fields[editor::kFieldSound] = "\x83\x84\x83\x7d"; },
       editor::kSymbolNoData, 0, "", "", false, nullptr},
      {"automatic version, short text",
       [](FakeForms& f) { f.tab = 3; f.fields[editor::kFieldTextData] = "hello"; },
       editor::kSymbolShown, 1, "(1)", "116 × 116", false,
       [](const FakeForms& f) { return f.fields[editor::kFieldTextData]; }},
      {"fixed version that fits shows no version label",
       [](FakeForms& f) { f.tab = 3; f.version = 3; f.fields[editor::kFieldTextData] = "hello"; },
       editor::kSymbolShown, 3, "", "148 × 148", false,
       [](const FakeForms& f) { return f.fields[editor::kFieldTextData]; }},
      {"version 5 needing 7, auto extent on",
       [&](FakeForms& f) { f.tab = 3; f.version = 5; f.fields[editor::kFieldTextData] = longText; },
       editor::kSymbolShown, 7, "(7)", "212 × 212", false,
       [](const FakeForms& f) { return f.fields[editor::kFieldTextData]; }},
      {"version 5 needing 7, auto extent off",
       [&](FakeForms& f) { f.tab = 3; f.version = 5; f.autoExtent = false; f.fields[editor::kFieldTextData] = longText; },
       editor::kSymbolCapacityExceeded, 0, "", "", false, nullptr},
      {"text too long for version 40",
       [](FakeForms& f) { f.tab = 3; f.level = 3; f.fields[editor::kFieldTextData] = std::string(1300, 'a'); },
       editor::kSymbolCapacityExceeded, 0, "", "", false, nullptr},
      {"encrypted text",
       [](FakeForms& f) { f.tab = 3; f.password = "pw"; f.encryptChecked = true; f.fields[editor::kFieldTextData] = "secret"; },
       editor::kSymbolShown, 2, "(2)", "132 × 132", true,  // 36 alphanumeric characters
       [](const FakeForms& f) { return content::MakeEncryptedText(f.password, f.fields[editor::kFieldTextData]); }},
      {"encrypt ticked, text deleted",
       [](FakeForms& f) { f.tab = 3; f.password = "pw"; f.encryptChecked = true; },
       editor::kSymbolNoData, 0, "", "", true, nullptr},
      {"encrypt ticked, password deleted: the plain text",
       [](FakeForms& f) { f.tab = 3; f.encryptChecked = true; f.fields[editor::kFieldTextData] = "secret"; },
       editor::kSymbolShown, 1, "(1)", "116 × 116", false,
       [](const FakeForms& f) { return f.fields[editor::kFieldTextData]; }},
      {"bookmark as MEBKM",
       [](FakeForms& f) { f.tab = 2; f.fields[editor::kFieldTitle] = "Site"; f.fields[editor::kFieldUrl] = "http://a.b/"; },
       editor::kSymbolShown, 3, "(3)", "148 × 148", false,
       [](const FakeForms&) { return std::string("MEBKM:TITLE:Site;URL:http\\://a.b/;;"); }},
  };
  // clang-format on
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeForms forms;
    c.fill(forms);
    EditorState state(forms);
    state.UpdateSymbol();
    EXPECT_EQ(state.symbolState(), c.state);
    EXPECT_EQ(state.symbolVersion(), c.symbolVersion);
    EXPECT_EQ(forms.versionLabel, c.versionLabel);
    EXPECT_EQ(forms.pixelSizeLabel, c.pixelSizeLabel);
    EXPECT_EQ(forms.encryptEnabled, c.encryptEnabled);
    // One repaint is asked for in each case, also without a symbol, since an old picture has to
    // go.
    EXPECT_EQ(forms.invalidations, 1);
    EXPECT_EQ(forms.title, "無題 - Varnel Glyphwright");
    if (c.expectedContent) {
      // A symbol has 4 * version + 17 modules a side, and the quiet zone adds 8.
      EXPECT_EQ(state.bitmapSize(), 4 * c.symbolVersion + 25);
      EXPECT_TRUE(SameBitmap(state.symbolBitmap(), ExpectedBitmap(forms, c.expectedContent(forms))));
    }
  }
}

// The text tab holding a short text.
FakeForms TextTabForms() {
  FakeForms forms;
  forms.tab = editor::kTabText;
  forms.fields[editor::kFieldTextData] = "hello";
  return forms;
}

TEST(EditorStateTest, AFailedEncodeKeepsThePreviousBitmapButShowsNone) {
  FakeForms forms = TextTabForms();
  EditorState state(forms);
  state.UpdateSymbol();
  // This is a copy, so the later comparison is not the state's bitmap against itself.
  const editor::SymbolBitmap shown = state.symbolBitmap();
  forms.fields[editor::kFieldTextData].clear();
  state.UpdateSymbol();
  EXPECT_EQ(state.symbolState(), editor::kSymbolNoData);
  // The bitmap alone does not tell whether there is a symbol to show; code that draws it has to
  // ask symbolState first.
  EXPECT_TRUE(SameBitmap(state.symbolBitmap(), shown));
}

TEST(EditorStateTest, ModuleSizeOutsideOneToTwentyEmptiesTheLabelAndKeepsTheSize) {
  FakeForms forms = TextTabForms();
  EditorState state(forms);
  // The sizes below are the 29 modules of a version 1 symbol times the module size, so that symbol
  // has to be made first.
  state.UpdateSymbol();
  // Just below the range, just above it, and negative.
  for (int outside : {0, 21, -3}) {
    state.UpdatePixelSizeLabel(outside);
    EXPECT_EQ(forms.pixelSizeLabel, "");
    // The refused number is not clamped either: the size stays at the 4 it started with.
    EXPECT_EQ(state.moduleSize(), 4);
  }
  state.UpdatePixelSizeLabel(20);
  EXPECT_EQ(forms.pixelSizeLabel, "580 × 580");
  EXPECT_EQ(state.moduleSize(), 20);
  state.UpdatePixelSizeLabel(1);
  EXPECT_EQ(forms.pixelSizeLabel, "29 × 29");
  EXPECT_EQ(forms.invalidations, 1);  // the module size never re-encodes
}

TEST(EditorStateTest, ModificationFollowsTheSnapshots) {
  FakeForms forms;
  EditorState state(forms);
  forms.fields[editor::kFieldUrl] = "http://";
  EXPECT_FALSE(state.IsTabModified(editor::kTabBookmark));  // the pre-filled scheme is no text
  forms.fields[editor::kFieldTitle] = "Site";
  EXPECT_TRUE(state.IsTabModified(editor::kTabBookmark));
  // Each tab is judged by its own fields, so an edited bookmark leaves the name card unmodified.
  EXPECT_FALSE(state.IsTabModified(editor::kTabNameCard));

  state.TakeSnapshot(editor::kTabBookmark);
  EXPECT_FALSE(state.IsTabModified(editor::kTabBookmark));
  // The bare scheme is stored as empty text, the same way the comparison treats it.
  EXPECT_EQ(state.snapshot(editor::kFieldUrl), "");
  forms.fields[editor::kFieldTitle].clear();
  EXPECT_FALSE(state.IsTabModified(editor::kTabBookmark));  // emptying a field is no change
  forms.fields[editor::kFieldUrl] = "http://x.y/";
  // The address now differs from the empty text in the snapshot, and one such field is enough for
  // the whole tab.
  EXPECT_TRUE(state.IsTabModified(editor::kTabBookmark));
}

TEST(EditorStateTest, TheTitleShowsTheTabsFile) {
  FakeForms forms;
  EditorState state(forms);
  state.RecordTabFile(editor::kTabMail, "/home/u/pictures/card.JPEG");
  EXPECT_EQ(state.tabFile(editor::kTabMail).name, "card.JPEG");
  // The extension comes without its dot and keeps its capitals, so code that compares it has to
  // allow for both cases.
  EXPECT_EQ(state.tabFile(editor::kTabMail).extension, "JPEG");
  // The title is brought up to date by its own call after the tab's file has changed, here and
  // after the reset.
  state.UpdateTitle(editor::kTabMail);
  EXPECT_EQ(forms.title, "card.JPEG - Varnel Glyphwright");
  state.ResetTabFile(editor::kTabMail);
  state.UpdateTitle(editor::kTabMail);
  // With no file recorded the title falls back to 無題, untitled.
  EXPECT_EQ(forms.title, "無題 - Varnel Glyphwright");
  EXPECT_EQ(state.tabFile(editor::kTabMail).path, "");
}

TEST(EditorStateTest, SettingsRoundTripThroughTheForms) {
  // Loaded texts go into the snapshots; the window moves them into the edits and clears them.
  FakeForms forms;
  EditorState state(forms);
  editor_test::ScratchFolder folder;
  const editor::SettingsFiles files{folder.File("Glyphwright.conf"), folder.File("settings-key")};
  forms.level = 3;
  forms.moduleSizeNumber = 7;
  forms.fields[editor::kFieldBody] = "body";
  forms.password = "pw";
  // The function returns a reference, so the password is set through it.
  state.rememberedDecryptionPassword() = "remembered";
  ASSERT_TRUE(state.SaveSettings(files));

  // New forms and a new state share nothing with the first pair but the two files, so every value
  // found below has been through them.
  FakeForms next;
  EditorState restarted(next);
  restarted.LoadSettings(files);
  EXPECT_EQ(restarted.loadedSettings().level, 3);
  // The saved size came from the number in the forms; loading makes it the module size of the new
  // state.
  EXPECT_EQ(restarted.moduleSize(), 7);
  EXPECT_EQ(restarted.snapshot(editor::kFieldBody), "body");
  // The encryption password and the remembered decryption password are kept apart, and neither may
  // turn up in place of the other.
  EXPECT_EQ(restarted.loadedSettings().encPwd, "pw");
  EXPECT_EQ(restarted.rememberedDecryptionPassword(), "remembered");
}

}  // namespace
