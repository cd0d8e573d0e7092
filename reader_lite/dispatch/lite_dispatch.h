#pragma once
// The earlier reader's dispatcher: acts on the engine's raw result directly, one action per raw
// type, with its own prompts.

#include <filesystem>
#include <string>

#include "reader/core/platform_interfaces.h"
#include "reader_lite/dispatch/lite_phone_services.h"
#include "reader_lite/engine/lite_engine_context.h"

namespace reader_lite {

struct LiteDispatchContext {
  reader::MainWindow* mainWindow = nullptr;
  reader::Prompt* prompt = nullptr;
  reader::Launcher* launcher = nullptr;
  reader::SoundPlayer* sound = nullptr;  // none: no sound
  LitePhoneServices* phone = nullptr;
  std::filesystem::path dataFolder;  // find.wav
  std::filesystem::path pageFolder;  // the call pages, a private folder
  std::string skypeProgram;          // the program Skype calls are handed to
};

// Plays the found sound, then runs the action of the result's raw type. The decoded texts are
// turned from UTF-8 in place, so the result is changed.
void LiteDispatch(const LiteDispatchContext& context, LiteEngineResult& result);

// mailto: URL of a mail text "address[:subject[:body]]"; subject and body (and any "?", "&",
// "#" or "%" in the address) percent-encoded, so that the symbol's text cannot add fields.
std::string LiteMailtoUrl(std::u16string_view text);

}  // namespace reader_lite
