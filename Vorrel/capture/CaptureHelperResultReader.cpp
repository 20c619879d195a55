#include "Vorrel/capture/CaptureHelperResultReader.h"

#include <algorithm>

#include "base/Require.h"
#include "capture_helper_protocol/CaptureHelperContentHasher.h"
#include "capture_helper_protocol/CaptureHelperManifest.h"

namespace vorrel {
namespace {

using namespace CaptureHelperProtocol;
using namespace CaptureHelperRead;

constexpr auto invalidResult = CaptureHelperFailure::invalidResult;

class ResultReader {
public:
    ResultReader(const CaptureHelperRequest& request, CaptureStagingLease lease)
        : request_(request), lease_(std::move(lease)), directory_(openDirectoryNoFollow(lease_.directory())) {
        const auto status = FileStatus::of(directory_.get());
        require(status && status->isPrivateDirectory() && status->st_nlink > 0, invalidResult);
    }

    CaptureHelperReadResult read() {
        const auto manifest = CaptureHelperManifest::decode(readFile(resultFileName, maximumDocumentBytes));
        require(manifest.generation == request_.generation, invalidResult);
        requireExactListing(manifest);
        switch (manifest.status) {
        case CaptureHelperStatus::admittedText: return readText(manifest.contents);
        case CaptureHelperStatus::admittedImage: return readImage(manifest.contents.image.value());
        case CaptureHelperStatus::admittedGraphic: return readGraphic(manifest.contents.graphic.value());
        case CaptureHelperStatus::oversized: return Ignored{CaptureIgnoreReason::oversized};
        case CaptureHelperStatus::staleGeneration: return Stale{};
        case CaptureHelperStatus::unavailable:
        case CaptureHelperStatus::invalidPayload: break;
        }
        return Failed{CaptureHelperFailure::unavailable};
    }

private:
    struct CheckedFile {
        FileDescriptor descriptor;
        std::int64_t size;
    };

    /// This also refuses a manifest that names a file twice, or names the request or itself.
    void requireExactListing(const CaptureHelperManifest& manifest) const {
        std::vector<std::string> expected{requestFileName, resultFileName};
        for (const StagedFileDescriptor& file : manifest.stagedFiles()) expected.push_back(file.relativePath);
        require(std::ranges::is_permutation(listDirectory(directory_.get()), expected), invalidResult);
    }

    Text readText(const CaptureHelperManifestContents& files) {
        const auto readIfNamed = [this](const std::optional<StagedFileDescriptor>& file, std::int64_t maximum) {
            return file ? std::optional(readStagedFile(*file, maximum)) : std::nullopt;
        };
        Text text{.plainText = readIfNamed(files.plainText, request_.maximumTextBytes)};
        if (files.rtf || files.html) {
            text.richText = ClipboardRichTextDetails{readIfNamed(files.rtf, request_.maximumRichTextBytes),
                                                     readIfNamed(files.html, request_.maximumRichTextBytes)};
        }
        text.lease = std::move(lease_);
        return text;
    }

    Image readImage(const StagedImageDescriptor& image) {
        require(image.original.relativePath.ends_with("." + image.fileExtension), invalidResult);
        // The image itself stays on disk, for the store to adopt.
        const CheckedFile original =
            openChecked(image.original.relativePath, std::min(request_.maximumImageBytes, maximumImageBytes));
        const auto hash =
            CaptureHelperContentHasher::contentHashOfFile(original.descriptor.get(), image.original.byteCount);
        require(hash == image.contentHash, invalidResult);
        StagedImagePayload payload(lease_.directory() / image.original.relativePath, image.fileExtension,
                                   readStagedFile(image.thumbnail, maximumThumbnailBytes), image.pixelWidth,
                                   image.pixelHeight, image.original.byteCount, image.contentHash);
        return {std::move(payload), std::move(lease_)};
    }

    Graphic readGraphic(const StagedGraphicDescriptor& graphic) {
        std::vector<StagedRichObjectPayload::Representation> representations;
        for (const auto& [uti, file] : graphic.representations) {
            representations.push_back({uti, readStagedFile(file, request_.maximumGraphicBytes)});
        }
        StagedRichObjectPayload payload(std::move(representations), graphic.primaryUTI,
                                        readStagedFile(graphic.thumbnail, maximumThumbnailBytes), graphic.pixelWidth,
                                        graphic.pixelHeight, graphic.contentHash);
        return {std::move(payload), std::move(lease_)};
    }

    CheckedFile openChecked(const std::string& name, std::int64_t maximum) const {
        FileDescriptor file = openFileNoFollow(directory_.get(), name);
        const auto status = FileStatus::of(file.get());
        require(status && status->isPrivateFile() && status->st_nlink == 1 && status->st_size <= maximum,
                invalidResult);
        return {std::move(file), status->st_size};
    }

    Bytes readFile(const std::string& name, std::int64_t maximum) const {
        const CheckedFile file = openChecked(name, maximum);
        Bytes bytes = readAll(file.descriptor.get(), file.size + 1);
        require(std::ssize(bytes) == file.size, invalidResult);
        return bytes;
    }

    Bytes readStagedFile(const StagedFileDescriptor& staged, std::int64_t maximum) const {
        Bytes bytes = readFile(staged.relativePath, maximum);
        require(std::ssize(bytes) == staged.byteCount, invalidResult);
        return bytes;
    }

    const CaptureHelperRequest& request_;
    CaptureStagingLease lease_;
    FileDescriptor directory_;
};

}  // namespace

CaptureHelperReadResult readCaptureHelperResult(const CaptureHelperRequest& request, CaptureStagingLease lease) {
    return ResultReader(request, std::move(lease)).read();
}

}  // namespace vorrel
