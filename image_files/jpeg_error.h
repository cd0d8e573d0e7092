#pragma once
// libjpeg's default fatal-error handler ends the program. This error manager formats the
// library's message instead and jumps back to the caller, which then destroys its compressor or
// decompressor and closes its file. Warnings are kept quiet, nothing is printed on the user's
// terminal; data that ends before the image does is noted in dataEndedEarly, since the library
// then goes on as if the rest of the image were grey.
//
// Use:
//   JpegErrorManager errors;
//   info.err = InstallJpegErrorManager(errors);
//   if (setjmp(errors.jump)) { /* errors.message says why */ jpeg_destroy_...(&info); ... }
// Between setjmp and the library calls keep only trivially destructible locals in that function:
// the jump skips destructors.

#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t without including them

#include <jerror.h>
#include <jpeglib.h>

namespace image_files {

struct JpegErrorManager {
  jpeg_error_mgr library;  // first, so that the library's err pointer is also ours
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool dataEndedEarly;
};

inline jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager) {
  jpeg_std_error(&manager.library);
  manager.message[0] = '\0';
  manager.dataEndedEarly = false;
  manager.library.error_exit = [](j_common_ptr info) {
    auto* self = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, self->message);
    std::longjmp(self->jump, 1);
  };
  manager.library.emit_message = [](j_common_ptr info, int level) {
    auto* self = reinterpret_cast<JpegErrorManager*>(info->err);
    if (level >= 0) return;  // trace messages
    ++info->err->num_warnings;
    if (info->err->msg_code == JWRN_JPEG_EOF) self->dataEndedEarly = true;
    (*info->err->format_message)(info, self->message);
  };
  return &manager.library;
}

}  // namespace image_files
