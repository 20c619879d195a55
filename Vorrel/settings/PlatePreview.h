#pragma once

#include <QImage>
#include <QWidget>

#include "Vorrel/plating/PlateStyle.h"

namespace vorrel {

/// A drawing of a small window, which stands in for the user's screenshot.
QImage sampleScreenshot(double pixelRatio);

/// The sample screenshot as the renderer plates it. It is rendered while painting, and only at the size it is shown in.
class PlatePreview : public QWidget {
public:
    PlatePreview();

    void setPlateStyle(const PlateStyle& style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlateStyle style_;
    QImage plate_;
    /// The pixel ratio that `plate_` was rendered for; 0 while it is out of date.
    double renderedRatio_ = 0;
};

}  // namespace vorrel
