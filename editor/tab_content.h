#pragma once
// The content text of the active tab: the structured form the carrier selects for the name card,
// mail and bookmark tabs, and for the text tab the text as typed or its encrypted form.

#include <string>

#include "editor/editor_forms.h"

namespace editor {

// The encrypt box is enabled exactly while a password is typed; only then does its tick count.
bool EncryptBoxEnabled(const EditorForms& forms);

// Empty when the tab has nothing to encode.
std::string BuildTabContent(const EditorForms& forms, int tab, int carrier);

}  // namespace editor
