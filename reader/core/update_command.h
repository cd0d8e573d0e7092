#pragma once
// The online update: the update server's page opened in the browser with the program's version,
// then the reader ends; the page and the browser do the rest.

#include <string>
#include <string_view>

#include "reader/core/action_context.h"

namespace reader {

inline constexpr int kProgramVersion = 1096;
inline constexpr int kUpdateCommand = 40035;

// The update server's host when no setting names one (the build's TAGSPRITE_UPDATE_HOST).
std::string_view DefaultUpdateHost();

// The host from $TAGSPRITE_UPDATE_HOST, else the default.
std::string UpdateHostSetting();

// "http://" + host + "/?version=1096", cut at the 100-unit buffer the design formats it into.
std::u16string UpdateUrl(std::string_view host);

// Menu command 40035: opens the update page in the browser and asks the main window to close.
// No confirmation is asked and no answer is read.
void RunUpdateCommand(const ActionContext& context, std::string_view host);

}  // namespace reader
