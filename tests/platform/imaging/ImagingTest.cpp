#include "platform/imaging/Imaging.h"

#include <gmock/gmock.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <bit>
#include <random>

#include "tests/support/Errors.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

/// The colour nearest to the middle of each quarter, row by row: the sample picture is "rgbw".
std::string quarters(const Bitmap& bitmap) {
    std::string names;
    for (const int y : {1, 3}) {
        for (const int x : {1, 3}) {
            const Rgba pixel = bitmap.at(bitmap.size().width * x / 4, bitmap.size().height * y / 4);
            names +=
                pixel.alpha < 255 ? '-' : "krgybmcw"[pixel.red / 128 + pixel.green / 128 * 2 + pixel.blue / 128 * 4];
        }
    }
    return names;
}

Bitmap noise(PixelSize size) {
    std::mt19937 random;
    Bitmap bitmap(size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) bitmap.at(x, y) = std::bit_cast<Rgba>(std::uint32_t(random()));
    }
    return bitmap;
}

Bytes interlacedPng(Bitmap bitmap) {
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto append = [](png_structp writer, png_bytep data, std::size_t count) {
        static_cast<Bytes*>(png_get_io_ptr(writer))->append(data, data + count);
    };
    png_set_write_fn(png, &file, append, nullptr);
    png_set_IHDR(png, info, bitmap.size().width, bitmap.size().height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, 0,
                 0);
    std::vector<png_bytep> rows;
    for (int y = 0; y < bitmap.size().height; ++y) rows.push_back(&bitmap.at(0, y).red);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

Bytes tiledTiff(const Bitmap& bitmap, int orientation) {
    constexpr int side = 16;
    const TemporaryDirectory directory;
    TIFF* tiff = TIFFOpen((directory / "tiled").c_str(), "w");
    for (const auto& [tag, value] : {std::pair<int, int>{TIFFTAG_IMAGEWIDTH, bitmap.size().width},
                                     {TIFFTAG_IMAGELENGTH, bitmap.size().height},
                                     {TIFFTAG_TILEWIDTH, side},
                                     {TIFFTAG_TILELENGTH, side},
                                     {TIFFTAG_SAMPLESPERPIXEL, 4},
                                     {TIFFTAG_BITSPERSAMPLE, 8},
                                     {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB},
                                     {TIFFTAG_COMPRESSION, COMPRESSION_LZW},
                                     {TIFFTAG_ORIENTATION, orientation}}) {
        TIFFSetField(tiff, tag, value);
    }
    for (int y = 0; y < bitmap.size().height; y += side) {
        for (int x = 0; x < bitmap.size().width; x += side) {
            std::vector tile(side * side, bitmap.at(x, y));
            TIFFWriteTile(tiff, tile.data(), x, y, 0, 0);
        }
    }
    TIFFClose(tiff);
    return readFile(directory / "tiled");
}

TEST(Imaging, ReadsEveryFormat) {
    constexpr PixelSize size{1400, 700};
    for (const auto& [format, file] : {std::pair{ImageFormat::png, samplePng(size)},
                                       {ImageFormat::jpeg, sampleJpeg(size)},
                                       {ImageFormat::tiff, sampleTiff(size)},
                                       {ImageFormat::heic, sampleHeic(size)}}) {
        SCOPED_TRACE(enumName(format));
        EXPECT_EQ(detectImageFormat(file), format);
        const Thumbnail thumbnail = makeThumbnail(file);
        EXPECT_EQ(thumbnail.imageSize, size);
        EXPECT_EQ(decodeImage(thumbnail.png).size(), (PixelSize{320, 160}));
        EXPECT_EQ(quarters(decodeImage(thumbnail.png)), "rgbw");

        const Bitmap converted = decodeImage(convertToPng(file));
        EXPECT_EQ(converted.size(), size);
        EXPECT_EQ(quarters(converted), "rgbw");

        const ByteView bytes = file;
        EXPECT_EQ(errorOf<ImagingError>([&] { decodeImage(bytes, size.area() - 1); }), ImagingError::tooLarge);
    }
}

TEST(Imaging, ShowsEveryOrientationUpright) {
    const std::array expected{"rgbw", "rgbw", "grwb", "wbgr", "bwrg", "rbgw", "brwg", "wgbr", "gwrb", "rgbw"};
    for (int orientation = 0; orientation <= 9; ++orientation) {
        SCOPED_TRACE(orientation);
        std::vector files{sampleJpeg({64, 32}, orientation)};
        if (orientation >= 1 && orientation <= 8) files.push_back(tiledTiff(sampleBitmap({64, 32}), orientation));
        const PixelSize shown = orientation >= 5 && orientation <= 8 ? PixelSize{32, 64} : PixelSize{64, 32};
        for (const Bytes& file : files) {
            const Thumbnail thumbnail = makeThumbnail(file);
            EXPECT_EQ(thumbnail.imageSize, shown);
            EXPECT_EQ(decodeImage(thumbnail.png), decodeImage(file));
            EXPECT_EQ(quarters(decodeImage(file)), expected[orientation]);
        }
    }
}

TEST(Imaging, LosesNothingInLosslessFormats) {
    for (const PixelSize size : {PixelSize{1, 1}, {3, 2}, {37, 131}}) {
        const Bitmap bitmap = noise(size);
        EXPECT_EQ(decodeImage(encodePng(bitmap)), bitmap);
        EXPECT_EQ(decodeImage(encodeTiff(bitmap)), bitmap);
        EXPECT_EQ(decodeImage(interlacedPng(bitmap)), bitmap);
    }
    EXPECT_EQ(errorOf<ImagingError>([] { encodePng(Bitmap()); }), ImagingError::encodingFailed);
    EXPECT_EQ(errorOf<ImagingError>([] { encodeTiff(Bitmap()); }), ImagingError::encodingFailed);
}

TEST(Imaging, ThumbnailsAverageAndTakeNoColourFromWhatIsTransparent) {
    Bitmap stripes({1280, 333});
    for (int y = 0; y < 333; ++y) {
        for (int x = 0; x < 1280; ++x) stripes.at(x, y) = x % 4 == 0 ? Rgba{200, 0, 0, 240} : Rgba{0, 255, 0, 0};
    }
    for (const Bytes& file : {encodePng(stripes), interlacedPng(stripes)}) {
        const Bitmap thumbnail = decodeImage(makeThumbnail(file).png);
        ASSERT_EQ(thumbnail.size(), (PixelSize{320, 83}));
        const Rgba* pixels = &thumbnail.at(0, 0);
        EXPECT_EQ(std::count(pixels, pixels + 320 * 83, Rgba{200, 0, 0, 60}), 320 * 83);
    }
    EXPECT_EQ(decodeImage(makeThumbnail(samplePng({1, 5000})).png).size(), (PixelSize{1, 320}));
}

TEST(Imaging, DrawsTheFirstPageOfAPdfOnWhite) {
    const struct {
        PixelSize page;
        int rotation;
        PixelSize size;
        std::string quarters;
    } cases[]{{{612, 792}, 0, {247, 320}, "rgbw"},
              {{612, 792}, 90, {320, 247}, "brwg"},
              {{612, 792}, -90, {320, 247}, "gwrb"},
              {{100, 50}, 0, {100, 50}, "rgbw"},
              {{2'000'000, 1'000'000}, 0, {320, 160}, "rgbw"}};
    for (const auto& test : cases) {
        const Thumbnail thumbnail = makePdfThumbnail(samplePdf(test.page, test.rotation));
        EXPECT_EQ(thumbnail.imageSize, test.size);
        EXPECT_EQ(quarters(decodeImage(thumbnail.png)), test.quarters);
    }
}

TEST(Imaging, RefusesBombsAndWhatIsNoImage) {
    EXPECT_EQ(errorOf<ImagingError>([] { makeThumbnail(decompressionBombPng()); }), ImagingError::tooLarge);
    for (const Bytes& file :
         {Bytes(), Bytes("GIF89a"), samplePng({64, 64}).substr(0, 60), sampleJpeg({64, 64}).substr(0, 60),
          sampleTiff({64, 64}).substr(0, 60), sampleHeic({64, 64}).substr(0, 60), samplePdf({64, 64}).substr(0, 60)}) {
        EXPECT_EQ(errorOf<ImagingError>([&] { makeThumbnail(file); }), ImagingError::malformed);
        EXPECT_EQ(errorOf<ImagingError>([&] { makePdfThumbnail(file); }), ImagingError::malformed);
    }
}

TEST(Imaging, SurvivesDamageInSilence) {
    const Bytes files[]{samplePng({64, 64}),  sampleJpeg({64, 64}, 6),
                        sampleTiff({64, 64}), tiledTiff(sampleBitmap({64, 64}), 1),
                        sampleHeic({64, 64}), samplePdf({64, 64})};
    std::mt19937 random;
    testing::internal::CaptureStderr();
    for (const Bytes& file : files) {
        for (int round = 0; round < 150; ++round) {
            Bytes damaged = file;
            damaged[random() % damaged.size()] = char(random());
            errorOf<ImagingError>(
                [&] { file.starts_with("%PDF") ? makePdfThumbnail(damaged) : makeThumbnail(damaged); });
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace vorrel
