#include "window_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include "program_icon.h"
#include "program_image.h"

namespace {

class ProgramIconEngine : public QIconEngine {
  public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Kept in the format X11 sends, so that no size is converted on its way there.
        return QPixmap::fromImage(ToQImage(ScaleNearest(CompiledIn(), size.width(), size.height())),
                                  Qt::NoFormatConversion);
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
    static const Picture& CompiledIn() {
        static const Picture source = ProgramIcon();
        return source;
    }
};

}  // namespace

QIcon ProgramWindowIcon() {
    return QIcon(new ProgramIconEngine);
}
