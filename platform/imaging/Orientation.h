#pragma once

#include "base/Bytes.h"
#include "platform/imaging/Bitmap.h"

// An orientation is a number of the Exif standard: 1 is upright, 2 to 8 mirror or turn. Any other counts as upright.
namespace vorrel::imaging {

/// The orientation in an Exif block that starts with its byte-order mark; 1 if it has none or is damaged.
int exifOrientation(ByteView exif);

PixelSize uprightSize(PixelSize stored, int orientation);
Bitmap upright(Bitmap stored, int orientation);

}  // namespace vorrel::imaging
