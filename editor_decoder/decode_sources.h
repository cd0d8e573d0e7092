#pragma once
// Decoding symbols from image files: BMP and JPEG as the editor reads them, PNG for the command
// line. Each returns a decoder result code (DecodeOk, DecodeNoSymbol ... DecodeNoMemory) and on
// DecodeOk the decoded Shift_JIS text. A picture larger than kMaxDecodedPixels is reduced before
// it is decoded. A given `read` receives what reading the file gave, with the system's reason for
// a file that cannot be read and the cap for a picture beyond it.

#include <string>
#include <string_view>

#include "editor_decoder/decode_result.h"
#include "editor_decoder/dib_reading.h"
#include "image_files/read_status.h"

namespace editor_decoder {

// Reads the file (ReadBmpFile); DecodeFileError when it is not a regular file or cannot be read,
// DecodeNoMemory beyond the pixel cap, DecodeBadContent when it is too short for the file and
// bitmap headers, DecodeBadFormat when it does not start with "BM", otherwise the result of
// DecodeDib on its DIB.
DecodeResult DecodeBmpFile(const std::string& path, std::string& text, image_files::ImageRead* read = nullptr);

// DecodeFileError when the file is not a regular file or cannot be read, DecodeBadFormat for a
// colour space other than grey or RGB (CMYK, YCCK), DecodeBadContent when it does not decode,
// DecodeNoMemory when its pixels cannot be held or exceed the pixel cap.
DecodeResult DecodeJpegFile(const std::string& path, std::string& text, image_files::ImageRead* read = nullptr);

// The same for PNG files.
DecodeResult DecodePngFile(const std::string& path, std::string& text, image_files::ImageRead* read = nullptr);

// The grey images DecodeJpegFile and DecodePngFile decode, with their result codes.
DecodeResult ReadJpegGrey(const std::string& path, GreyImage& grey, image_files::ImageRead* read = nullptr);
DecodeResult ReadPngGrey(const std::string& path, GreyImage& grey, image_files::ImageRead* read = nullptr);

// Decodes a grey image read from a file, as the file sources do.
DecodeResult DecodeGrey(const GreyImage& grey, std::string& text);

// The result code of an image file's read status.
DecodeResult DecodeResultOf(image_files::ReadStatus status);

// The reader of the extension's format (image_files::ReadFormatOfExtension): JPEG, PNG or BMP.
DecodeResult DecodeFileByExtension(const std::string& path, std::string_view extension, std::string& text,
                                   image_files::ImageRead* read = nullptr);

// Where a decode source hands its outcome: the editor passes texts to its content recognition
// and shows failure messages with the warning icon.
class DecodeOutcome {
 public:
  virtual ~DecodeOutcome() = default;

  // True when the text filled a form.
  virtual bool RecognizeContent(std::string_view text) = 0;
  // `detail` names the file, and after a line break the cause where one is known.
  virtual void ShowFailure(std::string_view message, std::string_view detail) = 0;
};

// Decodes the file (its extension without the dot chooses the reader) and passes the text on;
// a failure shows the message of its code, with the file and the cause as its detail. True when
// the forms were filled. The caller shows the wait cursor around the call.
bool DecodeImageFile(const std::string& path, std::string_view extension, DecodeOutcome& outcome);

}  // namespace editor_decoder
