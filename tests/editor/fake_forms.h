/*
 * Connects a test to the editor core through plain member state: the test assigns the input
 * fields, the core reads them through the const getters, and the setters store what the core
 * reports for the test to compare. Values are neither checked nor linked to each other, so a test
 * can set out-of-range indices or contradictory states.
 */
#pragma once
// The window as the editor core sees it, with public fields for the test to set and read.

#include <array>
#include <string>

#include "editor/editor_forms.h"

namespace editor_test {

class FakeForms final : public editor::EditorForms {
 public:
  int level = 1;
  int version = 0;
  bool autoExtent = true;
  int carrier = 0;
  int moduleSizeNumber = 4;
  int tab = 0;
  std::array<std::string, editor::kFieldCount> fields{};
  std::string password;
  bool encryptChecked = false;

  bool encryptEnabled = false;
  // Starts as a word, not empty, so a label that was never set differs from one set to an empty
  // text.
  std::string versionLabel = "unset";
  std::string pixelSizeLabel = "unset";
  std::string title;
  // Counts calls, so a test can tell one repaint request from none or several.
  int invalidations = 0;

  int LevelIndex() const override { return level; }
  int VersionIndex() const override { return version; }
  bool AutoExtentChecked() const override { return autoExtent; }
  int CarrierIndex() const override { return carrier; }
  int ModuleSizeNumber() const override { return moduleSizeNumber; }
  int ActiveTab() const override { return tab; }
  // Indexes the array without a bounds check: field must be below kFieldCount.
  std::string FieldText(editor::FormField field) const override { return fields[field]; }
  std::string PasswordText() const override { return password; }
  bool EncryptChecked() const override { return encryptChecked; }
  void SetEncryptEnabled(bool enabled) override { encryptEnabled = enabled; }
  void SetVersionLabel(std::string_view text) override { versionLabel = text; }
  void SetPixelSizeLabel(std::string_view text) override { pixelSizeLabel = text; }
  void SetWindowTitle(std::string_view text) override { title = text; }
  void InvalidateImageView() override { ++invalidations; }
};

}  // namespace editor_test
