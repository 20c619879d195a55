#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorrel {

/// The type identifiers that one copy is offered in. They are compared exactly.
using PasteboardTypes = std::set<std::string>;

/// The type identifiers that capture works with. The helper process has lists of its own, which differ on purpose.
namespace RichObjectUTI {

inline constexpr std::string_view adobePDF = "com.adobe.pdf";
inline constexpr std::string_view pdf = "public.pdf";
inline constexpr std::string_view rtf = "public.rtf";
inline constexpr std::string_view html = "public.html";
inline constexpr std::string_view fileURL = "public.file-url";
inline constexpr std::string_view png = "public.png";
inline constexpr std::string_view jpeg = "public.jpeg";
inline constexpr std::string_view tiff = "public.tiff";
inline constexpr std::string_view heic = "public.heic";
inline constexpr std::string_view utf8PlainText = "public.utf8-plain-text";
inline constexpr std::string_view utf16ExternalPlainText = "public.utf16-external-plain-text";
inline constexpr std::string_view utf16PlainText = "public.utf16-plain-text";

inline constexpr std::array graphicTypes{adobePDF, pdf};
inline constexpr std::array imageTypes{png, jpeg, tiff, heic};
/// Best first.
inline constexpr std::array<std::string_view, 5> plainTextTypes{utf8PlainText, "public.text", "public.plain-text",
                                                                utf16ExternalPlainText, utf16PlainText};
/// The forms of a graphic, best first.
inline constexpr std::array preferredTypeOrder{
    adobePDF,         pdf, tiff, png, jpeg, plainTextTypes[0], plainTextTypes[1], plainTextTypes[2], plainTextTypes[3],
    plainTextTypes[4]};

/// The entries of `preferredTypeOrder` that are on offer.
std::vector<std::string_view> orderedTypesPresent(const PasteboardTypes& types);

/// The extension, without a dot, of the file that stores this form of a graphic.
std::string_view fileExtension(std::string_view type);

}  // namespace RichObjectUTI

/// Which content a capture reads. Of those on offer, the first listed here wins.
enum class CaptureContentStrategy { file, graphic, text, image, none };

CaptureContentStrategy selectContentStrategy(const PasteboardTypes& types);

}  // namespace vorrel
