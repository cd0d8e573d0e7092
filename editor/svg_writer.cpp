/*
 * Turns a symbol bitmap into a complete SVG text. Dark modules are gathered row by row into one
 * path measured in modules, and the viewBox stretches those units to the pixel size, so the path
 * itself does not depend on the module size.
 */
#include "editor/svg_writer.h"

namespace editor {
namespace {

// "M x,y h n v1 h-n z" for every run of dark modules in a row.
std::string DarkRunsPath(const SymbolBitmap& bitmap) {
  std::string path;
  const int side = bitmap.side();
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side;) {
      if (!bitmap.IsDark(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < side && bitmap.IsDark(x, y)) ++x;
      const std::string run = std::to_string(x - start);
      // Modules 2 to 4 of row 5 give M2,5h3v1h-3z: a rectangle one unit high whose left edge is
      // drawn by the closing z.
      path += "M" + std::to_string(start) + "," + std::to_string(y) + "h" + run + "v1h-" + run + "z";
    }
  }
  return path;
}

}  // namespace

std::string SymbolSvg(const SymbolBitmap& bitmap, int moduleSize) {
  const std::string units = std::to_string(bitmap.side());
  const std::string pixels = std::to_string(ScaledSide(bitmap, moduleSize));
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         pixels + "\" height=\"" + pixels + "\" viewBox=\"0 0 " + units + " " + units +
         "\" shape-rendering=\"crispEdges\">\n"
         "<rect width=\"" +
         units + "\" height=\"" + units +
         "\" fill=\"#ffffff\"/>\n"
         "<path fill=\"#000000\" d=\"" +
         DarkRunsPath(bitmap) +
         "\"/>\n"
         "</svg>\n";
}

}  // namespace editor
