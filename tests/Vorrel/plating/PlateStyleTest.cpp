#include <gmock/gmock.h>

#include "Vorrel/plating/BackdropPreset.h"
#include "Vorrel/plating/PlateAspectOption.h"
#include "Vorrel/plating/PlateStyleJson.h"

namespace vorrel {
namespace {

using testing::DoubleNear;
using testing::FieldsAre;
using Json = nlohmann::json;

auto isColor(double red, double green, double blue) {
    return FieldsAre(DoubleNear(red, 1e-4), DoubleNear(green, 1e-4), DoubleNear(blue, 1e-4), 1);
}

TEST(PlateColor, TonesAndShiftsInHsv) {
    EXPECT_THAT(PlateColor::hex(0xFF0065).toned(0.3, 0.58, 0.24, 0.46), isColor(117.3 / 255, 49.27 / 255, 76.21 / 255));
    EXPECT_THAT(PlateColor::hex(0x808080).toned(0.5, 1, 1, 1), isColor(1, 0.5, 0.5));
    EXPECT_THAT(PlateColor::hex(0xFF0000).hueShifted(-22), isColor(1, 0, 0.36667));
    for (const std::uint32_t rgb : {0xC08020, 0x80C020, 0x20C080, 0x2080C0, 0x8020C0, 0xC02080, 0}) {
        const PlateColor color = PlateColor::hex(rgb);
        EXPECT_THAT(color.hueShifted(360), isColor(color.red, color.green, color.blue));
        EXPECT_THAT(color.hueShifted(120), isColor(color.blue, color.red, color.green));
    }
}

TEST(PlateStyle, StoredIdentifiersMatchExactly) {
    EXPECT_EQ(BackdropPreset::lookup("seaglass")->name, "Sea Glass");
    for (const char* id : {"Candy", " candy", ""}) EXPECT_EQ(BackdropPreset::lookup(id), nullptr);
    EXPECT_EQ(PlateAspectOption::lookup("portrait")->aspect, (PlateRatio{4, 5}));
    EXPECT_EQ(PlateAspectOption::lookup("Wide"), nullptr);
}

TEST(PlateStyle, SurvivesJson) {
    std::vector<PlateStyle> styles{
        {.backdrop = PlateColor{0.1, 0.2, 0.3, 0.4}, .aspect = PlateRatio{16, 9}},
        {.backdrop = GradientBackdrop{PlateColor::hex(1), PlateColor::hex(2), GradientDirection::diagonal}}};
    for (const auto& preset : BackdropPreset::builtIns()) styles.push_back({.backdrop = preset.backdrop});
    for (const PlateStyle& style : styles) EXPECT_EQ(Json::parse(Json(style).dump()).get<PlateStyle>(), style);

    EXPECT_EQ(Json(styles[0]), Json::parse(R"({
        "backdrop": {"solid": {"_0": {"red": 0.1, "green": 0.2, "blue": 0.3, "alpha": 0.4}}},
        "paddingFraction": 0.09, "cornerRadiusFraction": 0.028, "shadowOpacity": 0.34,
        "aspect": {"ratio": {"width": 16, "height": 9}}, "scale": 2})"));
    EXPECT_EQ(Json(styles[1])["backdrop"]["gradient"]["_2"].dump(), R"({"diagonal":{}})");
}

TEST(PlateStyle, AJsonChoiceNamesExactlyOneCase) {
    EXPECT_EQ(Json::parse(R"({"auto": {}, "other": 1})").get<PlateBackdrop>(), PlateBackdrop(AutoBackdrop{}));
    for (const char* text : {R"({"solid": {}, "auto": {}})", "{}", R"({"other": {}})"}) {
        EXPECT_THAT(
            [&] { Json::parse(text).get<PlateBackdrop>(); },
            testing::ThrowsMessage<Json::type_error>(testing::EndsWith("Invalid number of keys found, expected one.")));
    }
}

}  // namespace
}  // namespace vorrel
