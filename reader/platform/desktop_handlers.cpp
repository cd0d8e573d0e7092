/*
 * Asks GIO for the default program of a MIME type and reports only whether one exists.
 */
#include "reader/platform/desktop_handlers.h"

#include <gio/gio.h>

namespace reader {

bool DesktopHandlesType(const std::string& mimeType) {
  GAppInfo* program = g_app_info_get_default_for_type(mimeType.c_str(), FALSE);
  if (program == nullptr) return false;
  g_object_unref(program);
  return true;
}

}  // namespace reader
