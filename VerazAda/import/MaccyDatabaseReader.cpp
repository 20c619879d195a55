#include "VerazAda/import/MaccyDatabaseReader.h"

#include <unistd.h>

#include "VerazAda/admission/CaptureAdmissionPolicy.h"
#include "base/FileURL.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

using Limits = CaptureAdmissionPolicy;
using MaccyContent::Unusable;

constexpr auto requiredColumns = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"ZHISTORYITEM", "Z_PK"},
    {"ZHISTORYITEM", "ZLASTCOPIEDAT"},
    {"ZHISTORYITEM", "ZAPPLICATION"},
    {"ZHISTORYITEM", "ZPIN"},
    {"ZHISTORYITEMCONTENT", "Z_PK"},
    {"ZHISTORYITEMCONTENT", "ZITEM"},
    {"ZHISTORYITEMCONTENT", "ZTYPE"},
    {"ZHISTORYITEMCONTENT", "ZVALUE"},
});

/// Runs `read`, and speaks of its failures as the import's.
auto reading(auto read) {
    try {
        return read();
    } catch (const SQLiteError& error) {
        const bool isOpen = error.code() != ClipboardStoreError::couldNotOpenDatabase;
        throw Error(isOpen ? MaccyImportError::readFailed : MaccyImportError::couldNotOpenDatabase, error.what());
    }
}

SQLiteConnection openDatabase(const Path& file) {
    if (access(file.c_str(), F_OK) != 0) throw Error(MaccyImportError::sourceNotFound);
    SQLiteConnection database(file, SQLiteConnection::Access::readOnly);
    database.execute("BEGIN DEFERRED TRANSACTION");
    for (const auto& [table, column] : requiredColumns) {
        if (!database.hasColumn(table, column)) throw Error(MaccyImportError::unsupportedSchema);
    }
    return database;
}

}  // namespace

MaccyDatabaseReader::MaccyDatabaseReader(const Path& file)
    : database_(reading([&] { return openDatabase(file); })), items_(reading([&] {
          return database_.prepare(
              "SELECT Z_PK, ZLASTCOPIEDAT, ZAPPLICATION, ZPIN FROM ZHISTORYITEM ORDER BY ZLASTCOPIEDAT DESC, Z_PK "
              "DESC");
      })) {}

std::optional<MaccyImportHeader> MaccyDatabaseReader::nextHeader() {
    return reading([&]() -> std::optional<MaccyImportHeader> {
        if (!items_.step()) return std::nullopt;
        MaccyImportHeader header{items_.integer(0), items_.date(1), items_.optionalText(2), !items_.isNull(3)};
        contents_ = contentDescriptors(header.identifier);
        for (const ContentDescriptor& content : contents_) header.pasteboardTypes.insert(content.type);
        return header;
    });
}

MaccyImportPayload MaccyDatabaseReader::payload(std::int64_t maximumTextBytes) {
    if (find(RichObjectUTI::fileURL)) return filesPayload();
    for (const std::string_view type : RichObjectUTI::imageTypes) {
        if (const ContentDescriptor* image = find(type)) return imagePayload(*image);
    }
    for (const std::string_view type : RichObjectUTI::readableTextTypes) {
        if (const ContentDescriptor* plain = find(type)) return textPayload(*plain, maximumTextBytes);
    }
    return Unusable::unsupported;
}

std::vector<MaccyDatabaseReader::ContentDescriptor> MaccyDatabaseReader::contentDescriptors(std::int64_t item) {
    std::vector<ContentDescriptor> contents;
    SQLiteStatement row = database_.prepare(
        "SELECT Z_PK, ZTYPE, length(ZVALUE) FROM ZHISTORYITEMCONTENT WHERE ZITEM = ? ORDER BY Z_PK", item);
    while (row.step()) {
        if (const auto type = row.optionalText(1)) contents.push_back({row.integer(0), *type, row.integer(2)});
    }
    return contents;
}

const MaccyDatabaseReader::ContentDescriptor* MaccyDatabaseReader::find(std::string_view type) const {
    return findIn(contents_, type, &ContentDescriptor::type);
}

std::optional<Bytes> MaccyDatabaseReader::value(const ContentDescriptor& content) {
    return reading([&] {
        SQLiteStatement row =
            database_.prepare("SELECT ZVALUE FROM ZHISTORYITEMCONTENT WHERE Z_PK = ?", content.identifier);
        return row.step() ? row.optionalBlob(0) : std::nullopt;
    });
}

MaccyImportPayload MaccyDatabaseReader::filesPayload() {
    if (std::ranges::count(contents_, RichObjectUTI::fileURL, &ContentDescriptor::type) >
        Limits::maximumFileReferenceCount) {
        return Unusable::oversized;
    }
    MaccyContent::Files files;
    std::int64_t totalBytes = 0;
    for (const ContentDescriptor& content : contents_) {
        if (content.type != RichObjectUTI::fileURL || content.byteCount > Limits::maximumFileReferenceBytes) continue;
        const std::optional<Path> path = pathOfFileURL(value(content).value_or(""));
        if (!path) continue;
        files.push_back({path->string(), path->has_filename() ? path->filename().string() : path->string()});
        totalBytes += std::ssize(files.back().path) + std::ssize(files.back().displayName);
        if (totalBytes > Limits::maximumFileReferenceBytes) return Unusable::oversized;
    }
    if (files.empty()) return Unusable::unsupported;
    return files;
}

MaccyImportPayload MaccyDatabaseReader::imagePayload(const ContentDescriptor& image) {
    if (image.byteCount > Limits::maximumImageBytes) return Unusable::oversized;
    std::optional<Bytes> data = value(image);
    if (!data) return Unusable::unsupported;
    return MaccyContent::Image{std::move(*data), std::string(RichObjectUTI::imageFileExtension(image.type))};
}

MaccyImportPayload MaccyDatabaseReader::textPayload(const ContentDescriptor& plain, std::int64_t maximumBytes) {
    if (plain.byteCount > maximumBytes) return Unusable::oversized;
    std::optional<std::string> text = RichObjectUTI::decodeText(value(plain).value_or(""), plain.type);
    if (!text || text->empty()) return Unusable::unsupported;

    const auto richForm = [&](std::string_view type) {
        const ContentDescriptor* form = find(type);
        return form && form->byteCount <= Limits::maximumRichTextBytes ? value(*form) : std::nullopt;
    };
    return MaccyContent::Text{std::move(*text), Limits::limitRichText(ClipboardRichTextDetails{
                                                    richForm(RichObjectUTI::rtf), richForm(RichObjectUTI::html)})};
}

}  // namespace vorrel
