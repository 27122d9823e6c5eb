#include "window_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <vector>

#include "program_icon.h"

namespace {

// Each pixel of the result takes the source pixel under its centre, so that the pixel art stays
// sharp at every size.
QImage ScaleNearest(const QImage& source, QSize size) {
    QImage scaled(size, QImage::Format_ARGB32);
    std::vector<int> columns(static_cast<std::size_t>(size.width()));
    for (int x = 0; x < size.width(); ++x) {
        columns[static_cast<std::size_t>(x)] = (2 * x + 1) * source.width() / (2 * size.width());
    }
    for (int y = 0; y < size.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(
            source.constScanLine((2 * y + 1) * source.height() / (2 * size.height())));
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (const int column : columns) {
            *to++ = from[column];
        }
    }
    return scaled;
}

class ProgramIconEngine : public QIconEngine {
  public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Kept in the format X11 sends, so that no size is converted on its way there.
        return QPixmap::fromImage(ScaleNearest(CompiledIn(), size), Qt::NoFormatConversion);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : kWindowIconSizes) {
            sizes.append(QSize(size, size));
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }

    QString key() const override { return QStringLiteral("tokimekuri"); }

  private:
    static const QImage& CompiledIn() {
        static const QImage source = ProgramImage();
        return source;
    }
};

}  // namespace

QIcon ProgramWindowIcon() {
    return QIcon(new ProgramIconEngine);
}
