#include "Vorrel/launcher/views/ClipPreviewPopover.h"

#include <QDateTime>
#include <QScreen>

#include "VerazAda/text/Text.h"
#include "Vorrel/launcher/views/ClipDisplay.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/ApplicationIconCache.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/TextAreas.h"

namespace vorrel {
namespace {

class Picture : public QWidget {
public:
    explicit Picture(QImage image) : image_(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const ui::Canvas canvas(painter, palette());
        const QRect frame = ui::centered(image_.size().scaled(size(), Qt::KeepAspectRatio).expandedTo({1, 1}), rect());
        canvas.picture(frame, 6, image_);
        canvas.box(frame, 6, VorrelTheme::clear, Ink::separator);
    }

private:
    QImage image_;
};

class SourceIcon : public QWidget {
public:
    explicit SourceIcon(QIcon icon) : icon_(std::move(icon)) {
        setFixedSize(16, 16);
        if (icon_.isNull()) hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        icon_.paint(&painter, rect());
    }

private:
    QIcon icon_;
};

QString captureTime(Date date) {
    const auto moment = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(unixTime(date).count()));
    const QLocale locale;
    return locale.toString(moment.date(), "d MMM yyyy") + ", " +
           locale.toString(moment.time(), locale.timeFormat(QLocale::ShortFormat).remove(":ss"));
}

// Where the narrow popover has too little room, the date gives way before the source's name, and a very long name
// only down to a width that still reads.
QLayout* header(const ClipboardItem& item) {
    constexpr int readableNameWidth = 120;
    const auto fact = [](const QString& text, ui::TextStyle style = ui::caption, int keptWidth = QWIDGETSIZE_MAX) {
        auto* label = new ui::Label(text, style, Ink::secondary);
        label->setMinimumWidth(std::min(label->sizeHint().width(), keptWidth));
        return label;
    };
    return ui::row(6, {new SourceIcon(ApplicationIconCache::shared().icon(item.sourceBundleIdentifier())),
                       fact(sourceName(item), ui::caption.semibold().verbatim(), readableNameWidth), fact("•"),
                       new ui::Label(captureTime(item.createdAt), ui::caption, Ink::secondary), ui::Spacer{6},
                       fact(ClipPreviewPopover::sizeSummary(item))});
}

QWidget* content(const ClipboardItem& item) {
    if (QImage image = decodeThumbnail(item); !image.isNull()) return new Picture(std::move(image));
    return new ui::TextViewer(item.plainText, ui::body.monospaced(ClipPreviewPopover::looksLikeCode(item.plainText)));
}

QSize imagePreviewSize(std::int64_t pixelWidth, std::int64_t pixelHeight, std::optional<int> screenHeight) {
    const double heightLimit = std::min(420.0, screenHeight.value_or(840) / 2.0);
    const double width = std::clamp(static_cast<double>(pixelWidth) / 2, 320.0, 520.0);
    const double aspect = static_cast<double>(pixelWidth) / static_cast<double>(std::max<std::int64_t>(pixelHeight, 1));
    const double height = std::min(width / std::max(aspect, 0.2), heightLimit);
    return {qRound(width), std::max(qRound(height) + 44, 140)};
}

QSize textPreviewSize(std::string_view text) {
    // Whatever follows, a text with more characters than this gets the largest size.
    const std::string_view start = text::prefix(text, 601);
    const std::size_t characters = text::characterCount(start);
    const auto lines = std::ranges::count(start, '\n') + 1;
    if (characters <= 120 && lines < 3) return {320, 120};
    if (characters <= 600 && lines < 13) return {380, 200};
    return {420, 280};
}

}  // namespace

ClipPreviewPopover::ClipPreviewPopover(const ClipboardItem& item, const QScreen* screen) {
    ui::described(this, "Clipboard preview", "Press Escape to close the preview.");
    setLayout(ui::column(8, {header(item), ui::filling(content(item))}, ui::padding(12, 12)));
    setFixedSize(preferredSize(item, screen ? std::optional(screen->availableSize().height()) : std::nullopt));
}

QSize ClipPreviewPopover::preferredSize(const ClipboardItem& item, std::optional<int> screenHeight) {
    if (item.image) return imagePreviewSize(item.image->pixelWidth, item.image->pixelHeight, screenHeight);
    if (thumbnailOf(item).empty()) return textPreviewSize(item.plainText);
    return imagePreviewSize(item.richObject->pixelWidth, item.richObject->pixelHeight, screenHeight);
}

QString ClipPreviewPopover::sizeSummary(const ClipboardItem& item) {
    if (item.image) return QString("%1×%2").arg(item.image->pixelWidth).arg(item.image->pixelHeight);
    if (item.richObject)
        return toQString(item.richObject->formatLabel() + " · " + formatByteCount(item.richObject->totalByteCount()));
    const std::size_t count = text::characterCount(item.plainText);
    return count == 1 ? QString("1 character") : QString("%1 characters").arg(count);
}

QString ClipPreviewPopover::spokenText(const ClipboardItem& item) {
    constexpr std::size_t spokenCharacters = 20'000;
    const QString closing = " Press Escape to close the preview.";
    if (!isTextKind(item.kind)) return "Preview of " + kindTitle(item.kind) + ", " + sizeSummary(item) + "." + closing;
    const std::string_view text = text::prefix(item.plainText, spokenCharacters);
    QString spoken = "Preview, " + sizeSummary(item) + ". " + toQString(text).trimmed();
    if (text.size() < item.plainText.size()) spoken += " … The rest is too long to be read out.";
    // The last words of the clip and the hint are not one sentence.
    if (!spoken.isEmpty() && !QStringLiteral(".!?…").contains(spoken.back())) spoken += '.';
    return spoken + closing;
}

bool ClipPreviewPopover::looksLikeCode(std::string_view text) {
    const std::string_view sample = text::prefix(text, 400);
    const auto isPunctuation = [](char byte) {
        return std::string_view("{};<>=|$").find(byte) != std::string_view::npos;
    };
    return std::ranges::count_if(sample, isPunctuation) >= 4 || sample.starts_with('{') || sample.starts_with('[');
}

}  // namespace vorrel
