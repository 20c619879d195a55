#include "Vorrel/plating/SmartCropper.h"

#include <cmath>

#include "Vorrel/plating/ObjectDetection.h"
#include "tests/Vorrel/plating/Shots.h"

namespace vorrel {
namespace {

using namespace SmartCropper;

/// Like a blurred photograph: no line is plain or repeats another, and nothing is an edge.
QImage wallpaper(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int level = qRound(150 + 40 * std::sin((x + y) * 60.0 / size.width()));
            image.setPixel(x, y, qRgb(level, level, level));
        }
    }
    return image;
}

SaliencyProvider finding(const std::vector<QRectF>& objects) {
    return [objects](const QImage&) { return objects; };
}

TEST(SmartCropper, TrimsMarginsAndBordersWithRoomToBreathe) {
    const QRect card(100, 60, 300, 180);
    for (const QColor background : {QColor(Qt::white), QColor(Qt::transparent)}) {
        EXPECT_EQ(contentRect(withCard(plainShot({500, 300}, background), card)), QRect(98, 58, 304, 184));
    }
    EXPECT_EQ(contentRect(withCard(plainShot({2048, 1200}, Qt::white), {400, 240, 1200, 720})),
              QRect(395, 235, 1210, 730));

    QImage shaded = plainShot({500, 300}, Qt::white);
    for (int x = 0; x < 500; ++x) QPainter(&shaded).fillRect(x, 0, 1, 300, QColor(x / 2, 200, 200));
    EXPECT_EQ(contentRect(withCard(shaded, card)), QRect(98, 58, 304, 184)) << "rows that repeat the outermost";
}

TEST(SmartCropper, ABandOnOneAxisCountsOnlyWhenItIsBroad) {
    const auto letterboxed = [](int band) {
        QImage shot = plainShot({500, 300}, Qt::white);
        QPainter(&shot).drawImage(0, band, wallpaper({500, 300 - 2 * band}));
        return contentRect(shot, finding({}));
    };
    EXPECT_EQ(letterboxed(70), QRect(0, 68, 500, 164));
    EXPECT_EQ(letterboxed(20), std::nullopt);
}

TEST(SmartCropper, AFlatStripKeepsItsWholeHeight) {
    const QImage strip = withCard(plainShot({3840, 24}, Qt::transparent), {960, 0, 1920, 24});
    EXPECT_EQ(contentRect(strip), QRect(958, 0, 1924, 24));
    EXPECT_EQ(contentRect(withCard(plainShot({3840, 24}, Qt::transparent), {960, 6, 1920, 12})),
              QRect(958, 4, 1924, 16));
}

TEST(SmartCropper, LeavesAloneWhatHasNoObject) {
    QImage flatCard = plainShot({500, 300}, Qt::white);
    QPainter(&flatCard).fillRect(100, 60, 300, 180, Qt::blue);
    for (const QImage& shot : {flatCard, wallpaper({500, 300}), plainShot({500, 300}, Qt::transparent), QImage(),
                               withCard(plainShot({8, 100}, Qt::white), {2, 30, 4, 40}),
                               withCard(plainShot({500, 300}, Qt::transparent), {200, 100, 30, 30})}) {
        EXPECT_EQ(contentRect(shot), std::nullopt);
    }
}

TEST(SmartCropper, FindsACardOnAWallpaperByItsEdges) {
    const QImage shot = withCard(wallpaper({500, 300}), {100, 60, 300, 180});
    EXPECT_EQ(detectObject(shot, 11), QRect(99, 59, 301, 181));
    EXPECT_EQ(contentRect(shot, finding({})), QRect(100, 60, 299, 179));
    EXPECT_EQ(detectObject(withCard(wallpaper({500, 300}), {0, 60, 300, 180}), 11), QRect(0, 59, 300, 181))
        << "one open side";
    EXPECT_EQ(detectObject(withCard(wallpaper({500, 300}), {0, 0, 300, 90}), 11), std::nullopt) << "two open sides";
}

TEST(SmartCropper, ASecondPassSeesFaintEdges) {
    QImage shot = wallpaper({1000, 600});
    for (int y = 0; y < 600; ++y) {
        // Only the blue channel shows the card, and there the wallpaper is flat.
        for (int x = 0; x < 1000; ++x) {
            const bool inside = QRect(200, 120, 600, 360).contains(x, y);
            shot.setPixel(x, y, qRgb(qRed(shot.pixel(x, y)), qGreen(shot.pixel(x, y)), inside ? 118 : 100));
        }
    }
    EXPECT_EQ(contentRect(shot, finding({})), QRect(200, 120, 599, 359));
}

TEST(SmartCropper, FallsBackOnWhatStandsOut) {
    const QImage plain = wallpaper({500, 300});
    EXPECT_EQ(contentRect(plain, finding({{0.25, 0.25, 0.25, 0.25}, {0.5, 0.5, 0.25, 0.125}})),
              QRect(123, 73, 254, 117));
    for (const QRectF implausible :
         {QRectF(0.4, 0.4, 0.2, 0.2), QRectF(0.01, 0.2, 0.6, 0.6), QRectF(0.03, 0.03, 0.94, 0.94)}) {
        EXPECT_EQ(contentRect(plain, finding({implausible})), std::nullopt);
    }

    // Too small for the detector in the whole shot, but not around the salient region.
    EXPECT_EQ(contentRect(withCard(plain, {150, 90, 200, 100})), QRect(149, 90, 200, 99));

    QImage ball = plain;
    QPainter painter(&ball);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRect(250, 40, 180, 180));
    const QRect crop = contentRect(ball).value_or(QRect());
    EXPECT_TRUE(crop.contains(QRect(255, 45, 170, 170)) && QRect(235, 25, 210, 210).contains(crop))
        << testing::PrintToString(crop);
}

TEST(SmartCropper, MeasuresRoundedCorners) {
    const auto estimate = [](QSize size, double radius) {
        return estimateCornerRadiusFraction(withRoundedRect(plainShot(size, Qt::white), radius, Qt::darkBlue));
    };
    EXPECT_NEAR(estimate({600, 400}, 20), 0.05, 0.006);
    EXPECT_EQ(estimate({600, 400}, 80), 0.08);
    EXPECT_EQ(estimate({600, 400}, 0), 0);
    EXPECT_EQ(estimate({600, 24}, 4), 0);
    const QImage rounded = withRoundedRect(plainShot({600, 400}, Qt::white), 20, Qt::darkBlue);
    EXPECT_EQ(estimateCornerRadiusFraction(rounded.copy(0, 0, 300, 300)), 0) << "one corner proves nothing";
}

}  // namespace
}  // namespace vorrel
