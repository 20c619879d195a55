#pragma once

#include <QImage>

namespace vorrel::PlateRenderer {

/// The whole of `image` stretched to `size`, as premultiplied ARGB or, without alpha, RGB32. It shrinks by averaging
/// areas and grows bicubically, which keeps text crisp. Null when either is empty or memory runs out.
QImage rasterize(const QImage& image, QSize size);

}  // namespace vorrel::PlateRenderer
