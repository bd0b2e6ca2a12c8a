// The program's pictures, cursors, icon and sounds, embedded at build time from the files under
// resources/ (made by resources/generator and committed). The tables are constant data written
// by the build; everyone who loads a bitmap, cursor, icon or sound reads them here.
#pragma once

#include <cstddef>

namespace tavrin {

struct ResourceBytes {
    const unsigned char* data;
    std::size_t size;
};

// Bitmaps, cursors, the icon and the sounds have ids of their own, and some numbers are used by
// more than one kind (bitmap 134 is the white king, sound 134 the move click).
enum class ResourceKind { Bitmap, Cursor, CursorMask, Icon, Sound };

struct CursorHotspot {
    int x;
    int y;
};

// The bytes of a whole file: a 24-bit bottom-up BMP (bitmaps, cursor images and masks, the
// icon) or a 16-bit PCM WAV (sounds). {nullptr, 0} when there is no such resource.
ResourceBytes findResource(ResourceKind kind, int id);

// The bitmap with this id; {nullptr, 0} when unknown.
ResourceBytes findResource(int id);

// The mask bitmap drawn with a piece or marker bitmap (105 and 134 -> 106, 107 and 135 -> 108,
// 132 -> 133, 160 -> 161); -1 for a bitmap drawn without a mask. A cursor's mask has the
// cursor's own id as ResourceKind::CursorMask. Masks are black where the picture is opaque and
// white elsewhere; the pictures are black outside.
int maskIdOf(int bitmapId);

// Hotspot of cursor 121, 122 or 123 in pixels from the top left; {0, 0} for an unknown id.
CursorHotspot cursorHotspot(int cursorId);

}  // namespace tavrin
