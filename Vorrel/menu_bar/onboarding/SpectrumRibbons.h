#pragma once

#include <QImage>

namespace vorrel {

/// The backdrop of the welcome guide: three blurred bands of colour on ink. It has no detail, so the image is much
/// smaller than `size`, and meant to be stretched over it.
QImage spectrumRibbons(QSize size);

}  // namespace vorrel
