#pragma once

#include "VerazAda/store/SQLiteClipboardStore.h"
#include "tests/support/Samples.h"
#include "tests/support/TemporaryDirectory.h"

// A real store in a temporary folder, and clips with files to put in it. Link vorrel_sample_store.
namespace vorrel {

using Names = std::vector<std::string>;

constexpr Date second(double seconds) {
    return Date(Seconds(seconds));
}

/// The store never looks into files, so any bytes do for a picture. Their start is the clip's preview.
ClipWithFiles imageSample(const Bytes& bytes, Date createdAt = WallClock::now(), Bytes thumbnail = "thumbnail");
/// In two forms.
ClipWithFiles graphicSample(const std::string& name, Date createdAt = WallClock::now());
/// Writes an image's bytes into `folder` as the capture helper would.
StagedImagePayload stage(const ClipWithFiles& image, const Path& folder);

ClipboardItem keeperItem(std::string text, Date createdAt, const std::optional<std::string>& name = {},
                         std::optional<std::int64_t> order = {});

Names previews(const Clips& clips);

struct SampleStore {
    SampleStore() { reopen(); }

    /// As a new run of the application would.
    void reopen(TestingHooks hooks = {});
    void insert(const ClipWithFiles& clip) const;

    /// The previews of all stored clips, newest first.
    Names stored() const { return previews(store->load(1'000'000)); }
    /// What the images folder holds besides the lock.
    FileNames managedFiles() const;

    /// Behind the store's back. Gives the first column of the first row.
    std::string sql(const std::string& statements) const;
    /// Whether the database and its full-text index pass SQLite's checks.
    bool isSound() const;

    TemporaryDirectory folder;
    Path database = folder / "data/history.sqlite3";
    Path images = folder / "data/images";
    std::shared_ptr<SQLiteClipboardStore> store;
};

}  // namespace vorrel
