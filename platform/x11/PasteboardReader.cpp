#include "platform/x11/PasteboardReader.h"

#include <algorithm>

#include "base/Encoding.h"
#include "base/Ranges.h"
#include "platform/x11/SelectionClient.h"
#include "platform/x11/TargetTable.h"

namespace vorrel {
namespace {

using x11::Target;
using x11::TargetForm;

constexpr std::size_t maximumTargetListBytes = 256 * KiB;

/// Without a byte-order mark, in the order that reads more of it as ASCII, which every key is written in; a tie goes
/// to the order of the computers that nearly all programs run on.
std::optional<Bytes> decodedUtf16(ByteView bytes) {
    if (hasUtf16ByteOrderMark(bytes)) return decodeUtf16(bytes);
    using enum std::endian;
    const auto asciiCount = [&](std::endian order) {
        return std::ranges::count_if(utf16Units(bytes, order), [](char16_t unit) { return unit < 0x80; });
    };
    const std::endian likely = asciiCount(big) > asciiCount(little) ? big : little;
    auto text = decodeUtf16(bytes, likely);
    return text ? text : decodeUtf16(bytes, likely == big ? little : big);
}

std::optional<Bytes> decoded(Bytes bytes, TargetForm form) {
    if (form == TargetForm::html && hasUtf16ByteOrderMark(bytes)) return decodeUtf16(bytes);
    if (form == TargetForm::utf16) return decodedUtf16(bytes);
    if (form == TargetForm::latin1) return decodeLatin1(bytes);
    if (form == TargetForm::unlabelledText && !isValidUtf8(bytes)) return decodeLatin1(bytes);
    return bytes;
}

}  // namespace

PasteboardReaderConnection::PasteboardReaderConnection() = default;
PasteboardReaderConnection::~PasteboardReaderConnection() = default;

PasteboardReader::PasteboardReader(std::chrono::milliseconds patience, std::stop_token stop)
    : client_(std::make_unique<x11::SelectionClient>(std::chrono::steady_clock::now() + patience, std::move(stop))) {}

PasteboardReader::PasteboardReader(PasteboardReaderConnection& shared, std::chrono::milliseconds patience,
                                   std::stop_token stop)
    : turn_(shared.turn_) {
    auto& connection = shared.connection_;
    if (!connection || xcb_connection_has_error(connection->x))
        connection = std::make_unique<x11::SelectionConnection>();
    client_ = std::make_unique<x11::SelectionClient>(*connection, std::chrono::steady_clock::now() + patience,
                                                     std::move(stop));
}

PasteboardReader::~PasteboardReader() = default;

bool PasteboardReader::hasChanged() {
    return client_->hasNewOwner();
}

const std::vector<std::string>& PasteboardReader::types() {
    if (types_) return *types_;
    types_.emplace();
    const x11::Property list{.bytes = client_->fetch("TARGETS", maximumTargetListBytes + 1).value_or("")};
    // A marker could hide in the part of an endless list that was not read.
    if (list.bytes.size() > maximumTargetListBytes) return *types_;

    std::vector<std::string_view> names;
    for (const Target& target : x11::targetTable) names.push_back(target.name);
    // Interned with the connection.
    const auto known = client_->connection().atoms(names);
    for (const xcb_atom_t atom : list.words()) {
        const auto row = indexOf(known, atom);
        if (!row) continue;
        const Target& target = x11::targetTable[*row];
        targets_.push_back(&target);
        if (!contains(*types_, target.type)) types_->emplace_back(target.type);
    }
    return *types_;
}

bool PasteboardReader::isMarked() {
    types();
    return contains(targets_, TargetForm::marker, &Target::form);
}

std::optional<Bytes> PasteboardReader::data(std::string_view type, std::size_t limit) {
    if (isMarked()) return std::nullopt;
    for (const Target& target : x11::targetTable) {
        if (target.type != type || !contains(targets_, &target)) continue;
        auto bytes = client_->fetch(target.name, limit + 1);
        if (bytes && bytes->size() <= limit) bytes = decoded(std::move(*bytes), target.form);
        if (!bytes) continue;
        if (bytes->size() > limit) bytes->resize(limit + 1);
        return bytes;
    }
    return std::nullopt;
}

}  // namespace vorrel
