#include "capture_helper_protocol/CaptureHelperRequest.h"

#include <algorithm>

#include "capture_helper_protocol/StrictJson.h"

namespace vorrel {

using namespace StrictJson;

CaptureHelperRequest::CaptureHelperRequest(std::int64_t version, std::int64_t generation,
                                           std::vector<std::string> offeredTypes, std::int64_t maximumTextBytes,
                                           std::int64_t maximumRichTextBytes, std::int64_t maximumImageBytes,
                                           std::int64_t maximumGraphicBytes)
    : version(version),
      generation(generation),
      offeredTypes(std::move(offeredTypes)),
      maximumTextBytes(maximumTextBytes),
      maximumRichTextBytes(maximumRichTextBytes),
      maximumImageBytes(maximumImageBytes),
      maximumGraphicBytes(maximumGraphicBytes) {
    CaptureHelperProtocol::requireSupportedVersion(version);
    if (std::min({maximumTextBytes, maximumRichTextBytes, maximumImageBytes, maximumGraphicBytes}) < 0) {
        throw Error(CaptureHelperProtocolError::invalidRequestCap);
    }
}

CaptureHelperRequest CaptureHelperRequest::decode(ByteView json) {
    const Json object = parseVersioned(json);
    rejectUnexpectedKeys(object, {"version", "generation", "offeredTypes", "maximumTextBytes", "maximumRichTextBytes",
                                  "maximumImageBytes", "maximumGraphicBytes"});
    return {CaptureHelperProtocol::version,
            integer(field(object, "generation")),
            list(field(object, "offeredTypes"), text),
            integer(field(object, "maximumTextBytes")),
            integer(field(object, "maximumRichTextBytes")),
            integer(field(object, "maximumImageBytes")),
            optionalField(object, "maximumGraphicBytes", integer).value_or(0)};
}

Bytes CaptureHelperRequest::encode() const {
    return serialize({{"version", version},
                      {"generation", generation},
                      {"offeredTypes", offeredTypes},
                      {"maximumTextBytes", maximumTextBytes},
                      {"maximumRichTextBytes", maximumRichTextBytes},
                      {"maximumImageBytes", maximumImageBytes},
                      {"maximumGraphicBytes", maximumGraphicBytes}});
}

}  // namespace vorrel
