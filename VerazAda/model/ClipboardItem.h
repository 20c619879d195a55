#pragma once

#include <memory>
#include <span>

#include "VerazAda/model/ClipboardDetails.h"
#include "VerazAda/model/ClipboardItemKind.h"
#include "base/Date.h"
#include "base/Error.h"
#include "base/Uuid.h"

namespace vorrel {

enum class KeeperValidationError {
    itemNotKeeper,
    nameTooLong,
    textEmpty,
    textTooLarge,
    unsupportedTextEdit,
    duplicateIdentifier,
    duplicateContent,
};

/// One captured copy. It is passed around as a `Clip`, so it never changes: each edit gives a new value with the same
/// `id`. A Keeper is a clip that the user pinned, which keeps it out of the history's limits.
struct ClipboardItem {
    static constexpr std::size_t maximumPreviewCharacters = 280;
    static constexpr std::size_t maximumKeeperNameCharacters = 120;
    static constexpr std::size_t maximumKeeperTextBytes = 256 * KiB;

    Uuid id;
    ClipboardItemKind kind = ClipboardItemKind::text;
    /// The text exactly as copied; for files their names, one to a line; empty for images and graphics.
    std::string plainText;
    /// One line for lists.
    std::string preview;
    Date createdAt;
    std::optional<ClipboardSourceApplication> sourceApplication;
    /// Equal content gives an equal hash, and the history holds one clip for each.
    std::string contentHash;
    bool isPinned = false;
    std::optional<ClipboardImageDetails> image;
    std::optional<ClipboardRichObjectDetails> richObject;
    std::vector<ClipboardFileReference> fileReferences;
    std::optional<ClipboardRichTextDetails> richText;
    std::optional<std::string> keeperName;
    std::optional<std::int64_t> keeperOrder;

    static std::string textContentHash(std::string_view text);
    /// Depends on the paths and their order, not on the display names.
    static std::string fileReferencesContentHash(std::span<const ClipboardFileReference> references);

    /// The start of `text` with each run of white space made one space.
    static std::string textPreview(std::string_view text);
    static std::string imagePreview(std::int64_t pixelWidth, std::int64_t pixelHeight, std::int64_t byteCount);

    /// The trimmed name, or none if that is empty. Throws `KeeperValidationError::nameTooLong`.
    static std::optional<std::string> normalizedKeeperName(const std::optional<std::string>& name);

    std::optional<std::string> sourceDisplayName() const;
    std::optional<std::string> sourceBundleIdentifier() const;

    /// This clip with other text, the kind, preview and hash that follow from it, and no rich text.
    ClipboardItem settingText(std::string text) const;

    /// Unpinning drops the Keeper's name and order.
    ClipboardItem settingPinned(bool pinned) const;
    ClipboardItem asKeeper() const { return settingPinned(true); }
    /// Only a Keeper takes an order.
    ClipboardItem settingKeeperOrder(std::int64_t order) const;

    /// This Keeper under a new name, which none or a blank one removes. The text and the order change only when given.
    /// Throws `Error<KeeperValidationError>`.
    ClipboardItem editingKeeper(const std::optional<std::string>& name, const std::optional<std::string>& text,
                                std::optional<std::int64_t> order = {}) const;

    /// This clip as the successor of `existing`, which has the same content or is null: it takes over whether that is a
    /// Keeper, and its name and place.
    ClipboardItem replacing(const ClipboardItem* existing) const;

    /// Compares every field; the text, the preview and the Keeper name by canonical equivalence.
    bool operator==(const ClipboardItem& other) const;
};

/// A clip as threads and views share it. Null stands for "no clip".
using Clip = std::shared_ptr<const ClipboardItem>;
using Clips = std::vector<Clip>;

inline Clip share(ClipboardItem item) {
    return std::make_shared<const ClipboardItem>(std::move(item));
}

}  // namespace vorrel
