#include "Vorrel/ui/VerbatimFace.h"

#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

namespace vorrel::ui {
namespace {

using Tag = std::array<char, 4>;
using Tables = std::map<Tag, QByteArray>;

constexpr Tag tag(const char (&name)[5]) {
    return {name[0], name[1], name[2], name[3]};
}

// The tables that a face is drawn from. The AAT tables are left out on purpose: without them the shaper takes GSUB.
constexpr std::array faceTables{
    tag("cmap"), tag("head"), tag("hhea"), tag("hmtx"), tag("maxp"), tag("OS/2"), tag("post"), tag("CFF "), tag("CFF2"),
    tag("VORG"), tag("glyf"), tag("loca"), tag("cvt "), tag("fpgm"), tag("prep"), tag("gasp"), tag("hdmx"), tag("kern"),
    tag("LTSH"), tag("VDMX"), tag("vhea"), tag("vmtx"), tag("EBDT"), tag("EBLC"), tag("EBSC"), tag("CBDT"), tag("CBLC"),
    tag("sbix"), tag("COLR"), tag("CPAL"), tag("SVG "), tag("BASE"), tag("GDEF"), tag("GPOS"), tag("GSUB"), tag("JSTF"),
    tag("MATH"), tag("avar"), tag("cvar"), tag("fvar"), tag("gvar"), tag("HVAR"), tag("MVAR"), tag("STAT"), tag("VVAR"),
};

// Features that put another glyph in a character's place where no script needs it. Those a script needs (ccmp, locl,
// rlig, rclt, the joining forms) are not here.
bool swapsGlyphs(const Tag& feature) {
    static const std::set<Tag> named{tag("aalt"), tag("calt"), tag("clig"), tag("dlig"), tag("hlig"), tag("liga"),
                                     tag("salt"), tag("swsh"), tag("cswh"), tag("frac"), tag("afrc")};
    const auto numbered = [&](char a, char b) {
        return feature[0] == a && feature[1] == b && std::isdigit(feature[2]) && std::isdigit(feature[3]);
    };
    return named.contains(feature) || numbered('s', 's') || numbered('c', 'v');
}

/// Big-endian fields of a table, read and written in place. A field outside the table makes it `broken`.
class Fields {
public:
    explicit Fields(QByteArray& bytes) : bytes_(bytes) {}

    bool broken() const { return broken_; }

    quint16 u16(qsizetype at) {
        if (!fits(at, 2)) return 0;
        return qFromBigEndian<quint16>(bytes_.constData() + at);
    }
    Tag tagAt(qsizetype at) {
        Tag value{};
        if (fits(at, 4)) std::copy_n(bytes_.constData() + at, 4, value.begin());
        return value;
    }
    void setU16(qsizetype at, quint16 value) {
        if (fits(at, 2)) qToBigEndian(value, bytes_.data() + at);
    }

private:
    bool fits(qsizetype at, qsizetype size) {
        broken_ = broken_ || at < 0 || at + size > bytes_.size();
        return !broken_;
    }

    QByteArray& bytes_;
    bool broken_ = false;
};

// Takes the features out of every language system, so that no script or language turns them on; the lookups stay,
// unused. The required feature goes too when it is one of them.
bool removeSwappingFeatures(QByteArray& gsub) {
    Fields fields(gsub);
    const qsizetype scripts = fields.u16(4);
    const qsizetype features = fields.u16(6);
    const auto isSwapping = [&](quint16 index) {
        return index < fields.u16(features) && swapsGlyphs(fields.tagAt(features + 2 + 6 * qsizetype(index)));
    };

    std::set<qsizetype> languageSystems;
    for (quint16 script = 0, count = fields.u16(scripts); script < count && !fields.broken(); ++script) {
        const qsizetype table = scripts + fields.u16(scripts + 2 + 6 * script + 4);
        if (const quint16 standard = fields.u16(table)) languageSystems.insert(table + standard);
        for (quint16 language = 0, languages = fields.u16(table + 2); language < languages; ++language)
            languageSystems.insert(table + fields.u16(table + 4 + 6 * language + 4));
    }
    for (const qsizetype system : languageSystems) {
        if (isSwapping(fields.u16(system + 2))) fields.setU16(system + 2, 0xFFFF);
        const quint16 count = fields.u16(system + 4);
        quint16 kept = 0;
        for (quint16 i = 0; i < count && !fields.broken(); ++i) {
            const quint16 index = fields.u16(system + 6 + 2 * i);
            if (!isSwapping(index)) fields.setU16(system + 6 + 2 * kept++, index);
        }
        fields.setU16(system + 4, kept);
    }
    return !fields.broken();
}

QByteArray bigEndian16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A naming table in which the face is called `family`, so that it can't be taken for the face it was copied from.
QByteArray naming(const QString& family, const QString& style) {
    QString postScript = family + '-' + style;
    postScript.remove(' ');
    const std::array<std::pair<quint16, QString>, 4> names{
        {{1, family}, {2, style}, {4, family + ' ' + style}, {6, postScript}}};

    QByteArray records;
    QByteArray strings;
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (const QChar unit : text) utf16 += bigEndian16(unit.unicode());
        records += bigEndian16(3) + bigEndian16(1) + bigEndian16(0x409) + bigEndian16(id) +
                   bigEndian16(static_cast<quint16>(utf16.size())) + bigEndian16(static_cast<quint16>(strings.size()));
        strings += utf16;
    }
    return bigEndian16(0) + bigEndian16(names.size()) + bigEndian16(6 + 12 * names.size()) + records + strings;
}

quint32 checksum(const QByteArray& table) {
    QByteArray padded = table;
    padded.resize((table.size() + 3) / 4 * 4, '\0');
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4) sum += qFromBigEndian<quint32>(padded.constData() + at);
    return sum;
}

QByteArray fontFile(const Tables& tables) {
    const bool isCff = tables.contains(tag("CFF ")) || tables.contains(tag("CFF2"));
    const auto count = static_cast<quint16>(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    while (power * 2 <= count) power *= 2, ++log;

    QByteArray directory = bigEndian32(isCff ? 0x4F54544F : 0x00010000) + bigEndian16(count) + bigEndian16(power * 16) +
                           bigEndian16(log) + bigEndian16(count * 16 - power * 16);
    QByteArray data;
    const qsizetype start = directory.size() + 16 * qsizetype(count);
    qsizetype head = -1;
    for (const auto& [name, table] : tables) {  // std::map keeps the tags in the sorted order a directory needs
        if (name == tag("head")) head = start + data.size();
        directory += QByteArray(name.data(), 4) + bigEndian32(checksum(table)) +
                     bigEndian32(static_cast<quint32>(start + data.size())) +
                     bigEndian32(static_cast<quint32>(table.size()));
        data += table;
        data.resize((data.size() + 3) / 4 * 4, '\0');
    }
    QByteArray file = directory + data;
    if (head >= 0 && head + 12 <= file.size()) {
        qToBigEndian<quint32>(0, file.data() + head + 8);
        qToBigEndian<quint32>(0xB1B0AFBA - checksum(file), file.data() + head + 8);
    }
    return file;
}

std::optional<QString> registerVerbatimCopy(const QRawFont& face) {
    Tables tables;
    for (const Tag& name : faceTables) {
        const QByteArray table = face.fontTable(name.data());
        if (!table.isEmpty()) tables[name] = table;
    }
    if (!tables.contains(tag("cmap")) || !tables.contains(tag("head"))) return std::nullopt;
    if (auto gsub = tables.find(tag("GSUB")); gsub != tables.end() && !removeSwappingFeatures(gsub->second))
        return std::nullopt;

    const QString family = face.familyName() + " Verbatim";
    tables[tag("name")] = naming(family, face.styleName().isEmpty() ? "Regular" : face.styleName());
    const int id = QFontDatabase::addApplicationFontFromData(fontFile(tables));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return std::nullopt;
    return families.first();
}

}  // namespace

QString verbatimFamily(const QFont& font) {
    static QHash<QString, QString> familyOfFont;
    static QHash<QString, QString> familyOfFace;  // several weights asked for may come to one face
    const auto keyOf = [](const QString& family, auto weight, auto style) {
        return family + '\n' + QString::number(weight) + '\n' + QString::number(style);
    };
    const QString fontKey = keyOf(font.family(), font.weight(), font.style());
    if (auto known = familyOfFont.constFind(fontKey); known != familyOfFont.cend()) return *known;

    const QRawFont face = QRawFont::fromFont(font);
    QString family;
    if (face.isValid()) {
        const QString faceKey = keyOf(face.familyName() + ' ' + face.styleName(), face.weight(), face.style());
        auto known = familyOfFace.constFind(faceKey);
        if (known == familyOfFace.cend()) known = familyOfFace.insert(faceKey, registerVerbatimCopy(face).value_or(""));
        family = *known;
    }
    familyOfFont.insert(fontKey, family);
    return family;
}

}  // namespace vorrel::ui
