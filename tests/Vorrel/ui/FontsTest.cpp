#include "Vorrel/ui/Fonts.h"

#include <gmock/gmock.h>

#include <QFontMetricsF>

#include "tests/support/qt_main/DrawnText.h"

namespace vorrel {
namespace {

using namespace testing;

// Inter draws these as arrows, a wider equals sign, a times sign and a raised colon, unless told not to.
const QString outside = "Open Settings -> Privacy => <- != ... 2x3 at 12:30";

TEST(Fonts, OutsideTextIsDrawnAsItsCharacters) {
    ASSERT_THAT(replacedCharacters(outside, ui::font(ui::body)).toStdString(), StartsWith("->"));
    for (const ui::TextStyle style : {ui::body, ui::caption.semibold(), ui::headline, ui::TextStyle{16}.medium(),
                                      ui::body.monospaced(), ui::callout.monospaced()}) {
        const QFont font = ui::font(style.verbatim());
        EXPECT_EQ(replacedCharacters(outside, font).toStdString(), "")
            << font.family().toStdString() << " " << style.size;
        EXPECT_EQ(QFontInfo(font).weight(), QFontInfo(ui::font(style)).weight());
        EXPECT_EQ(QFontInfo(font).pixelSize(), QFontInfo(ui::font(style)).pixelSize());
    }
}

TEST(Fonts, OutsideTextKeepsItsKerningAndWhatScriptsNeed) {
    const QFont verbatim = ui::font(ui::body.verbatim());
    const QFontMetricsF metrics(verbatim);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance("AVAT Ty"),
                     QFontMetricsF(ui::font(ui::body)).horizontalAdvance("AVAT Ty"));
    EXPECT_LT(metrics.horizontalAdvance("AV"), metrics.horizontalAdvance("A") + metrics.horizontalAdvance("V"));
    // Lam and alef must join; the face for Arabic is another one, shaped as it was.
    EXPECT_EQ(replacedCharacters("لا", verbatim).toStdString(), "لا");
}

}  // namespace
}  // namespace vorrel
