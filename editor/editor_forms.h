#pragma once
// What the editor core needs from the window: the parameter view's selections, the input view's
// texts, and the few controls the core sets. The window implements it; tests fake it.
//
// Form texts and the password cross in Shift_JIS (code page 932), as the core holds them.
// The label and title texts the core writes are UTF-8: they are display strings, and the title
// carries a file name, which on Linux is UTF-8.

#include <string>
#include <string_view>

#include "editor/tab_fields.h"

namespace editor {

class EditorForms {
 public:
  virtual ~EditorForms() = default;

  // Parameter view: selected indexes and states.
  virtual int LevelIndex() const = 0;    // 0 to 3, the EcLevel code
  virtual int VersionIndex() const = 0;  // 0 automatic, 1 to 40
  virtual bool AutoExtentChecked() const = 0;
  virtual int CarrierIndex() const = 0;      // 0 DoCoMo, 1 Vodafone, 2 (Multiple)
  virtual int ModuleSizeNumber() const = 0;  // the number in the module-size edit as shown

  // Input view.
  virtual int ActiveTab() const = 0;                         // FormTab
  virtual std::string FieldText(FormField field) const = 0;  // Shift_JIS
  virtual std::string PasswordText() const = 0;              // Shift_JIS, text tab
  virtual bool EncryptChecked() const = 0;                   // the box's tick, enabled or not
  virtual void SetEncryptEnabled(bool enabled) = 0;

  // Outputs of the encode request (UTF-8).
  virtual void SetVersionLabel(std::string_view text) = 0;    // next to the version list
  virtual void SetPixelSizeLabel(std::string_view text) = 0;  // under the pixel-size caption
  virtual void SetWindowTitle(std::string_view text) = 0;
  virtual void InvalidateImageView() = 0;  // repaint without erasing the background
};

}  // namespace editor
