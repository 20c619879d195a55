#include "VerazAda/model/ClipboardItem.h"

#include <tuple>

#include "VerazAda/model/ClipboardClassifier.h"
#include "VerazAda/text/Text.h"
#include "base/Strings.h"
#include "capture_helper_protocol/CaptureHelperContentHasher.h"

namespace vorrel {

std::string ClipboardItem::textContentHash(std::string_view text) {
    return CaptureHelperContentHasher::contentHash(text);
}

std::string ClipboardItem::fileReferencesContentHash(std::span<const ClipboardFileReference> references) {
    // The lengths keep a path that contains the separator from hashing like two paths.
    std::vector<std::string> paths;
    for (const auto& reference : references)
        paths.push_back(std::to_string(reference.path.size()) + ":" + reference.path);
    return CaptureHelperContentHasher::contentHash(join(paths, "|"));
}

std::string ClipboardItem::textPreview(std::string_view text) {
    std::string preview;
    std::size_t visibleCount = 0;
    bool spacePending = false;
    for (const std::string_view character : text::Characters(text)) {
        if (text::isWhitespace(character)) {
            spacePending = !preview.empty();
            continue;
        }
        if (std::exchange(spacePending, false)) preview += ' ';
        preview += character;
        if (++visibleCount > maximumPreviewCharacters) break;
    }
    return std::string(text::prefix(preview, maximumPreviewCharacters));
}

std::string ClipboardItem::imagePreview(std::int64_t pixelWidth, std::int64_t pixelHeight, std::int64_t byteCount) {
    return "Image · " + std::to_string(pixelWidth) + "×" + std::to_string(pixelHeight) + " · " +
           formatByteCount(byteCount);
}

std::optional<std::string> ClipboardItem::normalizedKeeperName(const std::optional<std::string>& name) {
    const std::string_view trimmed = name ? text::trimmed(*name) : "";
    if (text::characterCount(trimmed) > maximumKeeperNameCharacters) throw Error(KeeperValidationError::nameTooLong);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

std::optional<std::string> ClipboardItem::sourceDisplayName() const {
    if (!sourceApplication) return std::nullopt;
    return sourceApplication->displayName;
}

std::optional<std::string> ClipboardItem::sourceBundleIdentifier() const {
    if (!sourceApplication) return std::nullopt;
    return sourceApplication->bundleIdentifier;
}

ClipboardItem ClipboardItem::settingText(std::string text) const {
    ClipboardItem item = *this;
    item.kind = ClipboardClassifier::classify(text);
    item.preview = textPreview(text);
    item.contentHash = textContentHash(text);
    item.plainText = std::move(text);
    item.richText.reset();
    return item;
}

ClipboardItem ClipboardItem::settingPinned(bool pinned) const {
    ClipboardItem item = *this;
    item.isPinned = pinned;
    if (!pinned) {
        item.keeperName.reset();
        item.keeperOrder.reset();
    }
    return item;
}

ClipboardItem ClipboardItem::settingKeeperOrder(std::int64_t order) const {
    ClipboardItem item = *this;
    item.keeperOrder = isPinned ? std::optional(order) : std::nullopt;
    return item;
}

ClipboardItem ClipboardItem::editingKeeper(const std::optional<std::string>& name,
                                           const std::optional<std::string>& text,
                                           std::optional<std::int64_t> order) const {
    if (!isPinned) throw Error(KeeperValidationError::itemNotKeeper);
    auto newName = normalizedKeeperName(name);
    if (text) {
        if (!isTextKind(kind)) throw Error(KeeperValidationError::unsupportedTextEdit);
        if (text->empty()) throw Error(KeeperValidationError::textEmpty);
        if (text->size() > maximumKeeperTextBytes) throw Error(KeeperValidationError::textTooLarge);
    }

    ClipboardItem item = text ? settingText(*text) : *this;
    item.keeperName = std::move(newName);
    if (order) item.keeperOrder = order;
    return item;
}

ClipboardItem ClipboardItem::replacing(const ClipboardItem* existing) const {
    ClipboardItem item = settingPinned(existing ? existing->isPinned : isPinned);
    if (!existing || !existing->isPinned) return item;
    try {
        return item.editingKeeper(existing->keeperName, std::nullopt, existing->keeperOrder);
    } catch (const Error<KeeperValidationError>&) {
        // A stored name that breaks the rules must not cost the copy.
        return item;
    }
}

bool ClipboardItem::operator==(const ClipboardItem& other) const {
    const auto exactFields = [](const ClipboardItem& item) {
        return std::tie(item.id, item.kind, item.createdAt, item.sourceApplication, item.contentHash, item.isPinned,
                        item.image, item.richObject, item.fileReferences, item.richText, item.keeperOrder);
    };
    return exactFields(*this) == exactFields(other) && text::equivalent(plainText, other.plainText) &&
           text::equivalent(preview, other.preview) &&
           text::equivalent(keeperName.value_or(""), other.keeperName.value_or(""));
}

}  // namespace vorrel
