// Bitmaps from the program's embedded resources, for a build without the resource library:
// every resource is unknown.
#include "platform/raster.h"

namespace tavrin {

bool loadBitmapResource(int /*resourceId*/, Bitmap& out) {
  out = Bitmap{};
  return false;
}

}  // namespace tavrin
