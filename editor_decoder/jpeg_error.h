#pragma once
// libjpeg's default fatal-error handler ends the program. This error manager formats the
// library's message instead and jumps back to the caller, which then destroys its compressor or
// decompressor and closes its file. Warnings (such as data that ends early) are kept quiet: the
// library goes on with what it has, and nothing is printed on the user's terminal.
//
// Use:
//   JpegErrorManager errors;
//   info.err = InstallJpegErrorManager(errors);
//   if (setjmp(errors.jump)) { /* errors.message says why */ jpeg_destroy_...(&info); ... }
// Between setjmp and the library calls keep only trivially destructible locals in that function:
// the jump skips destructors.

#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t without including them

#include <jpeglib.h>

namespace editor_decoder {

struct JpegErrorManager {
  jpeg_error_mgr library;  // first, so that the library's err pointer is also ours
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

inline jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager) {
  jpeg_std_error(&manager.library);
  manager.message[0] = '\0';
  manager.library.error_exit = [](j_common_ptr info) {
    auto* self = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, self->message);
    std::longjmp(self->jump, 1);
  };
  manager.library.output_message = [](j_common_ptr info) {
    (*info->err->format_message)(info, reinterpret_cast<JpegErrorManager*>(info->err)->message);
  };
  return &manager.library;
}

}  // namespace editor_decoder
