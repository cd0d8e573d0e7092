#pragma once
// Where the window hands over the ways of reading a symbol into the forms: the Open command,
// the screen capture and dropped images or files. The frame calls these; the decode sources
// implement them.

class QMimeData;

namespace editor_qt {

class SymbolReader {
 public:
  virtual ~SymbolReader() = default;

  virtual void OpenImageFile() = 0;  // Open (Ctrl+O)
  virtual void ReadScreen() = 0;     // Screen read (Ctrl+D)
  // Dropped data, after the drop has returned; the frame has checked the busy flag.
  virtual void ReadDroppedData(const QMimeData& data) = 0;
  virtual bool CanReadDroppedData(const QMimeData& data) const = 0;
};

}  // namespace editor_qt
