#include <gtest/gtest.h>

#include "base/Encoding.h"
#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Uuid.h"

namespace vorrel {
namespace {

using namespace std::literals;

TEST(Encoding, RefusesIllFormedUtf8) {
    EXPECT_TRUE(isValidUtf8("\uFEFFa\0é😀"sv));
    for (const auto bytes : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xE9"}) {
        EXPECT_FALSE(isValidUtf8(bytes)) << hexString(bytes);
    }
}

TEST(Encoding, ConvertsWithoutLosingNulOrMark) {
    EXPECT_EQ(toUtf16("\uFEFFa\0😀"sv), u"\uFEFFa\0😀"sv);
    EXPECT_EQ(toUtf8(u"\uFEFFa\0😀"sv), "\uFEFFa\0😀"sv);
    EXPECT_EQ(decodeLatin1("caf\xE9"), "café");
}

TEST(Encoding, DecodesUtf16InEitherOrderAndStrictly) {
    EXPECT_EQ(decodeUtf16("\xFF\xFEh\0\x3D\xD8\x00\xDE"sv, std::endian::big), "h😀");
    EXPECT_EQ(decodeUtf16("\xFE\xFF\0h"sv), "h");
    EXPECT_EQ(decodeUtf16("h\0i"sv), std::nullopt);
    EXPECT_EQ(decodeUtf16("\x3D\xD8h\0"sv), std::nullopt);
}

TEST(Numbers, ParseWholeTextsOnly) {
    EXPECT_EQ(parseInteger<std::uint8_t>("+fF", 16), 255);
    for (const auto text : {"", "+", "+-1", "256", " 1", "1 "}) EXPECT_FALSE(parseInteger<std::uint8_t>(text)) << text;
    EXPECT_EQ(parseDouble("-2.5e1"), -25);
    for (const auto text : {""sv, "1,5"sv, "\n1"sv, "1\0"sv}) EXPECT_FALSE(parseDouble(text)) << text;
}

TEST(Bytes, FormatsDecimalSizes) {
    const std::pair<std::int64_t, std::string> cases[] = {{1, "1 byte"},         {999, "999 bytes"},
                                                          {12'345, "12 KB"},     {999'600, "1 MB"},
                                                          {2'440'000, "2.4 MB"}, {1'250'000'000, "1.25 GB"}};
    for (const auto& [count, expected] : cases) EXPECT_EQ(formatByteCount(count), expected);
}

TEST(Uuid, ReadsEitherCaseAndWritesUpperCase) {
    EXPECT_EQ(Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d")->toString(), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    for (const auto text : {"", "0a1b2c3d04e5f-4a6b-8c7d-9e0f1a2b3c4d", "+a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"}) {
        EXPECT_FALSE(Uuid::parse(text)) << text;
    }
    EXPECT_NE(Uuid::random(), Uuid::random());
}

TEST(Error, NamesItsCase) {
    enum class Mishap { spilled, dropped };
    EXPECT_STREQ(Error(Mishap::dropped, "twice").what(), "dropped: twice");
}

}  // namespace
}  // namespace vorrel
