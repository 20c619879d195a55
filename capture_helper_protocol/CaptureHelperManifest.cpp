#include "capture_helper_protocol/CaptureHelperManifest.h"

#include "base/Ranges.h"
#include "capture_helper_protocol/StrictJson.h"

namespace vorrel {
namespace {

using namespace StrictJson;
using Status = CaptureHelperStatus;

// In the order of their enumerations.
constexpr std::array<std::string_view, 7> statusNames{"admittedText", "admittedImage",   "admittedGraphic", "oversized",
                                                      "unavailable",  "staleGeneration", "invalidPayload"};
constexpr std::array<std::string_view, 5> reasonNames{"oversized", "unavailable", "staleGeneration", "invalidPayload",
                                                      "resourceLimit"};
constexpr std::array statusOfReason{Status::oversized, Status::unavailable, Status::staleGeneration,
                                    Status::invalidPayload, Status::oversized};

Status statusFor(CaptureHelperIgnoreReason reason) {
    return statusOfReason[static_cast<std::size_t>(reason)];
}

/// The statuses that the contents speak for: exactly one, if they are consistent.
std::vector<Status> statusesFor(const CaptureHelperManifestContents& contents) {
    std::vector<Status> statuses;
    if (contents.plainText || contents.rtf || contents.html) statuses.push_back(Status::admittedText);
    if (contents.image) statuses.push_back(Status::admittedImage);
    if (contents.graphic) statuses.push_back(Status::admittedGraphic);
    if (contents.ignoreReason) statuses.push_back(statusFor(*contents.ignoreReason));
    return statuses;
}

template <typename Enum, const auto& names>
Enum decodeCase(const Json& value) {
    const auto index = indexOf(names, text(value));
    requireWellFormed(index.has_value());
    return static_cast<Enum>(*index);
}

StagedFileDescriptor decodeFile(const Json& object) {
    rejectUnexpectedKeys(object, {"relativePath", "byteCount"});
    return {text(field(object, "relativePath")), integer(field(object, "byteCount"))};
}

StagedImageDescriptor decodeImage(const Json& object) {
    rejectUnexpectedKeys(object,
                         {"original", "thumbnail", "fileExtension", "pixelWidth", "pixelHeight", "contentHash"});
    return {decodeFile(field(object, "original")), decodeFile(field(object, "thumbnail")),
            text(field(object, "fileExtension")),  integer(field(object, "pixelWidth")),
            integer(field(object, "pixelHeight")), text(field(object, "contentHash"))};
}

CaptureHelperGraphicRepresentation decodeRepresentation(const Json& object) {
    rejectUnexpectedKeys(object, {"uti", "file"});
    return {text(field(object, "uti")), decodeFile(field(object, "file"))};
}

StagedGraphicDescriptor decodeGraphic(const Json& object) {
    rejectUnexpectedKeys(object,
                         {"representations", "thumbnail", "primaryUTI", "pixelWidth", "pixelHeight", "contentHash"});
    return {list(field(object, "representations"), decodeRepresentation),
            decodeFile(field(object, "thumbnail")),
            text(field(object, "primaryUTI")),
            integer(field(object, "pixelWidth")),
            integer(field(object, "pixelHeight")),
            text(field(object, "contentHash"))};
}

Json toJson(const StagedFileDescriptor& file) {
    return {{"relativePath", file.relativePath}, {"byteCount", file.byteCount}};
}

Json toJson(const StagedImageDescriptor& image) {
    return {{"original", toJson(image.original)},   {"thumbnail", toJson(image.thumbnail)},
            {"fileExtension", image.fileExtension}, {"pixelWidth", image.pixelWidth},
            {"pixelHeight", image.pixelHeight},     {"contentHash", image.contentHash}};
}

Json toJson(const StagedGraphicDescriptor& graphic) {
    Json representations = Json::array();
    for (const auto& [uti, file] : graphic.representations) {
        representations.push_back(Json{{"uti", uti}, {"file", toJson(file)}});
    }
    return {{"representations", representations}, {"thumbnail", toJson(graphic.thumbnail)},
            {"primaryUTI", graphic.primaryUTI},   {"pixelWidth", graphic.pixelWidth},
            {"pixelHeight", graphic.pixelHeight}, {"contentHash", graphic.contentHash}};
}

}  // namespace

CaptureHelperManifest::CaptureHelperManifest(std::int64_t version, std::int64_t generation, Status status,
                                             CaptureHelperManifestContents contents)
    : version(version), generation(generation), status(status), contents(std::move(contents)) {
    CaptureHelperProtocol::requireSupportedVersion(version);
    if (status == Status::admittedText && contains(stagedFiles(), 0, &StagedFileDescriptor::byteCount)) {
        throw Error(CaptureHelperProtocolError::emptyAdmittedPayload);
    }
    if (statusesFor(this->contents) != std::vector{status}) {
        throw Error(CaptureHelperProtocolError::inconsistentManifest);
    }
}

CaptureHelperManifest CaptureHelperManifest::ignoring(std::int64_t generation, CaptureHelperIgnoreReason reason) {
    return {CaptureHelperProtocol::version, generation, statusFor(reason), {.ignoreReason = reason}};
}

CaptureHelperManifest CaptureHelperManifest::decode(ByteView json) {
    const Json object = parseVersioned(json);
    rejectUnexpectedKeys(
        object, {"version", "generation", "status", "plainText", "rtf", "html", "image", "graphic", "ignoreReason"});
    return {CaptureHelperProtocol::version,
            integer(field(object, "generation")),
            decodeCase<Status, statusNames>(field(object, "status")),
            {optionalField(object, "plainText", decodeFile), optionalField(object, "rtf", decodeFile),
             optionalField(object, "html", decodeFile), optionalField(object, "image", decodeImage),
             optionalField(object, "graphic", decodeGraphic),
             optionalField(object, "ignoreReason", decodeCase<CaptureHelperIgnoreReason, reasonNames>)}};
}

Bytes CaptureHelperManifest::encode() const {
    Json object{
        {"version", version}, {"generation", generation}, {"status", statusNames[static_cast<std::size_t>(status)]}};
    if (contents.plainText) object["plainText"] = toJson(*contents.plainText);
    if (contents.rtf) object["rtf"] = toJson(*contents.rtf);
    if (contents.html) object["html"] = toJson(*contents.html);
    if (contents.image) object["image"] = toJson(*contents.image);
    if (contents.graphic) object["graphic"] = toJson(*contents.graphic);
    if (contents.ignoreReason) object["ignoreReason"] = reasonNames[static_cast<std::size_t>(*contents.ignoreReason)];
    return serialize(object);
}

std::vector<StagedFileDescriptor> CaptureHelperManifest::stagedFiles() const {
    std::vector<StagedFileDescriptor> files;
    for (const auto& file : {contents.plainText, contents.rtf, contents.html}) {
        if (file) files.push_back(*file);
    }
    if (contents.image) {
        files.push_back(contents.image->original);
        files.push_back(contents.image->thumbnail);
    }
    if (contents.graphic) {
        for (const auto& representation : contents.graphic->representations) files.push_back(representation.file);
        files.push_back(contents.graphic->thumbnail);
    }
    return files;
}

}  // namespace vorrel
