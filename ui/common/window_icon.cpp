#include "window_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <iterator>
#include <utility>
#include <vector>

#include "program_icon.h"

namespace {

// Each pixel of the result takes the source pixel under its centre, as the installed sizes are
// made, so that the pixel art stays sharp at every size.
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

// Draws the icon at any size: from the installed picture made for that size, or the nearest
// larger one, where the package installed them; else from the compiled-in 32 x 32 picture.
// Every picture is read only when a size is asked for.
class ProgramIconEngine : public QIconEngine {
  public:
    explicit ProgramIconEngine(QMap<int, QString> installed) : installed_(std::move(installed)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        QImage image;
        if (!installed_.isEmpty()) {
            auto file = installed_.lowerBound(qMax(size.width(), size.height()));
            if (file == installed_.end()) {
                file = std::prev(file);
            }
            image = QImage(file.value());
        }
        if (image.isNull()) {
            return QPixmap::fromImage(ScaleNearest(CompiledIn(), size));
        }
        if (image.size() != size) {
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        if (installed_.isEmpty()) {
            for (const int size : kWindowIconSizes) {
                sizes.append(QSize(size, size));
            }
        }
        for (auto file = installed_.cbegin(); file != installed_.cend(); ++file) {
            sizes.append(QSize(file.key(), file.key()));
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(installed_); }

    QString key() const override { return QStringLiteral("tokimekuri"); }

  private:
    static const QImage& CompiledIn() {
        static const QImage source =
            ProgramPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        return source;
    }

    QMap<int, QString> installed_;  // side in pixels -> file
};

}  // namespace

QIcon ProgramWindowIcon() {
    // The pictures that the package installs into the hicolor theme, found where the data
    // directories say (~/.local/share, /usr/local/share, /usr/share); Qt's theme lookup would
    // read every theme's index first, at many times the cost.
    QMap<int, QString> installed;
    const QString desktopId = QGuiApplication::desktopFileName();
    if (!desktopId.isEmpty()) {
        for (const int size : kWindowIconSizes) {
            const QString file = QStandardPaths::locate(
                QStandardPaths::GenericDataLocation,
                QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(desktopId));
            if (!file.isEmpty()) {
                installed.insert(size, file);
            }
        }
    }
    return QIcon(new ProgramIconEngine(std::move(installed)));
}
