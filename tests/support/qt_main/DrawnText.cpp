#include "tests/support/qt_main/DrawnText.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRawFont>
#include <QTextLayout>

namespace vorrel {
namespace {

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back({item.text(), item.font()}); }
    Type type() const override { return User; }

    std::vector<DrawnText> texts;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}

    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        case PdmNumColors: return INT_MAX;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        default: return 0;
        }
    }

    mutable RecordingEngine engine;

private:
    QSize size_;
};

}  // namespace

std::vector<DrawnText> drawnTexts(QWidget& widget) {
    RecordingDevice device(widget.size());
    widget.render(&device);
    return device.engine.texts;
}

QString replacedCharacters(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() ? 2 : 1;
        // The glyphs drawn for this character, against the one the face's character map gives it.
        QList<quint32> drawn;
        QList<quint32> own;
        for (const QGlyphRun& run : layout.glyphRuns(int(at), int(length))) {
            drawn += run.glyphIndexes();
            own += run.rawFont().glyphIndexesForString(text.mid(at, length));
        }
        if (drawn != own) {
            if (first < 0) first = at;
            last = at + length;
        }
        at += length;
    }
    return first < 0 ? QString() : text.mid(first, last - first);
}

}  // namespace vorrel
