#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/Ranges.h"
#include "capture_helper_protocol/CaptureHelperContentHasher.h"
#include "capture_helper_protocol/CaptureHelperManifest.h"
#include "capture_helper_protocol/CaptureHelperRequest.h"

namespace vorrel {
namespace {

using Json = nlohmann::json;

const std::string hash(64, 'a');
const std::string request =
    R"({"version":1,"generation":-7,"offeredTypes":["a","b"],"maximumTextBytes":1,"maximumRichTextBytes":2,)"
    R"("maximumImageBytes":3,"maximumGraphicBytes":4})";
const std::string text =
    R"({"version":1,"generation":7,"status":"admittedText","plainText":{"relativePath":"p","byteCount":1},)"
    R"("rtf":{"relativePath":"r","byteCount":2},"html":{"relativePath":".h","byteCount":3}})";
const std::string image =
    R"({"version":1,"generation":7,"status":"admittedImage","image":{"original":{"relativePath":"o","byteCount":1},)"
    R"("thumbnail":{"relativePath":"t","byteCount":2},"fileExtension":"jpg","pixelWidth":3,"pixelHeight":4,)"
    R"("contentHash":")" +
    hash + R"("}})";
const std::string graphic =
    R"({"version":1,"generation":7,"status":"admittedGraphic","graphic":{"representations":[)"
    R"({"uti":"a","file":{"relativePath":"0","byteCount":1}},{"uti":"b","file":{"relativePath":"1","byteCount":2}}],)"
    R"("thumbnail":{"relativePath":"t","byteCount":3},"primaryUTI":"a","pixelWidth":4,"pixelHeight":5,)"
    R"("contentHash":")" +
    hash + R"("}})";
const std::string oversized = R"({"version":1,"generation":7,"status":"oversized","ignoreReason":"resourceLimit"})";

/// The error's text, or "accepted".
template <typename Message>
std::string verdictOn(const std::string& document) try {
    Message::decode(document);
    return "accepted";
} catch (const Error<CaptureHelperProtocolError>& error) {
    return error.what();
}

/// A sound document with values put in, each at a JSON pointer.
struct Case {
    const std::string& document;
    std::map<std::string, Json> changes;
    std::string verdict;
};

template <typename Message>
void expectVerdicts(std::initializer_list<Case> cases) {
    for (const Case& test : cases) {
        Json document = Json::parse(test.document);
        for (const auto& [pointer, value] : test.changes) document[Json::json_pointer(pointer)] = value;
        EXPECT_EQ(verdictOn<Message>(document.dump()), test.verdict) << document;
    }
}

TEST(ContentHasher, GivesSha256InLowerCase) {
    EXPECT_EQ(CaptureHelperContentHasher::contentHash(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(digestHexString(CaptureHelperContentHasher().add("a").add("bc").finish()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Protocol, KnowsTheFormsOfHashesVersionsAndImages) {
    EXPECT_EQ(CaptureHelperContentHasher::contentHash(std::string_view("xabcx").substr(1, 3)),
              CaptureHelperContentHasher::contentHash("abc"));
    EXPECT_TRUE(CaptureHelperProtocol::isValidContentHash(hash));
    for (const std::string& wrong : {hash.substr(1), hash + "a", "A" + hash.substr(1), "g" + hash.substr(1)})
        EXPECT_FALSE(CaptureHelperProtocol::isValidContentHash(wrong)) << wrong;

    for (const std::string_view extension : {"png", "jpg", "tiff", "heic"})
        EXPECT_TRUE(contains(CaptureHelperProtocol::supportedImageExtensions, extension));
    for (const std::string_view extension : {"jpeg", "tif", "PNG", "Png"})
        EXPECT_FALSE(contains(CaptureHelperProtocol::supportedImageExtensions, extension));

    EXPECT_NO_THROW(CaptureHelperProtocol::requireSupportedVersion(1));
    for (const std::int64_t version : {0, 2}) {
        try {
            CaptureHelperProtocol::requireSupportedVersion(version);
            ADD_FAILURE() << version;
        } catch (const Error<CaptureHelperProtocolError>& error) {
            EXPECT_EQ(error.what(), "unsupportedVersion: " + std::to_string(version));
        }
    }
}

TEST(Protocol, KeepsItsWireFormat) {
    const CaptureHelperRequest sent(1, -7, {"a", "b"}, 1, 2, 3, 4);
    EXPECT_EQ(sent.encode(), request);
    EXPECT_EQ(CaptureHelperRequest::decode(request), sent);
    for (const std::string& manifest : {text, image, graphic, oversized}) {
        EXPECT_EQ(CaptureHelperManifest::decode(manifest).encode(), manifest);
    }
    const std::string withoutGraphicCap = request.substr(0, request.rfind(',')) + "}";
    EXPECT_EQ(CaptureHelperRequest::decode(withoutGraphicCap).maximumGraphicBytes, 0);
}

TEST(Protocol, RefusesWhatIsNotItsJson) {
    const std::string deep = R"({"a":)" + std::string(30'000, '[') + std::string(30'000, ']') + R"(,"version":1})";
    for (const std::string& document : std::vector<std::string>{"", "[]", "{}", R"({"version":1})", text + "x", deep}) {
        EXPECT_EQ(verdictOn<CaptureHelperRequest>(document), "malformedDocument");
        EXPECT_EQ(verdictOn<CaptureHelperManifest>(document), "malformedDocument");
    }
}

TEST(Protocol, DecodesRequestsStrictly) {
    expectVerdicts<CaptureHelperRequest>({
        {request, {{"/maximumGraphicBytes", nullptr}, {"/maximumTextBytes", 0}}, "accepted"},
        {request, {{"/version", 2}, {"/extra", 1}}, "unsupportedVersion: 2"},
        {request, {{"/zebra", 1}, {"/apple", 1}}, "unexpectedField: apple"},
        {request, {{"/maximumTextBytes", -1}}, "invalidRequestCap"},
        {request, {{"/maximumRichTextBytes", -1}}, "invalidRequestCap"},
        {request, {{"/maximumImageBytes", -1}}, "invalidRequestCap"},
        {request, {{"/maximumGraphicBytes", -1}}, "invalidRequestCap"},
        {request, {{"/generation", 1.5}}, "malformedDocument"},
        {request, {{"/generation", true}}, "malformedDocument"},
        {request, {{"/generation", 1ULL << 63}}, "malformedDocument"},
        {request, {{"/offeredTypes", "a"}}, "malformedDocument"},
        {request, {{"/offeredTypes/0", 1}}, "malformedDocument"},
    });
}

TEST(Protocol, HoldsAManifestToItsStatus) {
    const Json file{{"relativePath", "f"}, {"byteCount", 0}};
    expectVerdicts<CaptureHelperManifest>({
        {text, {{"/plainText", nullptr}, {"/rtf", nullptr}}, "accepted"},
        {text, {{"/plainText", nullptr}, {"/rtf", nullptr}, {"/html", nullptr}}, "inconsistentManifest"},
        {text, {{"/html", file}, {"/ignoreReason", "oversized"}}, "emptyAdmittedPayload"},
        {text, {{"/status", "AdmittedText"}}, "malformedDocument"},
        {text, {{"/version", 0}, {"/extra", 1}}, "unsupportedVersion: 0"},
        {text, {{"/extra", 1}}, "unexpectedField: extra"},
        {image, {{"/rtf", file}}, "inconsistentManifest"},
        {image, {{"/status", "admittedGraphic"}}, "inconsistentManifest"},
        {graphic, {{"/ignoreReason", "oversized"}}, "inconsistentManifest"},
        {oversized, {{"/ignoreReason", "oversized"}}, "accepted"},
        {oversized, {{"/ignoreReason", "unavailable"}}, "inconsistentManifest"},
        {oversized, {{"/ignoreReason", nullptr}}, "inconsistentManifest"},
        {oversized, {{"/status", "unavailable"}}, "inconsistentManifest"},
    });
}

TEST(Protocol, ValidatesDescriptors) {
    for (const std::string& path : std::vector<std::string>{"", ".", "..", "../a", "a\\b", {"a\0b", 3}}) {
        expectVerdicts<CaptureHelperManifest>(
            {{text, {{"/rtf/relativePath", path}, {"/rtf/byteCount", -1}}, "invalidRelativePath"}});
    }
    const std::string second = "/graphic/representations/1";
    expectVerdicts<CaptureHelperManifest>({
        {text, {{"/rtf/byteCount", -1}}, "invalidByteCount"},
        {image, {{"/image/original/byteCount", 0}, {"/image/pixelWidth", 0}}, "emptyAdmittedPayload"},
        {image, {{"/image/pixelHeight", 0}}, "invalidImageDimensions"},
        {image, {{"/image/fileExtension", "jpeg"}}, "unsupportedImageExtension: jpeg"},
        {image, {{"/image/contentHash", std::string(64, 'A')}}, "invalidContentHash"},
        {graphic, {{"/graphic/representations", Json::array()}}, "emptyGraphic"},
        {graphic, {{second + "/uti", std::string(256, 'u')}}, "accepted"},
        {graphic, {{second + "/uti", std::string(257, 'u')}}, "invalidGraphicRepresentation"},
        {graphic, {{second + "/uti", "a"}}, "invalidGraphicRepresentation"},
        {graphic, {{second + "/file/relativePath", "t"}}, "invalidGraphicRepresentation"},
        {graphic, {{second + "/file/byteCount", 0}}, "emptyAdmittedPayload"},
        {graphic, {{second + "/inner", 1}}, "unexpectedField: inner"},
        {graphic, {{"/graphic/primaryUTI", "c"}}, "invalidGraphicRepresentation"},
        {graphic, {{"/graphic/thumbnail/byteCount", 0}}, "emptyAdmittedPayload"},
        {graphic, {{"/graphic/pixelWidth", 0}}, "invalidImageDimensions"},
        {graphic, {{"/graphic/contentHash", hash + "a"}}, "invalidContentHash"},
    });
}

}  // namespace
}  // namespace vorrel
