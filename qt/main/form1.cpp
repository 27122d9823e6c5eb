#include "form1.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "accessible_controls.h"
#include "form1_layout.h"
#include "form2.h"
#include "line_control.h"
#include "module1.h"
#include "qt_translation.h"
#include "rectangle_control.h"
#include "show_calendar.h"
#include "spoken_names.h"
#include "system_colours.h"
#include "window_fonts.h"
#include "window_frame.h"
#include "window_icon.h"

namespace {

using namespace form1_layout;

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

QRect PixelBox(const ControlSpec& spec) {
    return {TwipsToPixels(spec.left), TwipsToPixels(spec.top), TwipsToPixels(spec.width),
            TwipsToPixels(spec.height)};
}

// The fonts of the layout, by FontSetting.
struct Fonts {
    std::array<QFont, std::size(kFonts)> bySetting;

    Fonts() {
        for (std::size_t setting = 0; setting < bySetting.size(); ++setting) {
            const FontSpec& font = kFonts[setting];
            bySetting[setting] = font.sign ? SignFont(font.points, font.weight)
                                           : GothicFont(font.points, font.weight);
        }
    }

    const QFont& operator[](FontSetting setting) const {
        return bySetting[static_cast<std::size_t>(setting)];
    }
};

QLabel* CreateLabel(const ControlSpec& spec, const QString& name, const Fonts& fonts,
                    QWidget* client) {
    auto* label = new QLabel(client);
    // Every caption and day is plain text: QLabel need not look for markup in it.
    label->setTextFormat(Qt::PlainText);
    label->setText(Utf8(spec.caption));
    label->setObjectName(name);
    // Labels of this layout write from their top-left corner.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(fonts[spec.font]);
    if (spec.colour != kSystemButtonText) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ColorFromBgr(spec.colour));
        label->setPalette(palette);
    }
    if (spec.kind == ControlKind::SelfSizingLabel) {
        label->move(TwipsToPixels(spec.left), TwipsToPixels(spec.top));
        // The size QLabel gives itself for its one line, from one layout of the text where
        // QLabel's own size hint makes three.
        label->resize(
            QFontMetrics(label->font())
                .boundingRect(0, 0, 2000, 2000, Qt::AlignLeft | Qt::AlignTop, label->text())
                .size());
    } else {
        label->setGeometry(PixelBox(spec));
    }
    return label;
}

QWidget* CreateDecoration(const ControlSpec& spec, QWidget* client) {
    QWidget* widget = nullptr;
    QRect box = PixelBox(spec);
    if (spec.kind == ControlKind::Line) {
        widget = new LineControl(ColorFromBgr(spec.colour), client);
        // A line's width runs from its start to its end, exclusive; its thickness goes down.
        box.setHeight(spec.penWidth);
    } else {
        std::optional<QColor> fill;
        if (spec.fill) {
            fill = ColorFromBgr(*spec.fill);
        }
        widget = new RectangleControl(ColorFromBgr(spec.colour), spec.penWidth, fill, client);
    }
    widget->setObjectName(Utf8(spec.name));
    widget->setGeometry(box);
    return widget;
}

}  // namespace

Form1::Form1(std::function<QDate()> clock, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      clock_(std::move(clock)),
      frame_(this) {
    setWindowTitle(Utf8(kTitle));
    // Before the native window exists, so that X11 gets every size with it, while the memory for
    // the pictures is freed before the faces are loaded.
    setWindowIcon(ProgramWindowIcon());

    InstallAccessibleControls();
    auto* client = new ClientArea(this);
    client->setObjectName(QStringLiteral("Form1"));
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, ColorFromBgr(kBackColor));
    palette.setColor(QPalette::WindowText, ColorFromBgr(kSystemButtonText));
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    client->setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    setCentralWidget(client);

    CreateControls(client);
    CreateMenu();

    setFixedSize(sizeHint());
    // The native window now, with its final size, so that the window manager works out its
    // frame (with or without resize handles) while the first display is drawn.
    create();
    frame_.AskAhead();
    // Every caption's font engine now, while the window manager answers, rather than while the
    // first frame is drawn (QLabel asks for its font's leading as it draws).
    for (const QLabel* label : client->findChildren<QLabel*>()) {
        static_cast<void>(QFontMetricsF(label->font(), label).leading());
    }
}

void Form1::setVisible(bool visible) {
    if (visible && !isVisible()) {
        frame_.Show(ScreenUnderPointer(), [this] { QMainWindow::setVisible(true); });
        return;
    }
    QMainWindow::setVisible(visible);
}

void Form1::CreateControls(QWidget* client) {
    const Fonts fonts;
    std::map<std::string_view, QLabel*> captions;
    // Children stack in the order they are made, so making them in paint order stacks them.
    for (const PaintStep& step : kPaintOrder) {
        if (step.control == kDayCellName) {
            for (int index = step.first; index <= step.last; ++index) {
                Label13[index] = CreateLabel(
                    DayCell(index), QStringLiteral("Label13(") + QString::number(index) + u')',
                    fonts, client);
                // A click on a day chooses it.
                Label13[index]->installEventFilter(this);
            }
            continue;
        }
        const ControlSpec& spec = FindControl(step.control);
        if (spec.kind == ControlKind::Rectangle || spec.kind == ControlKind::Line) {
            CreateDecoration(spec, client);
            continue;
        }
        QLabel* label = CreateLabel(spec, Utf8(spec.name), fonts, client);
        captions[spec.name] = label;
        if (spec.name == "Label1") {
            Label1 = label;
        } else if (spec.name == "Label14") {
            Label14 = label;
        }
    }

    // The boxes and the button come last, above everything painted, in tab order.
    QWidget* previous = nullptr;
    for (std::string_view name : kTabOrder) {
        const ControlSpec& spec = FindControl(name);
        QWidget* widget = nullptr;
        if (spec.kind == ControlKind::TextBox) {
            // Qt's limit of 32767 characters stays: it is far beyond any date, while a paste
            // of megabytes into an unlimited box stalls the window for seconds.
            auto* box = new EntryBox(client);
            // Its context menu is one of Qt's own texts, translated when first opened.
            box->installEventFilter(this);
            if (name == "Text1") {
                Text1 = box;
            } else if (name == "Text2") {
                Text2 = box;
            } else {
                Text3 = box;
            }
            widget = box;
        } else {
            Command1 = new QPushButton(Utf8(spec.caption), client);
            // Neither Enter nor Esc in a box may press it.
            Command1->setAutoDefault(false);
            Command1->setDefault(false);
            Command1->installEventFilter(this);
            connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
            widget = Command1;
        }
        widget->setObjectName(Utf8(spec.name));
        widget->setAccessibleName(Utf8(spec.accessibleName));
        widget->setFont(fonts[spec.font]);
        widget->setGeometry(PixelBox(spec));
        if (previous != nullptr) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
    // Screen readers read each box and the weekday with the caption over it (labelled by,
    // label for). None of these captions has an access key for the buddy to take.
    const std::pair<std::string_view, QWidget*> kCaptioned[] = {
        {"Label2", Text1}, {"Label3", Text2}, {"Label4", Text3}, {"Label5", Label1}};
    for (const auto& [caption, widget] : kCaptioned) {
        captions.at(caption)->setBuddy(widget);
    }
    Text1->setFocus();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    announcer_ = new Announcer(client);
#endif
}

void Form1::CreateMenu() {
    QMenu* mnuhelp = menuBar()->addMenu(Utf8(kHelpMenuCaption));
    mnuhelp->setObjectName(Utf8(kHelpMenuName));
    QAction* mnuver = mnuhelp->addAction(Utf8(kVersionItemCaption));
    mnuver->setObjectName(Utf8(kVersionItemName));
    connect(mnuver, &QAction::triggered, this, &Form1::mnuver_Click);
}

void Form1::Form_Load() {
    const QDate today = clock_();
    Module1::calDay = static_cast<std::int16_t>(today.day());
    Text1->setText(QString::number(today.year()));
    Text2->setText(QString::number(today.month()));
    Text3->setText(QString::number(Module1::calDay));
    Display();
}

void Form1::Command1_Click() {
    if (const std::string answer = SpokenAnswer(Display()); !answer.empty()) {
        Announce(Utf8(answer));
    }
}

DisplayOutcome Form1::Display() {
    DisplayOutcome outcome = ShowCalendar(*this);
    if (outcome.drawn == DisplayOutcome::Drawn::Whole) {
        shown_ = outcome.date;
    }
    return outcome;
}

void Form1::ShowDate(std::optional<CalendarDate> date) {
    // Qt keeps input from a window under a modal one; this keeps it from events sent directly.
    if (!date || QApplication::activeModalWidget() != nullptr) {
        return;
    }
    Text1->setText(QString::number(date->year));
    Text2->setText(QString::number(date->month));
    Text3->setText(QString::number(date->day));
    Command1_Click();
}

CalendarDate Form1::Today() const {
    const QDate today = clock_();
    return {static_cast<std::int16_t>(today.year()), static_cast<std::int16_t>(today.month()),
            static_cast<std::int16_t>(today.day())};
}

bool Form1::PageByKey(const QKeyEvent& event) {
    const std::optional<PagingStep> step = PagingKey(event);
    if (!step) {
        return false;
    }
    switch (step->kind) {
        case PagingStep::Kind::Months:
            ShowDate(AddMonths(shown_, step->count));
            break;
        case PagingStep::Kind::Years:
            ShowDate(AddYears(shown_, step->count));
            break;
        case PagingStep::Kind::Today:
            ShowDate(Today());
            break;
    }
    return true;
}

void Form1::keyPressEvent(QKeyEvent* event) {
    if (!PageByKey(*event)) {
        QMainWindow::keyPressEvent(event);
    }
}

void Form1::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (const int notches = wheelNotches_.Add(*event); notches != 0) {
        ShowDate(AddMonths(shown_, notches));
    }
}

void Form1::Announce(const QString& answer) {
    // Once, with the focus left on 表示 for the next press.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(Command1, answer);  // polite
    UpdateAccessibility(&event);
#else
    // Orca speaks name changes only for the control with the focus, so not those of the
    // captions that the press rewrote.
    announcer_->Announce(answer);
#endif
}

void Form1::mnuver_Click() {
    Form2 form2(this);
    form2.exec();
    ReturnFocusAfterModal();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        EnsureQtTranslation();
    }
    if (event->type() == QEvent::KeyPress) {
        // Before the focused box or button, so that none of them takes these keys first.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (PageByKey(*key)) {
            return true;
        }
        // A button that is not the default ignores Enter; this one is pressed by it when focused.
        if (watched == Command1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Command1->click();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A day of the grid, which is always of the shown month; an empty cell is no day.
        const auto cell = std::find(Label13.begin(), Label13.end(), watched);
        bool isDay = false;
        const int day = cell != Label13.end() ? (*cell)->text().toInt(&isDay) : 0;
        if (isDay) {
            ShowDate(CalendarDate{shown_.year, shown_.month, static_cast<std::int16_t>(day)});
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event) {
    // The window takes no input while a modal window is open. Qt refuses the close requests of
    // X11 window managers then itself, but not those of Wayland compositors.
    if (QApplication::activeModalWidget() != nullptr) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

std::string Form1::YearText() const {
    return Utf8(Text1->text());
}

std::string Form1::MonthText() const {
    return Utf8(Text2->text());
}

std::string Form1::DayText() const {
    return Utf8(Text3->text());
}

void Form1::SetZodiacCaption(std::string_view text) {
    Label14->setText(Utf8(text));
    Label14->setAccessibleName(Utf8(SpokenSignName(text)));
}

void Form1::SetWeekdayCaption(std::string_view text) {
    Label1->setText(Utf8(text));
}

void Form1::SetDayCellCaption(int index, std::string_view text) {
    QLabel* cell = Label13.at(static_cast<std::size_t>(index));
    cell->setText(Utf8(text));
    cell->setAccessibleName(Utf8(SpokenDayName(index, text)));
}

void Form1::ShowMessage(std::string_view prompt, std::string_view title) {
    QMessageBox box(QMessageBox::NoIcon, Utf8(title), Utf8(prompt), QMessageBox::Ok, this);
    SayMessageOnce(box);
    box.exec();
    ReturnFocusAfterModal();
}

void Form1::ReturnFocusAfterModal() {
    // Only Windows and some window managers hand the focus back to the window under a closed
    // modal one; activating it puts the focus back in the control that had it.
    activateWindow();
}
