// Bitmaps from the program's embedded resources.
#include "platform/raster.h"
#include "resources/embedded_resources.h"

namespace tavrin {

bool loadBitmapResource(int resourceId, Bitmap& out) {
  const ResourceBytes bytes = findResource(resourceId);
  return decodeBmp(bytes.data, bytes.size, out);
}

}  // namespace tavrin
