#pragma once
// What every action needs: the texts, the main window, the platform services and the folders.
// Set up by the decode thread when it starts; read by the dispatcher and the actions.

#include <filesystem>

#include "reader/core/content_actions.h"
#include "reader/core/platform_interfaces.h"
#include "reader/core/resource_module.h"
#include "reader/core/web_dialogs.h"

namespace reader {

struct ReaderPaths {
  std::filesystem::path dataFolder;        // the program's own files: find.wav, resource files
  std::filesystem::path tempFolder;        // private temporary folder (PrepareTempFolder)
  std::filesystem::path favouritesFolder;  // Internet shortcuts
};

struct ActionContext {
  const ResourceModule* resources = nullptr;
  MainWindow* mainWindow = nullptr;
  Prompt* prompt = nullptr;
  Launcher* launcher = nullptr;
  SoundPlayer* sound = nullptr;              // none: no sound
  WebDialogs* webDialogs = nullptr;          // none: bookmarks are shown as text
  ContentActions* contentActions = nullptr;  // none: those contents are shown as text
  FileStore* files = nullptr;                // none: the files are written to disk
  ReaderPaths paths;
  int dialogStyle = 1;
};

}  // namespace reader
