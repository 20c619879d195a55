#include "Vorrel/plating/PlateRenderer.h"

#include <cmath>
#include <limits>

#include "Vorrel/plating/BackdropPainting.h"
#include "Vorrel/plating/BackdropPreset.h"
#include "Vorrel/plating/Resampling.h"
#include "tests/Vorrel/plating/Shots.h"

namespace vorrel {
namespace {

using namespace PlateRenderer;

constexpr PlateColor white = PlateColor::hex(0xFFFFFF);

PlateBackdrop preset(std::string_view id) {
    return BackdropPreset::lookup(id)->backdrop;
}

QImage painted(const PlateBackdrop& backdrop, QSize size = {200, 100}) {
    QImage canvas = plainShot(size, Qt::transparent);
    drawBackdrop(canvas, canvas.rect(), backdrop, {});
    return canvas;
}

TEST(PlateRenderer, SizesThePlateByPaddingAspectAndScale) {
    const QImage shot = plainShot({1000, 600}, Qt::red);
    const std::pair<PlateStyle, QSize> cases[] = {
        {{}, {2216, 1416}},
        {{.aspect = PlateRatio{16, 9}}, {2517, 1416}},
        {{.aspect = PlateRatio{1, 1}, .scale = 1}, {1108, 1108}},
        {{.aspect = PlateRatio{4, 5}, .scale = 1}, {1108, 1385}},
        {{.aspect = PlateRatio{4, 0}, .scale = 0}, {111, 71}},
        {{.aspect = PlateRatio{-4, 5}, .scale = 0.05}, {111, 71}},
    };
    for (const auto& [style, size] : cases) EXPECT_EQ(render(shot, style).size(), size);
    EXPECT_EQ(render(plainShot({1, 1}, Qt::red), {}).size(), QSize(2, 2));
}

TEST(PlateRenderer, RefusesWhatCannotOrShouldNotBeDrawn) {
    const QImage shot = plainShot({1000, 600}, Qt::red);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (const double padding : {std::nan(""), infinity, -infinity, 1e300, 1e9, 10.0, -0.3}) {
        EXPECT_TRUE(render(shot, {.paddingFraction = padding}).isNull()) << padding;
    }
    EXPECT_TRUE(render(shot, {.scale = std::nan("")}).isNull());
    EXPECT_TRUE(render({}, {}).isNull());
    EXPECT_TRUE(render(plainShot({4, 4}, Qt::red), {.paddingFraction = 0, .scale = 0.1}).isNull());
    EXPECT_TRUE(render(QImage(12000, 12000, QImage::Format_Mono), {}).isNull());
    EXPECT_TRUE(render(plainShot({12000, 10}, Qt::red), {.aspect = PlateRatio{1, 1}}).isNull());
    EXPECT_FALSE(
        render(shot, {.cornerRadiusFraction = std::nan(""), .shadowOpacity = infinity, .scale = 0.2}).isNull());
}

TEST(PlateRenderer, FillsTheWholeBitmapAndRepeatsItself) {
    const QImage shot = plainShot({1000, 604}, Qt::red);
    const PlateStyle style{.backdrop = preset("paper"), .aspect = PlateRatio{16, 9}};
    const QImage plate = render(shot, style);
    ASSERT_EQ(plate.size(), QSize(2532, 1424));
    EXPECT_EQ(plate.convertToFormat(QImage::Format_Alpha8),
              plainShot(plate.size(), Qt::black).convertToFormat(QImage::Format_Alpha8));
    EXPECT_EQ(render(shot, style), plate);
}

TEST(PlateRenderer, RoundsAndRimsAnOpaqueShot) {
    const QImage shot = plainShot({200, 100}, Qt::black);
    PlateStyle style{.backdrop = white, .paddingFraction = 0.1, .cornerRadiusFraction = 0.2, .shadowOpacity = 0};
    const auto acrossLeftEdge = [&] {
        const QImage plate = render(shot, style);
        return std::vector{qRed(plate.pixel(18, 120)), qRed(plate.pixel(19, 120)), qRed(plate.pixel(20, 120)),
                           qRed(plate.pixel(21, 120))};
    };
    EXPECT_THAT(acrossLeftEdge(), testing::ElementsAre(255, 229, 140, 0));
    EXPECT_THAT(render(shot, style).pixel(28, 28), ColorNear(Qt::white, 0));
    EXPECT_THAT(render(shot, style).pixel(35, 35), ColorNear(Qt::black, 0));
    style.backdrop = PlateColor::hex(0x646464);
    EXPECT_THAT(acrossLeftEdge(), testing::ElementsAre(100, 55, 77, 0));
}

TEST(PlateRenderer, TheShadowFallsDownwardsAndFadesSmoothly) {
    const QImage plate =
        render(plainShot({1000, 1000}, Qt::red), {.backdrop = white, .paddingFraction = 0.3, .scale = 1});
    EXPECT_GT(qRed(plate.pixel(800, 295)), 245);
    EXPECT_NEAR(qRed(plate.pixel(800, 1305)), 175, 8);
    for (int y = 1305; y < 1599; ++y) {
        ASSERT_THAT(qRed(plate.pixel(800, y + 1)) - qRed(plate.pixel(800, y)),
                    testing::AllOf(testing::Ge(0), testing::Le(4)))
            << y;
    }
    EXPECT_EQ(qRed(plate.pixel(800, 1599)), 255);
}

TEST(PlateRenderer, TheShadowsCasterIsNeverPainted) {
    const PlateStyle style{.backdrop = white, .scale = 1};
    QImage holed = plainShot({200, 200}, Qt::red).convertToFormat(QImage::Format_ARGB32);
    holed.setPixel(100, 100, 0);
    EXPECT_THAT(render(holed, style).pixel(118, 118), ColorNear(QColor(165, 165, 165), 4)) << "shaded, but not black";

    const QImage veil = withRoundedRect(plainShot({200, 200}, Qt::transparent), 30, QColor(255, 0, 0, 64));
    EXPECT_THAT(render(veil, style).pixel(118, 118), ColorNear(QColor(236, 172, 172), 4)) << "drawn once";
}

TEST(PlateRenderer, AShapedShotKeepsItsOutlineAndGetsNoRim) {
    QImage shot = withCard(plainShot({200, 200}, Qt::transparent), {0, 50, 200, 50});
    ASSERT_TRUE(hasTransparentCorners(shot));
    const QImage plate = render(shot, {.backdrop = white, .paddingFraction = 0.1, .scale = 1});
    EXPECT_EQ(plate.pixel(20, 75), shot.pixel(0, 55));
    EXPECT_LT(qRed(plate.pixel(120, 121)), 200);
    EXPECT_EQ(qRed(plate.pixel(120, 221)), 255);

    shot.setPixel(199, 199, qRgba(0, 0, 0, 64));
    EXPECT_TRUE(hasTransparentCorners(shot));
    shot.setPixel(199, 199, qRgba(0, 0, 0, 65));
    EXPECT_FALSE(hasTransparentCorners(shot));
    EXPECT_FALSE(hasTransparentCorners(plainShot({4, 100}, Qt::transparent)));
}

TEST(BackdropPainting, GradientsRunTheWayTheyAreNamed) {
    const auto wash = [](double angle) { return MeshSpec{.linear = LinearWash{{{{}, 0}, {white, 1}}, angle}}; };
    const std::tuple<PlateBackdrop, QPoint, QPoint> cases[] = {
        {GradientBackdrop{{}, white, GradientDirection::vertical}, {199, 0}, {0, 99}},
        {GradientBackdrop{{}, white, GradientDirection::horizontal}, {0, 99}, {199, 0}},
        {GradientBackdrop{{}, white, GradientDirection::diagonal}, {0, 0}, {199, 99}},
        {wash(0), {199, 99}, {0, 0}},
        {wash(90), {0, 99}, {199, 0}},
        {wash(135), {0, 0}, {199, 99}},
        {MeshSpec{.points = {{{1, 1, 1, 0}, 0.2525, 0.205, 0.25, 1}}}, {50, 80}, {50, 20}},
    };
    for (const auto& [backdrop, dark, light] : cases) {
        EXPECT_THAT(painted(backdrop).pixel(dark), ColorNear(Qt::black, 3));
        EXPECT_THAT(painted(backdrop).pixel(light), ColorNear(Qt::white, 3));
    }
    EXPECT_EQ(painted(MeshSpec{.linear = LinearWash{{{white, 0}}}}), painted(PlateColor{})) << "one stop is no wash";
    const QImage vignetted = painted(MeshSpec{.base = white, .vignette = 1});
    EXPECT_EQ(qRed(vignetted.pixel(100, 45)), 255);
    EXPECT_LT(qRed(vignetted.pixel(0, 99)), qRed(vignetted.pixel(0, 0)) - 10);
}

TEST(BackdropPainting, AFaintBlobFadesWithoutRings) {
    const QImage blob = painted(
        MeshSpec{.base = PlateColor::hex(0xF1E6F7), .points = {{PlateColor::hex(0xB7C5F9), 0, 0, 1, 0.7}}}, {1000, 2});
    for (int x = 1; x < 1000; ++x) ASSERT_GE(qGreen(blob.pixel(x, 0)), qGreen(blob.pixel(x - 1, 0))) << x;
}

TEST(BackdropPainting, TheGrainIsAnchoredAtTheBottomLeft) {
    const QImage grain = painted(MeshSpec{.base = PlateColor::hex(0x808080), .noise = 1}, {300, 300});
    std::vector<int> tileStart;
    tileStart.reserve(8);
    for (int x = 0; x < 8; ++x) tileStart.push_back(qRed(grain.pixel(x, 300 - 256)));
    // Soft light of 88, 151, 81, 125, 71, 160, 154 and 43 on a middle grey.
    EXPECT_THAT(tileStart, testing::ElementsAre(108, 138, 105, 127, 100, 141, 139, 86));
    EXPECT_EQ(grain.copy(0, 0, 44, 44), grain.copy(256, 256, 44, 44));
}

TEST(BackdropPainting, RatesThePresetsLightness) {
    const std::pair<const char*, double> cases[] = {{"cobalt", 0.134}, {"sunset", 0.520},   {"candy", 0.222},
                                                    {"dawn", 0.725},   {"seaglass", 0.692}, {"aurora", 0.136},
                                                    {"studio", 0.018}, {"graphite", 0.014}, {"paper", 0.906}};
    for (const auto& [id, lightness] : cases) EXPECT_NEAR(backdropLuminance(preset(id), {}), lightness, 0.0006) << id;
}

TEST(BackdropPainting, TheAutomaticMeshFollowsTheShotsEdges) {
    const EdgeColors edges = sampleEdgeColors(withCard(plainShot({480, 480}, Qt::white), {0, 0, 480, 480}));
    EXPECT_EQ(edges.top, PlateColor::hex(0x142878));
    EXPECT_EQ(edges.bottom, PlateColor::hex(0xFA8C1E));
    EXPECT_EQ(sampleEdgeColors(plainShot({50, 50}, QColor(255, 255, 255, 0))).top, PlateColor{});
    EXPECT_EQ(autoMesh(plainShot({50, 50}, Qt::white)).vignette, 0.06);
    EXPECT_EQ(autoMesh({}).vignette, 0.22);
    EXPECT_THAT(autoMesh({}).base.qColor().rgb(), ColorNear(QColor(26, 32, 61), 0));
}

TEST(Resampling, ShrinksByAveragingAndGrowsWithoutInvalidPixels) {
    QImage stripes = plainShot({800, 8}, Qt::black);
    for (int x = 0; x < 800; x += 8) QPainter(&stripes).fillRect(x, 0, 1, 8, Qt::white);
    EXPECT_THAT(rasterize(stripes, {10, 1}).pixel(5, 0), ColorNear(QColor(32, 32, 32), 1));

    QImage dot = plainShot({5, 5}, QColor(0, 0, 0, 100));
    dot.setPixel(2, 2, qRgba(100, 100, 100, 100));
    dot.setPixel(3, 2, 0);
    const QImage large = rasterize(dot, {15, 15});
    EXPECT_EQ(large.pixel(7, 7), dot.pixel(2, 2));
    for (int x = 0; x < 15; ++x) EXPECT_LE(qRed(large.pixel(x, 7)), qAlpha(large.pixel(x, 7)));
}

}  // namespace
}  // namespace vorrel
