#include "VerazAda/store/ClipRows.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "VerazAda/store/Schema.h"
#include "base/Encoding.h"
#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel {

using Json = nlohmann::json;

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ClipboardRepresentation, uti, fileName, byteCount)

// A path can be any bytes, a JSON string can't: a path that isn't UTF-8 is also kept byte by byte.
static void to_json(Json& json, const ClipboardFileReference& file) {
    json = {{"path", file.path}, {"displayName", file.displayName}};
    if (!isValidUtf8(file.path)) json["pathBytes"] = std::vector<std::uint8_t>(file.path.begin(), file.path.end());
}

static void from_json(const Json& json, ClipboardFileReference& file) {
    json.at("path").get_to(file.path);
    json.at("displayName").get_to(file.displayName);
    const auto bytes = json.value("pathBytes", std::vector<std::uint8_t>());
    if (!bytes.empty()) file.path.assign(bytes.begin(), bytes.end());
}

namespace ClipRows {
namespace {

consteval int column(std::string_view name) {
    return static_cast<int>(indexOf(Schema::clipColumns, name, &Schema::Column::name).value());
}

std::string columnNames(std::string_view thumbnail = "thumbnail") {
    std::vector<std::string_view> names;
    names.reserve(Schema::clipColumns.size());
    for (const Schema::Column& each : Schema::clipColumns) names.push_back(each.name);
    names[column("thumbnail")] = thumbnail;
    return join(names, ", ");
}

std::int64_t clampedTo32Bits(std::int64_t value) {
    using Limits = std::numeric_limits<std::int32_t>;
    return std::clamp<std::int64_t>(value, Limits::min(), Limits::max());
}

Bytes encodeJSONColumn(const Json& list) {
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Empty for a column that holds no such list.
template <typename Element>
std::vector<Element> decodeJSONColumn(ByteView bytes) {
    if (bytes.empty()) return {};
    try {
        return Json::parse(bytes).get<std::vector<Element>>();
    } catch (const Json::exception&) {
        return {};
    }
}

std::optional<ClipboardSourceApplication> sourceApplication(const SQLiteStatement& row) {
    const auto identifier = row.optionalText(column("source_bundle_id"));
    if (!identifier) return std::nullopt;
    return ClipboardSourceApplication{*identifier, row.optionalText(column("source_name")).value_or(*identifier)};
}

void bindNulls(SQLiteStatement& statement, int count) {
    while (count-- > 0) statement.bind(std::nullopt);
}

void bindPicture(SQLiteStatement& statement, const ClipboardItem& item) {
    if (const auto& image = item.image) {
        statement.bind(SQLiteBlob{image->thumbnailPNG}, image->fileName, clampedTo32Bits(image->pixelWidth),
                       clampedTo32Bits(image->pixelHeight), clampedTo32Bits(image->byteCount));
    } else {
        statement.bind(item.richObject ? std::optional(SQLiteBlob{item.richObject->thumbnailPNG}) : std::nullopt);
        bindNulls(statement, 4);
    }
}

void bindFilesAndRichText(SQLiteStatement& statement, const ClipboardItem& item) {
    if (item.fileReferences.empty()) {
        bindNulls(statement, 1);
    } else {
        statement.bind(SQLiteBlob{encodeJSONColumn(item.fileReferences)});
    }
    if (!item.richText) return bindNulls(statement, 2);
    statement.bind(SQLiteBlob::orNull(item.richText->rtf), SQLiteBlob::orNull(item.richText->html));
}

void bindKeeper(SQLiteStatement& statement, const ClipboardItem& item) {
    if (!item.isPinned) return bindNulls(statement, 2);
    statement.bind(item.keeperName,
                   item.keeperOrder ? std::optional(clampedTo32Bits(*item.keeperOrder)) : std::nullopt);
}

void bindGraphic(SQLiteStatement& statement, const std::optional<ClipboardRichObjectDetails>& graphic) {
    if (!graphic) return bindNulls(statement, 5);
    statement.bind(graphic->primaryUTI, clampedTo32Bits(graphic->pixelWidth), clampedTo32Bits(graphic->pixelHeight),
                   clampedTo32Bits(graphic->totalByteCount()), SQLiteBlob{encodeJSONColumn(graphic->representations)});
}

}  // namespace

std::string select(std::string_view clauses) {
    // Thumbnails are most of a full database, and most are beyond the budget. Asking for the length reads none.
    return "SELECT " + columnNames("length(thumbnail)").append(" FROM clips ").append(clauses);
}

Decoder::Decoder(SQLiteConnection& connection)
    : thumbnailByID_(connection.prepare("SELECT thumbnail FROM clips WHERE id = ?")) {}

void Decoder::readInto(Clips& clips, SQLiteStatement& rows) {
    while (rows.step()) {
        if (Clip clip = decodeRow(rows)) clips.push_back(std::move(clip));
    }
}

Clip Decoder::decodeRow(const SQLiteStatement& row) {
    const auto id = Uuid::parse(row.text(column("id")));
    const auto kind = kindFromStoredName(row.text(column("kind")));
    if (!id || !kind || row.isNull(column("plain_text")) || row.isNull(column("preview")) ||
        row.isNull(column("content_hash"))) {
        return nullptr;
    }

    ClipboardItem item{
        .id = *id,
        .kind = *kind,
        .plainText = std::string(row.text(column("plain_text"))),
        .preview = std::string(row.text(column("preview"))),
        .createdAt = row.date(column("created_at")),
        .sourceApplication = sourceApplication(row),
        .contentHash = std::string(row.text(column("content_hash"))),
        .isPinned = row.integer(column("is_pinned")) == 1,
        .fileReferences = decodeJSONColumn<ClipboardFileReference>(row.blob(column("file_references"))),
        .keeperName = row.optionalText(column("keeper_name")),
    };
    if (!row.isNull(column("keeper_order"))) item.keeperOrder = row.integer(column("keeper_order"));

    ClipboardRichTextDetails richText{row.optionalBlob(column("rich_rtf")), row.optionalBlob(column("rich_html"))};
    if (richText.rtf || richText.html) item.richText = std::move(richText);

    if (kind == ClipboardItemKind::image && !row.isNull(column("image_file"))) {
        item.image = {thumbnail(row), std::string(row.text(column("image_file"))), row.integer(column("image_width")),
                      row.integer(column("image_height")), row.integer(column("image_bytes"))};
    }
    if (kind == ClipboardItemKind::graphic && !row.isNull(column("graphic_primary_uti"))) {
        auto forms = decodeJSONColumn<ClipboardRepresentation>(row.blob(column("graphic_representations")));
        if (!forms.empty()) {
            item.richObject = {thumbnail(row), std::move(forms), std::string(row.text(column("graphic_primary_uti"))),
                               row.integer(column("graphic_pixel_width")), row.integer(column("graphic_pixel_height"))};
        }
    }
    return share(std::move(item));
}

Bytes Decoder::thumbnail(const SQLiteStatement& row) {
    const auto size = static_cast<std::size_t>(row.integer(column("thumbnail")));
    if (size > remainingBudget_ || !thumbnailByID_.reset().bind(row.text(column("id"))).step()) return {};
    remainingBudget_ -= size;
    return Bytes(thumbnailByID_.blob(0));
}

Clips read(SQLiteConnection& connection, SQLiteStatement rows) {
    Clips clips;
    Decoder(connection).readInto(clips, rows);
    return clips;
}

void insert(SQLiteConnection& connection, const ClipboardItem& item) {
    SQLiteStatement statement = connection.prepare("INSERT INTO clips (" + columnNames() + ") VALUES " +
                                                   SQLiteStatement::parameterList(Schema::clipColumns.size()));
    statement.bind(item.id, storedName(item.kind), item.plainText, item.preview, item.createdAt,
                   item.sourceBundleIdentifier(), item.sourceDisplayName(), item.contentHash, item.isPinned);
    bindPicture(statement, item);
    bindFilesAndRichText(statement, item);
    bindKeeper(statement, item);
    bindGraphic(statement, item.richObject);
    statement.run();
}

std::vector<std::string> fileNames(const SQLiteStatement& row) {
    std::vector<std::string> names;
    if (!row.isNull(0)) names.emplace_back(row.text(0));
    for (auto& form : decodeJSONColumn<ClipboardRepresentation>(row.blob(1))) names.push_back(std::move(form.fileName));
    return names;
}

}  // namespace ClipRows
}  // namespace vorrel
