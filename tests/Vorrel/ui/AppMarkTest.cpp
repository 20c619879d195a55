#include "Vorrel/ui/AppMark.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace vorrel {
namespace {

TEST(AppMark, IsWhatTheInstalledIconShows) {
    const QImage icon = QImage(VORREL_ICON).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage mark = appMarkIcon().pixmap(icon.size()).toImage().convertToFormat(icon.format());
    ASSERT_FALSE(icon.isNull());
    ASSERT_EQ(icon.size(), mark.size());
    // The two renderers smooth the corners a little differently.
    EXPECT_TRUE(std::equal(icon.constBits(), icon.constBits() + icon.sizeInBytes(), mark.constBits(),
                           [](int a, int b) { return std::abs(a - b) <= 16; }));
}

}  // namespace
}  // namespace vorrel
