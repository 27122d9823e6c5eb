#include "form2.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "form2_layout.h"
#include "program_image.h"
#include "system_colours.h"
#include "window_fonts.h"
#include "window_frame.h"

namespace {

using namespace form2_layout;

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect PixelRect(const ControlSpec& layout) {
    return QRect(TwipsToPixels(layout.left), TwipsToPixels(layout.top), TwipsToPixels(layout.width),
                 TwipsToPixels(layout.height));
}

QLabel* MakeLabel(QWidget* parent, const ControlSpec& layout, const QString& text) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(FromView(layout.name));
    label->setFont(GothicFont(layout.points, kWeight));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColorFromBgr(kSystemButtonText));
    label->setPalette(palette);
    label->move(PixelRect(layout).topLeft());
    label->adjustSize();
    // The height follows the text but never falls below the layout's line height.
    label->resize(label->width(), std::max(label->height(), TwipsToPixels(layout.height)));
    return label;
}

QLabel* MakeImage(QWidget* parent, const ControlSpec& layout) {
    auto* image = new QLabel(parent);
    image->setObjectName(FromView(layout.name));
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    image->setLineWidth(1);
    image->setGeometry(PixelRect(layout));
    // The 32 x 32 icon stretched to fill the inside of the border, kept blocky like the original
    // pixel art; the picture is made at device resolution so that it stays sharp on high DPI.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap stretched = ProgramPixmap().scaled(image->contentsRect().size() * ratio,
                                               Qt::IgnoreAspectRatio, Qt::FastTransformation);
    stretched.setDevicePixelRatio(ratio);
    image->setPixmap(stretched);
    return image;
}

}  // namespace

Form2::Form2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), frame_(this) {
    setWindowTitle(FromView(kTitle));
    setModal(true);
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    // The native window now, with its final size, so that the window manager works out its
    // frame (with or without resize handles) while the controls are made.
    create();
    frame_.AskAhead();

    MakeImage(this, kImage1);
    MakeLabel(this, kLabel1, FromView(kLabel1.caption));
    MakeLabel(this, kLabel2, FromView(kLabel2.caption));
    MakeLabel(this, kLabel3, FromView(kLabel3.caption));

    command1_ = new QPushButton(FromView(kCommand1.caption), this);
    command1_->setObjectName(FromView(kCommand1.name));
    command1_->setFont(GothicFont(kCommand1.points, kWeight));
    command1_->setGeometry(PixelRect(kCommand1));
    command1_->setAutoDefault(false);
    command1_->setDefault(false);
    command1_->setFocusPolicy(Qt::StrongFocus);
    command1_->setAccessibleName(command1_->text());
    connect(command1_, &QPushButton::clicked, this, &Form2::Command1_Click);
    command1_->setFocus();
}

void Form2::reject() {
    accept();
}

void Form2::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (command1_->hasFocus()) {
                command1_->click();
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    QDialog::keyPressEvent(event);
}

void Form2::setVisible(bool visible) {
    if (visible && !isVisible()) {
        QScreen* screen =
            parentWidget() != nullptr ? parentWidget()->screen() : ScreenUnderPointer();
        frame_.Show(screen, [this] { QDialog::setVisible(true); });
        return;
    }
    QDialog::setVisible(visible);
}

void Form2::paintEvent(QPaintEvent* event) {
    // The background is painted rather than set in the palette, so that the button keeps the
    // system's own colours.
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromBgr(kBackColor));
    QDialog::paintEvent(event);
}

void Form2::Command1_Click() {
    accept();
}
