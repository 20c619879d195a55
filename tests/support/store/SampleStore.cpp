#include "tests/support/store/SampleStore.h"

namespace vorrel {

ClipWithFiles imageSample(const Bytes& bytes, Date createdAt, Bytes thumbnail) {
    const std::string hash = ClipboardItem::textContentHash(bytes);
    return {
        .item = share({.id = Uuid::random(),
                       .kind = ClipboardItemKind::image,
                       .preview = bytes.substr(0, 16),
                       .createdAt = createdAt,
                       .contentHash = hash,
                       .image = ClipboardImageDetails{std::move(thumbnail), hash + ".png", 4, 3, std::ssize(bytes)}}),
        .imageData = bytes};
}

ClipWithFiles graphicSample(const std::string& name, Date createdAt) {
    const StagedRichObjectPayload graphic({{"com.adobe.pdf", "pdf " + name}, {"public.png", "png " + name}},
                                          "com.adobe.pdf", "thumbnail", 4, 3,
                                          ClipboardItem::textContentHash("pdf " + name));
    return {.item = share({.id = Uuid::random(),
                           .kind = ClipboardItemKind::graphic,
                           .preview = name,
                           .createdAt = createdAt,
                           .contentHash = graphic.contentHash(),
                           .richObject = graphic.richObjectDetails()}),
            .graphicFiles = graphic.managedFileContents()};
}

StagedImagePayload stage(const ClipWithFiles& image, const Path& folder) {
    const ClipboardImageDetails& details = *image.item->image;
    writeFileAtomically(folder / "staged.png", *image.imageData);
    return {
        folder / "staged.png",  "png", details.thumbnailPNG, details.pixelWidth, details.pixelHeight, details.byteCount,
        image.item->contentHash};
}

ClipboardItem keeperItem(std::string text, Date createdAt, const std::optional<std::string>& name,
                         std::optional<std::int64_t> order) {
    return textItem(std::move(text), createdAt).asKeeper().editingKeeper(name, std::nullopt, order);
}

Names previews(const Clips& clips) {
    Names names;
    for (const Clip& clip : clips) names.push_back(clip->preview);
    return names;
}

void SampleStore::reopen(TestingHooks hooks) {
    store.reset();
    store = std::make_shared<SQLiteClipboardStore>(database, nullptr, std::move(hooks));
}

void SampleStore::insert(const ClipWithFiles& clip) const {
    clip.item->richObject ? store->insertGraphic(*clip.item, clip.graphicFiles)
                          : store->insert(*clip.item, clip.imageData);
}

FileNames SampleStore::managedFiles() const {
    FileNames names;
    for (const auto& entry : std::filesystem::directory_iterator(images)) names.insert(entry.path().filename());
    names.erase(AdoptionLock::fileName);
    return names;
}

std::string SampleStore::sql(const std::string& statements) const {
    const SQLiteConnection connection(database);
    std::optional<std::string> first;
    const auto keepFirst = [](void* context, int, char** values, char**) {
        auto& kept = *static_cast<std::optional<std::string>*>(context);
        if (!kept) kept = values[0] ? values[0] : "NULL";
        return 0;
    };
    if (sqlite3_exec(connection.handle(), statements.c_str(), keepFirst, &first, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(connection.handle()));
    }
    return first.value_or("");
}

bool SampleStore::isSound() const {
    return sql("INSERT INTO clips_fts(clips_fts, rank) VALUES ('integrity-check', 1); PRAGMA integrity_check") == "ok";
}

}  // namespace vorrel
