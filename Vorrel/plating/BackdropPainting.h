#pragma once

#include <QImage>
#include <QRegion>

#include "Vorrel/plating/PlateBackdrop.h"

// Stateless, for any thread.
namespace vorrel::PlateRenderer {

/// Paints `area` of a 32-bit `canvas` with its share of a backdrop that spans the whole bitmap. The screenshot only
/// matters to an automatic backdrop.
void drawBackdrop(QImage& canvas, const QRegion& area, const PlateBackdrop& backdrop, const QImage& shot);

/// The same for a mesh, grain included.
void drawMesh(QImage& canvas, const QRegion& area, const MeshSpec& mesh);
/// Lays the grain over `area`, in tiles that start at the canvas's bottom-left corner.
void drawNoise(QImage& canvas, const QRegion& area, double opacity);

struct EdgeColors {
    PlateColor top;
    PlateColor bottom;
};

/// The average colours of the image's top and bottom bands. What is transparent counts as black.
EdgeColors sampleEdgeColors(const QImage& image);

/// The mesh that an automatic backdrop stands for.
MeshSpec autoMesh(const QImage& shot);

/// How light the backdrop looks, from 0 to 1.
double backdropLuminance(const PlateBackdrop& backdrop, const QImage& shot);

}  // namespace vorrel::PlateRenderer
