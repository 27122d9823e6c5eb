#include "form2.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "layout_units.h"
#include "program_icon.h"
#include "ui_fonts.h"
#include "window_frame.h"

namespace {

constexpr int kClientWidth = 3450;
constexpr int kClientHeight = 1905;
constexpr std::uint32_t kBackground = 0x0000C000;

// One control of the window, in twips. A width of 0 means the label sizes itself to its text.
struct ControlLayout {
    const char* name;
    int left;
    int top;
    int width;
    int height;
    double points;  // font size; every text is bold
};

constexpr ControlLayout kImage1 = {"Image1", 120, 120, 825, 780, 0};
constexpr ControlLayout kLabel1 = {"Label1", 1080, 240, 0, 285, 14.25};
constexpr ControlLayout kLabel2 = {"Label2", 2040, 600, 0, 285, 14.25};
constexpr ControlLayout kLabel3 = {"Label3", 240, 1080, 0, 240, 12};
constexpr ControlLayout kCommand1 = {"Command1", 1080, 1440, 1335, 375, 9};

constexpr int kBold = 700;

QRect PixelRect(const ControlLayout& layout) {
    return QRect(TwipsToPixels(layout.left), TwipsToPixels(layout.top), TwipsToPixels(layout.width),
                 TwipsToPixels(layout.height));
}

QLabel* MakeLabel(QWidget* parent, const ControlLayout& layout, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(layout.name));
    label->setFont(GothicFont(layout.points, kBold));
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

QLabel* MakeImage(QWidget* parent, const ControlLayout& layout) {
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(layout.name));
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
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    setModal(true);
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    MakeImage(this, kImage1);
    MakeLabel(this, kLabel1, QStringLiteral("トキメクリ"));
    MakeLabel(this, kLabel2, QStringLiteral("Ｖｅｒ  " TOKIMEKURI_VERSION));
    MakeLabel(this, kLabel3, QStringLiteral("(C) トキメクリ開発チーム"));

    command1_ = new QPushButton(QStringLiteral("ＯＫ"), this);
    command1_->setObjectName(QString::fromLatin1(kCommand1.name));
    command1_->setFont(GothicFont(kCommand1.points, kBold));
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

void Form2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    // Centred on the screen, not over the main window. Each opening is a new window, so a place
    // the user dragged an earlier one to never carries over.
    CentreFrameOnScreen(this);
}

void Form2::paintEvent(QPaintEvent* event) {
    // The background is painted rather than set in the palette, so that the button keeps the
    // system's own colours.
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromBgr(kBackground));
    QDialog::paintEvent(event);
}

void Form2::Command1_Click() {
    accept();
}
