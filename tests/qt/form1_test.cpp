#include "form1.h"

#include <fontconfig/fontconfig.h>

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVersionNumber>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "accessible_controls.h"
#include "dark_theme.h"
#include "form2.h"
#include "menu_key_replay.h"
#include "system_colours.h"
#include "window_fonts.h"
#include "window_icon.h"

namespace {

constexpr int kCells = 37;

QString CellName(int index) {
    return QStringLiteral("Label13(%1)").arg(index);
}

QRect TwipsBox(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

std::unique_ptr<Form1> MakeForm(QDate today = QDate(1998, 12, 22)) {
    return std::make_unique<Form1>([today] { return today; });
}

// Once a modal window opens inside the code under test, hands it to handle, which must close
// it. The guard object cancels the wait when the test ends without a modal window.
void WhenModalOpens(QObject* guard, std::function<void(QWidget*)> handle) {
    QTimer::singleShot(0, guard, [guard, handle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            handle(modal);
        } else {
            WhenModalOpens(guard, handle);
        }
    });
}

// Runs Form_Load and tells whether it opened a modal window. One that opens is closed at once,
// so that a start-up that wrongly shows one fails a check instead of waiting for a click.
bool LoadOpensModal(Form1& form) {
    bool opened = false;
    QObject guard;
    WhenModalOpens(&guard, [&opened](QWidget* modal) {
        opened = true;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->done(0);
        } else {
            modal->close();
        }
    });
    form.Form_Load();
    return opened;
}

std::unique_ptr<Form1> LoadedForm(QDate today = QDate(1998, 12, 22)) {
    auto form = MakeForm(today);
    LoadOpensModal(*form);
    return form;
}

QString Caption(const Form1& form, const QString& name) {
    const auto* label = form.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// What a screen reader reads as a label's name.
QString SpokenName(const Form1& form, const QString& name) {
    auto* label = form.findChild<QLabel*>(name);
    QAccessibleInterface* accessible =
        label != nullptr ? QAccessible::queryAccessibleInterface(label) : nullptr;
    return accessible != nullptr ? accessible->text(QAccessible::Name)
                                 : QStringLiteral("<no %1>").arg(name);
}

// The captions of all day cells, "" for an empty cell.
QStringList CellCaptions(const Form1& form) {
    QStringList captions;
    for (int i = 0; i < kCells; ++i) {
        captions << Caption(form, CellName(i));
    }
    return captions;
}

// The captions a month starting in firstCell with lastDay days fills the grid with.
QStringList MonthCaptions(int firstCell, int lastDay) {
    QStringList captions;
    for (int i = 0; i < kCells; ++i) {
        const int day = i - firstCell + 1;
        captions << (day >= 1 && day <= lastDay ? QString::number(day) : QString());
    }
    return captions;
}

void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

bool IsRed(QColor c) {
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}
bool IsBlue(QColor c) {
    return c.blue() > 150 && c.red() < 100 && c.green() < 100;
}

int CountPixels(const QImage& image, QRect box, bool (*test)(QColor)) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += test(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Every name, in every language, of the installed faces that fontconfig lists under `family`,
// found by fontconfig's own listing.
QStringList NamesOfInstalledFace(const QString& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* faces = FcFontList(nullptr, pattern, objects);
    QStringList names;
    for (int face = 0; faces != nullptr && face < faces->nfont; ++face) {
        FcChar8* name = nullptr;
        for (int i = 0;
             FcPatternGetString(faces->fonts[face], FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            names << QString::fromUtf8(reinterpret_cast<const char*>(name));
        }
    }
    if (faces != nullptr) {
        FcFontSetDestroy(faces);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return names;
}

QRect CellBox(int index) {
    return TwipsBox(360 + 720 * (index % 7), 1440 + 480 * (index / 7), 375, 375);
}

QImage ClientImage(Form1& form) {
    return form.centralWidget()->grab().toImage();
}

// The announcements that the window makes while this lives, by what each says, heard as a
// screen reader's bridge hears them: before Qt 6.8 a notification that appears, from Qt 6.8 on
// Qt's announcement event (which Qt itself passes on only while a screen reader listens).
class Announcements : public QObject {
  public:
    explicit Announcements(const Form1& form) : form_(form) {
        for (QWidget* widget : form.findChildren<QWidget*>()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            if (accessible != nullptr && accessible->role() == QAccessible::Notification) {
                widget->installEventFilter(this);
            }
        }
        listening_ = this;
        previous_ = ListenToAccessibility(&Announcements::Hear);
    }
    ~Announcements() override {
        ListenToAccessibility(previous_);
        listening_ = nullptr;
    }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    QStringList said;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            said << static_cast<QWidget*>(watched)->accessibleName();
        }
        return false;
    }

  private:
    static void Hear(QAccessibleEvent* event) {
        const auto* widget = qobject_cast<const QWidget*>(event->object());
        if (listening_ == nullptr || widget == nullptr || !listening_->form_.isAncestorOf(widget)) {
            return;
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            listening_->said << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        }
#endif
    }

    static inline Announcements* listening_ = nullptr;
    const Form1& form_;
    AccessibilityListener previous_ = nullptr;
};

// What the screen reader that comes with Qt version qt says of a message box: Orca 43 (Qt 6.4)
// its name, its children's names and its description; Orca 48 (Qt 6.8) its name and its
// description, or without one those of its children's names that have three or more words.
QStringList ReaderSays(QMessageBox& box, const QVersionNumber& qt) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    const QString description = accessible->text(QAccessible::Description);
    const bool orca48 = qt >= QVersionNumber(6, 8);
    QStringList says = {accessible->text(QAccessible::Name)};
    if (orca48 && !description.isEmpty()) {
        return says << description;
    }
    for (int i = 0; i < accessible->childCount(); ++i) {
        const QString name = accessible->child(i)->text(QAccessible::Name);
        if (!orca48 || name.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3) {
            says << name;
        }
    }
    if (!description.isEmpty()) {
        says << description;
    }
    return says;
}

// A window started on `today` whose clock gives the next day at each later reading, as though
// midnight passed after each.
std::unique_ptr<Form1> FormWithTurningClock(QDate today) {
    auto form = std::make_unique<Form1>(
        [today, reads = std::make_shared<int>(0)] { return today.addDays((*reads)++); });
    LoadOpensModal(*form);
    return form;
}

QStringList BoxTexts(const Form1& form) {
    QStringList texts;
    for (const char* box : {"Text1", "Text2", "Text3"}) {
        texts << form.findChild<QLineEdit*>(QString::fromLatin1(box))->text();
    }
    return texts;
}

// What the window shows, in one list: the three boxes, the weekday, the sign and the cells.
QStringList Shown(const Form1& form) {
    return BoxTexts(form) << Caption(form, "Label1") << Caption(form, "Label14")
                          << CellCaptions(form);
}

QStringList Showing(const QStringList& boxes, const QString& weekday, const QString& sign,
                    int firstCell, int lastDay) {
    return QStringList(boxes) << weekday << sign << MonthCaptions(firstCell, lastDay);
}

// What a press that drew this date says to a screen reader.
QString Answer(const QStringList& boxes, const QString& weekday, const QString& sign) {
    return QStringLiteral("%1年%2月%3日 %4、%5年")
        .arg(boxes.value(0), boxes.value(1), boxes.value(2), weekday, sign);
}

// Presses the keys through the window system, to whatever has the focus, as a keyboard does:
// each pressed and let go, or, held, pressed again and again with the repeat mark.
void PressKeys(QWindow* window, const QKeySequence& keys, int times, bool held) {
    for (int time = 0; time < times; ++time) {
        for (int i = 0; i < keys.count(); ++i) {
            const QKeyCombination key = keys[i];
            QTest::simulateEvent(window, true, key.key(), key.keyboardModifiers(), QString(),
                                 held && time > 0);
            if (!held) {
                QTest::simulateEvent(window, false, key.key(), key.keyboardModifiers(), QString(),
                                     false);
            }
        }
    }
    if (held) {
        const QKeyCombination last = keys[keys.count() - 1];
        QTest::simulateEvent(window, false, last.key(), last.keyboardModifiers(), QString(), false);
    }
}

// Turns the wheel (or strokes a touchpad, in pixels) over a control, as the window system does.
void TurnWheel(Form1& form, const QWidget* over, int delta, bool pixels) {
    const QPointF point = over->mapTo(&form, over->rect().center());
    const QPoint step(0, delta);
    QWheelEvent event(point, form.mapToGlobal(point), pixels ? step : QPoint(),
                      pixels ? QPoint() : step, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // As from the window system (which sendEvent would deny): an event the control under the
    // point ignores goes on to its parent.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(form.windowHandle(), &event);
}

// Clicks a control through the window system, at its centre.
void ClickThroughWindow(Form1& form, const QWidget* control, Qt::MouseButton button) {
    QTest::mouseClick(form.windowHandle(), button, Qt::NoModifier,
                      control->mapTo(&form, control->rect().center()));
}

// Closes a modal window that opens while this lives, and tells whether one did.
class ModalWatch {
  public:
    ModalWatch() {
        WhenModalOpens(&guard_, [this](QWidget* modal) {
            opened = true;
            modal->close();
        });
    }

    bool opened = false;

  private:
    QObject guard_;
};

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void facesAreTheFirstInstalledOfTheirListsAndDrawEveryCaption();
    void menuBarAndMessageBoxUseTheWindowFont();
    void qtOwnTextsAreJapaneseOnceAContextMenuOpens();
    void controlsHaveTheirPlaceColourFontAndCaption_data();
    void controlsHaveTheirPlaceColourFontAndCaption();
    void labelsAreLeftAlignedAndTransparentAndNothingPaintedTakesInput();
    void labelsExposeTheirCaptionToScreenReaders();
    void screenReadersReadEachThingWithItsContext();
    void boxTextIsOneRunForScreenReaders();
    void pointerOfAScreenReaderFindsTheCaptionUnderIt_data();
    void pointerOfAScreenReaderFindsTheCaptionUnderIt();
    void windowHasFixedGreenClientAreaUnderItsMenuBar();
    void windowOpensCentredOnTheScreen();
    void windowsCarryTheIconAtEveryTaskbarSize();
    void paintOrderShowsWhereCaptionsShapesAndBoxesCross();
    void tabCyclesThroughBoxesAndButtonStartingInTheYearBox();
    void startUpFillsTheBoxesWithTodayAndDrawsItsDisplay_data();
    void startUpFillsTheBoxesWithTodayAndDrawsItsDisplay();
    void displayButtonRedrawsOnlyWhenPressed_data();
    void displayButtonRedrawsOnlyWhenPressed();
    void eachPressIsAnnouncedOnceWithWhatItDrew_data();
    void eachPressIsAnnouncedOnceWithWhatItDrew();
    void enterOrEscapeInABoxDoesNotPressTheButton_data();
    void enterOrEscapeInABoxDoesNotPressTheButton();
    void unreadableDateShowsOneOkMessageAndKeepsTheGrid_data();
    void unreadableDateShowsOneOkMessageAndKeepsTheGrid();
    void messageIsHeardOnceByTheScreenReaderOfEachRelease_data();
    void messageIsHeardOnceByTheScreenReaderOfEachRelease();
    void pagingKeysLeafFromTheShownDateWhereverTheFocusIs_data();
    void pagingKeysLeafFromTheShownDateWhereverTheFocusIs();
    void leafingStartsFromTheLastWholeDisplayNotTheBoxes_data();
    void leafingStartsFromTheLastWholeDisplayNotTheBoxes();
    void nothingHappensPastTheEndsOfTheRange_data();
    void nothingHappensPastTheEndsOfTheRange();
    void clickOnADayChoosesIt_data();
    void clickOnADayChoosesIt();
    void wheelLeafsAMonthANotch_data();
    void wheelLeafsAMonthANotch();
    void nothingLeafsUnderAModalWindow_data();
    void nothingLeafsUnderAModalWindow();
    void frameRulesAndBandsArePaintedInTheirColours_data();
    void frameRulesAndBandsArePaintedInTheirColours();
    void sundayDigitsAreRedAndSaturdayDigitsBlue();
    void captionsOnTheFixedSurfacesStayDarkOnEveryTheme_data();
    void captionsOnTheFixedSurfacesStayDarkOnEveryTheme();
    void textStartsAtTheLeftEdgeOfItsLabel_data();
    void textStartsAtTheLeftEdgeOfItsLabel();
    void signLiesUnderTheDigitsOfTheMiddleCells();
    void versionMenuItemOpensTheModalAboutWindowFromTheKeyboard();
    void altPressPostedAgainUnderTheOpenMenu_data();
    void altPressPostedAgainUnderTheOpenMenu();
    void closingIsRefusedWhileAModalWindowIsOpen_data();
    void closingIsRefusedWhileAModalWindowIsOpen();
};

void Form1Test::initTestCase() {
    // As the program does before it makes any window.
    UseWindowFontForApplication();
}

// Each list starts with the face the windows were drawn for. A font carries the first face of
// its list that is really installed, whatever language the font database names it in, and never
// a name that fontconfig only maps to another face.
void Form1Test::facesAreTheFirstInstalledOfTheirListsAndDrawEveryCaption() {
    const struct {
        QFont font;
        const QStringList& families;
        QString described;
        QString text;
    } kFaces[] = {
        {GothicFont(9, 400), GothicFamilies(), QStringLiteral("ＭＳ Ｐゴシック"),
         QStringLiteral("西暦月日曜表示火水木金土0123456789ヘルプ(H)バージョン情報(A)")},
        {GothicFont(14.25, 700), GothicFamilies(), QStringLiteral("ＭＳ Ｐゴシック"),
         QStringLiteral("0123456789トキメクリＶｅｒ  1.00ＯＫ")},
        {SignFont(72, 700), SignFamilies(), QStringLiteral("ＥＡＳＴ江戸文字ＴＴ"),
         QStringLiteral("申酉戌亥子丑寅卯辰巳午未")},
    };
    for (const auto& face : kFaces) {
        QCOMPARE(face.families.value(0), face.described);
        QStringList names;
        for (const QString& family : face.families) {
            if (!(names = NamesOfInstalledFace(family)).isEmpty()) {
                break;
            }
        }
        const QString family = face.font.family();
        QVERIFY2(names.contains(family), qPrintable(family + " not of " + names.join(", ")));
        QVERIFY(QFontDatabase::families().contains(family));
        // Qt draws with that very face, not a substitute.
        QCOMPARE(QFontInfo(face.font).family(), family);
        const QFontMetrics metrics(face.font);
        for (const char32_t c : face.text.toUcs4()) {
            QVERIFY2(metrics.inFontUcs4(c), qPrintable(family + QChar(c)));
        }
    }

    // A face is found by any of its names, English or Japanese, in any locale; the font then
    // carries the name the font database lists it under.
    const struct {
        QStringList families;
        QString carrying;  // the name by which the face should be found; empty: none is
    } kLists[] = {
        {{QStringLiteral("No Such Face"), QStringLiteral("MS PGothic"),
          QStringLiteral("IPAPGothic")},
         QStringLiteral("IPAPGothic")},
        {{QStringLiteral("No Such Face"), QStringLiteral("IPA Pゴシック"),
          QStringLiteral("AoyagiKouzanFontT")},
         QStringLiteral("IPAPGothic")},
        {{QStringLiteral("青柳衡山フォントT"), QStringLiteral("IPAPGothic")},
         QStringLiteral("AoyagiKouzanFontT")},
        {{QStringLiteral("No Such Face")}, QString()},
    };
    for (const auto& list : kLists) {
        const QString found = FirstInstalledFamily(list.families);
        if (list.carrying.isEmpty()) {
            QCOMPARE(found, list.families.value(0));
            continue;
        }
        QVERIFY2(NamesOfInstalledFace(list.carrying).contains(found),
                 qPrintable(list.families.join(", ") + " -> " + found));
        QVERIFY(QFontDatabase::families().contains(found));
    }
}

void Form1Test::menuBarAndMessageBoxUseTheWindowFont() {
    const auto form = LoadedForm();
    const QFont window = GothicFont(9, 400);
    QCOMPARE(form->menuBar()->font().families(), window.families());
    QCOMPARE(form->menuBar()->font().pixelSize(), window.pixelSize());
    QMessageBox box;
    QCOMPARE(box.font().families(), window.families());
}

// Qt's own texts are loaded when first needed, not at start-up, and are Japanese by then.
void Form1Test::qtOwnTextsAreJapaneseOnceAContextMenuOpens() {
    const QString undo = QStringLiteral("&Undo");
    const auto form = LoadedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);

    auto* text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                            text1->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(text1, &event);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    const QString first = menu->actions().value(0)->text();
    menu->close();
    QVERIFY2(first != undo && first.contains(QStringLiteral("(&U)")), qPrintable(first));
}

// A handful of controls, placed as the window's drawing gives them, in client pixels (the
// layout's twips at 15 to a pixel, to the nearest pixel; width -1: the label sizes itself to its
// caption): every kind of control, both ends of the entry row, the self-sizing header, the sign,
// cells from the grid's first, middle and short last rows, the panel, a band and a rule, each
// with its text, border or line colour, its font, its initial caption and its pen width.
void Form1Test::controlsHaveTheirPlaceColourFontAndCaption_data() {
    QTest::addColumn<QRect>("box");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pen");

    constexpr uint kText = kSystemButtonText;
    const auto row = [](const char* name, QRect box, uint colour, const char* font,
                        const char* caption, int pen = 0) {
        QTest::newRow(name) << box << colour << QString::fromLatin1(font)
                            << QString::fromUtf8(caption) << pen;
    };
    row("Label2", {24, 8, 25, 17}, kText, "window", "西暦");
    row("Text1", {8, 24, 65, 25}, 0, "window", "");
    row("Text3", {192, 24, 65, 25}, 0, "window", "");
    row("Shape2", {280, 24, 65, 25}, 0x00000000, "", "", 1);
    row("Label1", {296, 32, 49, 17}, kText, "window", "");
    row("Command1", {144, 288, 65, 25}, 0, "window", "表示");
    row("Shape1", {8, 56, 337, 225}, 0x00008000, "", "", 3);
    row("Shape5", {152, 56, 49, 225}, 0x00008000, "", "", 1);
    // A line: from its left end, as long as the width, as thick as the pen.
    row("Line1", {8, 88, 336, 0}, 0x00008000, "", "", 2);
    row("Label6", {20, 60, -1, -1}, 0x000000FF, "header", "日");
    row("Label12", {307, 60, -1, -1}, 0x00FF0000, "header", "土");
    row("Label13(0)", {24, 96, 25, 25}, 0x000000FF, "cell", "");
    row("Label13(17)", {168, 160, 25, 25}, kText, "cell", "");
    row("Label13(34)", {312, 224, 25, 25}, 0x00FF0000, "cell", "");
    row("Label13(36)", {72, 256, 25, 25}, kText, "cell", "");
    row("Label14", {128, 135, 97, 97}, 0x00E0E0E0, "sign", "");
}

void Form1Test::controlsHaveTheirPlaceColourFontAndCaption() {
    QFETCH(QRect, box);
    QFETCH(uint, colour);
    QFETCH(QString, font);
    QFETCH(QString, caption);
    QFETCH(int, pen);

    const auto form = MakeForm();
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* widget = form->centralWidget()->findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));

    QCOMPARE(widget->pos(), box.topLeft());
    if (box.width() < 0) {
        QCOMPARE(widget->size(), widget->sizeHint());
        QVERIFY(widget->width() > 20 && widget->height() > 20);
    } else if (box.height() == 0) {
        QCOMPARE(widget->size(), QSize(box.width(), pen));
    } else {
        QCOMPARE(widget->size(), box.size());
    }

    if (!font.isEmpty()) {
        const struct {
            const char* name;
            int pixels;
            bool bold;
            const QStringList& faces;
        } kFonts[] = {
            {"window", 12, false, GothicFamilies()},
            {"header", 27, false, GothicFamilies()},
            {"cell", 19, true, GothicFamilies()},
            {"sign", 96, true, SignFamilies()},
        };
        for (const auto& expected : kFonts) {
            if (font == QLatin1String(expected.name)) {
                QCOMPARE(widget->font().pixelSize(), expected.pixels);
                QCOMPARE(widget->font().bold(), expected.bold);
                QCOMPARE(widget->font().families(),
                         QStringList{FirstInstalledFamily(expected.faces)});
                QVERIFY(!widget->font().italic() && !widget->font().underline());
            }
        }
    }

    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->palette().color(QPalette::WindowText), ColorFromBgr(colour));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->text(), caption);
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QVERIFY(edit->hasFrame());
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), caption);
    } else {
        // A painted rectangle or line: its colour fills the outer pen width.
        const QImage image = widget->grab().toImage();
        const QString expected = ColorFromBgr(colour).name();
        QCOMPARE(image.pixelColor(0, 0).name(), expected);
        QCOMPARE(image.pixelColor(pen - 1, pen - 1).name(), expected);
        QCOMPARE(image.pixelColor(image.width() - pen, image.height() - pen).name(), expected);
        if (box.height() > 0) {
            QVERIFY(image.pixelColor(pen, pen).name() != expected);
        }
    }
}

// Every label is left-aligned, transparent, without a frame and takes no focus; no rectangle or
// line takes the mouse or the focus.
void Form1Test::labelsAreLeftAlignedAndTransparentAndNothingPaintedTakesInput() {
    const auto form = MakeForm();
    for (QWidget* child : form->centralWidget()->findChildren<QWidget*>()) {
        const QString named = child->objectName();
        if (auto* label = qobject_cast<QLabel*>(child)) {
            QVERIFY2(label->alignment() & Qt::AlignLeft, qPrintable(named));
            QVERIFY2(!label->autoFillBackground(), qPrintable(named));
            QVERIFY2(label->frameShape() == QFrame::NoFrame, qPrintable(named));
            QVERIFY2(label->focusPolicy() == Qt::NoFocus, qPrintable(named));
        } else if (named.startsWith(QLatin1String("Shape")) ||
                   named.startsWith(QLatin1String("Line"))) {
            QVERIFY2(child->testAttribute(Qt::WA_TransparentForMouseEvents), qPrintable(named));
            QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(named));
        }
    }
}

// Qt's accessible label stops reporting its text once it has an accessible name of its own:
// only the labels whose names the window keeps with their captions have one.
void Form1Test::labelsExposeTheirCaptionToScreenReaders() {
    const auto form = LoadedForm();
    const auto labels = form->centralWidget()->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 4 + 1 + 7 + kCells + 1);
    for (QLabel* label : labels) {
        if (label->objectName().startsWith(QLatin1String("Label13(")) ||
            label->objectName() == QLatin1String("Label14")) {
            continue;
        }
        QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->objectName()));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), label->text());
    }
    const struct {
        const char* control;
        const char* name;
    } kNamed[] = {{"Text1", "西暦"}, {"Text2", "月"}, {"Text3", "日"}, {"Command1", "表示"}};
    for (const auto& named : kNamed) {
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(named.control));
        QVERIFY(widget != nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(named.name));
    }
}

// What a screen reader reads of each thing carries its context: a day its weekday, the sign
// its 年, each box and the weekday the caption over them; empty cells have no name.
void Form1Test::screenReadersReadEachThingWithItsContext() {
    const auto form = LoadedForm(QDate(1998, 12, 22));  // December 1998 starts on a Tuesday
    const QStringList weekdays = {QStringLiteral("日曜日"), QStringLiteral("月曜日"),
                                  QStringLiteral("火曜日"), QStringLiteral("水曜日"),
                                  QStringLiteral("木曜日"), QStringLiteral("金曜日"),
                                  QStringLiteral("土曜日")};
    const QStringList captions = MonthCaptions(2, 31);
    for (int i = 0; i < kCells; ++i) {
        const QString name = captions[i].isEmpty()
                                 ? QString()
                                 : QStringLiteral("%1日 %2").arg(captions[i], weekdays[i % 7]);
        QCOMPARE(SpokenName(*form, CellName(i)), name);
        QCOMPARE(Caption(*form, CellName(i)), captions[i]);
    }
    QCOMPARE(SpokenName(*form, CellName(14)), QStringLiteral("13日 日曜日"));
    QCOMPARE(SpokenName(*form, "Label14"), QStringLiteral("寅年"));
    QCOMPARE(Caption(*form, "Label14"), QStringLiteral("寅"));

    const struct {
        const char* control;
        const char* caption;
    } kCaptioned[] = {
        {"Text1", "Label2"}, {"Text2", "Label3"}, {"Text3", "Label4"}, {"Label1", "Label5"}};
    for (const auto& captioned : kCaptioned) {
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(captioned.control));
        auto* caption = form->findChild<QLabel*>(QString::fromLatin1(captioned.caption));
        QAccessibleInterface* controlAccessible = QAccessible::queryAccessibleInterface(control);
        QAccessibleInterface* captionAccessible = QAccessible::queryAccessibleInterface(caption);
        // Qt names each relation from the other side: the caption is the control's Label, the
        // control the caption's Labelled (on AT-SPI, labelled-by and label-for).
        const auto labelledBy = controlAccessible->relations(QAccessible::Label);
        QVERIFY2(labelledBy.size() == 1 && labelledBy[0].first == captionAccessible,
                 captioned.control);
        const auto labelFor = captionAccessible->relations(QAccessible::Labelled);
        QVERIFY2(labelFor.size() == 1 && labelFor[0].first == controlAccessible, captioned.caption);
    }
}

// A box's text is one run of attributes, from which Orca builds the whole line ("1998", not
// "199" as from the empty run at each offset of Qt's own line edit).
void Form1Test::boxTextIsOneRunForScreenReaders() {
    const auto form = LoadedForm(QDate(1998, 12, 22));
    QAccessibleInterface* box =
        QAccessible::queryAccessibleInterface(form->findChild<QLineEdit*>("Text1"));
    QAccessibleTextInterface* text = box->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("1998"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("1998"));
    for (int offset = 0; offset <= 4; ++offset) {
        int start = -2;
        int end = -2;
        text->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 4));
    }
    QVERIFY(box->editableTextInterface() != nullptr);
    box->editableTextInterface()->replaceText(0, 2, QStringLiteral("20"));
    QCOMPARE(form->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("2098"));
}

// A screen reader's pointer finds what the mouse finds: the topmost control under it, never
// the frames, panels and lines drawn around the captions. Orca takes the first child whose
// box holds the point, so the children come topmost first.
void Form1Test::pointerOfAScreenReaderFindsTheCaptionUnderIt_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("control");
    QTest::newRow("the 13th, in the panel") << CellBox(14).center() << "Label13(14)";
    QTest::newRow("the 16th, over the sign") << CellBox(17).center() << "Label13(17)";
    QTest::newRow("the weekday, in its frame")
        << TwipsBox(4440, 480, 735, 255).center() << "Label1";
    QTest::newRow("the sign, between cells") << QPoint(156, 140) << "Label14";
    QTest::newRow("the year box") << TwipsBox(120, 360, 975, 375).center() << "Text1";
}

void Form1Test::pointerOfAScreenReaderFindsTheCaptionUnderIt() {
    QFETCH(QPoint, point);
    QFETCH(QString, control);
    const auto form = LoadedForm(QDate(1998, 12, 22));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(form->centralWidget());
    const QPoint global = form->centralWidget()->mapToGlobal(point);
    QAccessibleInterface* first = nullptr;
    for (int i = 0; i < client->childCount() && first == nullptr; ++i) {
        QAccessibleInterface* child = client->child(i);
        QCOMPARE(client->indexOfChild(child), i);
        if (child->rect().contains(global)) {
            first = child;
        }
    }
    QVERIFY(first != nullptr);
    QCOMPARE(first->object()->objectName(), control);
    QAccessibleInterface* hit = client->childAt(global.x(), global.y());
    QVERIFY(hit != nullptr);
    QCOMPARE(hit->object()->objectName(), control);
}

void Form1Test::windowHasFixedGreenClientAreaUnderItsMenuBar() {
    const auto form = LoadedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QCOMPARE(form->windowTitle(), QStringLiteral("トキメクリ"));
    QVERIFY(!form->windowIcon().isNull());
    QWidget* client = form->centralWidget();
    QCOMPARE(client->size(), QSize(352, 318));
    QCOMPARE(client->y(), form->menuBar()->geometry().bottom() + 1);
    QCOMPARE(form->width(), 352);
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->size(), form->minimumSize());

    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    // Far from every control: the bare window background.
    QCOMPARE(ClientImage(*form).pixelColor(3, 310).name(), QColor(0, 192, 0).name());
}

void Form1Test::windowOpensCentredOnTheScreen() {
    const auto form = LoadedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The frame is placed before the platform adds its borders, so allow for their width.
    const QRect frame = form->frameGeometry();
    const QPoint offset = frame.center() - form->screen()->availableGeometry().center();
    const QSize border = frame.size() - form->size();
    QVERIFY2(std::abs(offset.x()) <= border.width() / 2 + 1 &&
                 std::abs(offset.y()) <= border.height() / 2 + 1,
             qPrintable(QStringLiteral("off centre by %1,%2").arg(offset.x()).arg(offset.y())));
}

// Taskbars at 150-200 % want more than the 32 x 32 picture. The window system gets the icon
// with the native window, so every size must be there when each window is first shown; the
// About window takes the same icon over.
void Form1Test::windowsCarryTheIconAtEveryTaskbarSize() {
    // The icon sizes a window's native window carries when the window is first shown.
    class FirstShowing : public QObject {
      public:
        bool shown = false;
        QList<QSize> sizes;

      protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && !shown) {
                shown = true;
                if (QWindow* window = static_cast<QWidget*>(watched)->windowHandle()) {
                    sizes = window->icon().availableSizes();
                }
            }
            return false;
        }
    };

    const auto form = LoadedForm();
    FirstShowing mainShowing;
    form->installEventFilter(&mainShowing);
    form->show();
    Form2 about(form.get());
    FirstShowing aboutShowing;
    about.installEventFilter(&aboutShowing);
    about.show();
    for (const FirstShowing* showing : {&mainShowing, &aboutShowing}) {
        QVERIFY(showing->shown);
        for (const int size : kWindowIconSizes) {
            QVERIFY2(showing->sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        }
    }
    for (const int size : kWindowIconSizes) {
        QCOMPARE(about.windowHandle()->icon().pixmap(QSize(size, size)).size(), QSize(size, size));
    }
}

// The paint order as it shows where things cross, each crossing told apart by pictures with
// only one of the two drawn. Blocks stand in for the captions, as a block inks its whole line:
// the pale sign lies over the panel and the cells 30 to 32 whose tops its box reaches, and
// under the nine middle cells; the bands Shape4, Shape5 and Shape6 cross over it; the weekday
// name lies over its white box; the boxes lie over the entry captions that reach under them.
void Form1Test::paintOrderShowsWhereCaptionsShapesAndBoxesCross() {
    const QString block = QStringLiteral("██");
    const auto form = MakeForm();
    const QColor pale = ColorFromBgr(0x00E0E0E0);
    const QColor darkGreen = ColorFromBgr(0x00008000);
    const QList<int> middle = {9, 10, 11, 16, 17, 18, 23, 24, 25};
    const QList<int> reached = {30, 31, 32};

    // The brush face has no block: the sign takes the face of the cells at its own size.
    form->findChild<QLabel*>("Label14")->setFont(GothicFont(72, 700));
    form->SetZodiacCaption(block.toStdString());
    const QImage signOnly = ClientImage(*form);
    for (const int cell : middle + reached) {
        form->SetDayCellCaption(cell, block.toStdString());
    }
    const QImage both = ClientImage(*form);
    form->SetZodiacCaption("");
    const QImage cellsOnly = ClientImage(*form);

    // Where a cell's ink and the sign's full pale meet: which shows.
    const auto crossings = [&](const QList<int>& cells, bool cellOnTop) {
        int shown = 0;
        for (const int cell : cells) {
            const QRect box = CellBox(cell);
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (signOnly.pixelColor(x, y) != pale ||
                        !IsDarkText(cellsOnly.pixelColor(x, y))) {
                        continue;
                    }
                    const QColor c = both.pixelColor(x, y);
                    if (cellOnTop ? !IsDarkText(c) : c != pale) {
                        return -1;
                    }
                    ++shown;
                }
            }
        }
        return shown;
    };
    const int middleOverSign = crossings(middle, true);
    QVERIFY2(middleOverSign > 100, qPrintable(QString::number(middleOverSign)));
    const int signOverRow4 = crossings(reached, false);
    QVERIFY2(signOverRow4 > 20, qPrintable(QString::number(signOverRow4)));

    // The bands' lines through the sign's box: Shape5's left edge, Shape4's lower edge, Shape6's
    // upper edge, each with the sign's pale on both sides of it.
    const struct {
        const char* band;
        QPoint step;   // along the line
        QPoint start;  // its first point in the sign's box
        QPoint across;
    } kLines[] = {
        {"Shape5", {0, 1}, {152, 135}, {1, 0}},
        {"Shape4", {1, 0}, {128, 152}, {0, 1}},
        {"Shape6", {1, 0}, {128, 184}, {0, 1}},
    };
    for (const auto& line : kLines) {
        int crossed = 0;
        for (QPoint p = line.start; QRect(128, 135, 97, 97).contains(p); p += line.step) {
            if (signOnly.pixelColor(p - line.across) == pale &&
                signOnly.pixelColor(p + line.across) == pale) {
                QVERIFY2(signOnly.pixelColor(p) == darkGreen, line.band);
                ++crossed;
            }
        }
        QVERIFY2(crossed > 10, line.band);
    }

    form->SetWeekdayCaption(block.toStdString());
    const QRect weekday = form->findChild<QLabel*>("Label1")->geometry();
    QVERIFY(CountPixels(ClientImage(*form), weekday, IsDarkText) > 100);

    // The entry captions reach one pixel under the boxes' top edges: a block of two lines fills
    // them to their bottom.
    for (const char* caption : {"Label2", "Label3", "Label4"}) {
        form->findChild<QLabel*>(caption)->setText(block + QLatin1Char('\n') + block);
    }
    const QImage withBlocks = ClientImage(*form);
    const struct {
        const char* box;
        const char* label;
    } kOverlaps[] = {{"Text1", "Label2"}, {"Text2", "Label3"}, {"Text3", "Label4"}};
    for (const auto& overlap : kOverlaps) {
        const QRect box = form->findChild<QLineEdit*>(overlap.box)->geometry();
        const QRect label = form->findChild<QLabel*>(overlap.label)->geometry();
        const QPoint under(label.left() + 2, box.top());
        QVERIFY2(label.contains(under), overlap.label);
        QVERIFY2(IsDarkText(withBlocks.pixelColor(label.left() + 2, box.top() - 2)), overlap.label);
        QCOMPARE(withBlocks.pixelColor(under).name(),
                 withBlocks.pixelColor(box.right() - 4, box.top()).name());
    }
}

void Form1Test::tabCyclesThroughBoxesAndButtonStartingInTheYearBox() {
    const auto form = LoadedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));

    const QStringList forward = {"Text2", "Text3", "Command1", "Text1"};
    for (const QString& next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    const QStringList backward = {"Command1", "Text3", "Text2", "Text1"};
    for (const QString& next : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
}

void Form1Test::startUpFillsTheBoxesWithTodayAndDrawsItsDisplay_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("lastDay");

    QTest::newRow("1998-12-22") << QDate(1998, 12, 22) << QStringList{"1998", "12", "22"} << "寅"
                                << "火曜日" << 2 << 31;
    QTest::newRow("2000-01-05") << QDate(2000, 1, 5) << QStringList{"2000", "1", "5"} << "辰"
                                << "水曜日" << 6 << 31;
    QTest::newRow("2024-02-29") << QDate(2024, 2, 29) << QStringList{"2024", "2", "29"} << "辰"
                                << "木曜日" << 4 << 29;
    QTest::newRow("no leading zeros") << QDate(2025, 3, 9) << QStringList{"2025", "3", "9"} << "巳"
                                      << "日曜日" << 6 << 31;
}

void Form1Test::startUpFillsTheBoxesWithTodayAndDrawsItsDisplay() {
    QFETCH(QDate, today);
    QFETCH(QStringList, boxes);
    QFETCH(QString, sign);
    QFETCH(QString, weekday);
    QFETCH(int, firstCell);
    QFETCH(int, lastDay);

    // Midnight passes after every reading of the clock.
    int clockReads = 0;
    Form1 form([today, &clockReads] { return today.addDays(clockReads++); });
    QVERIFY2(!LoadOpensModal(form), "a message box at start-up");

    for (int pressed = 0; pressed < 2; ++pressed) {
        if (pressed == 1) {
            // Without editing: the same display again, still of the day the program started.
            form.findChild<QPushButton*>("Command1")->click();
        }
        const QStringList texts = {form.findChild<QLineEdit*>("Text1")->text(),
                                   form.findChild<QLineEdit*>("Text2")->text(),
                                   form.findChild<QLineEdit*>("Text3")->text()};
        QCOMPARE(texts, boxes);
        QCOMPARE(Caption(form, "Label14"), sign);
        QCOMPARE(Caption(form, "Label1"), weekday);
        QCOMPARE(CellCaptions(form), MonthCaptions(firstCell, lastDay));
    }
    QCOMPARE(clockReads, 1);
}

// Typing a date changes nothing until the button is pressed, with the mouse or, while it has
// the focus, with Space or Enter. From Tuesday 22 December 1998 to Saturday 26 February 2000:
// the weekday changes as well as the sign and the grid, on the screen and for a screen reader.
void Form1Test::displayButtonRedrawsOnlyWhenPressed_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("mouse click") << 0;
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
}

void Form1Test::displayButtonRedrawsOnlyWhenPressed() {
    QFETCH(int, key);
    const auto form = LoadedForm(QDate(1998, 12, 22));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    TypeInto(form->findChild<QLineEdit*>("Text1"), "2000");
    TypeInto(form->findChild<QLineEdit*>("Text2"), "2");
    TypeInto(form->findChild<QLineEdit*>("Text3"), "26");
    QCOMPARE(Caption(*form, "Label14"), QStringLiteral("寅"));
    QCOMPARE(SpokenName(*form, "Label1"), QStringLiteral("火曜日"));
    QCOMPARE(CellCaptions(*form), MonthCaptions(2, 31));
    const QRect weekday = form->findChild<QLabel*>("Label1")->geometry();
    const QImage tuesday = ClientImage(*form).copy(weekday);

    const Announcements announcements(*form);
    auto* command1 = form->findChild<QPushButton*>("Command1");
    if (key == 0) {
        QTest::mouseClick(command1, Qt::LeftButton);
    } else {
        command1->setFocus();
        QTest::keyClick(command1, Qt::Key(key));
    }
    QCOMPARE(Caption(*form, "Label14"), QStringLiteral("辰"));
    QCOMPARE(SpokenName(*form, "Label1"), QStringLiteral("土曜日"));
    QCOMPARE(SpokenName(*form, "Label14"), QStringLiteral("辰年"));
    QCOMPARE(SpokenName(*form, CellName(30)), QStringLiteral("29日 火曜日"));
    QCOMPARE(announcements.said, QStringList{QStringLiteral("2000年2月26日 土曜日、辰年")});
    if (key != 0) {
        QCOMPARE(QApplication::focusWidget(), command1);
    }
    QCOMPARE(CellCaptions(*form), MonthCaptions(2, 29));
    QVERIFY(ClientImage(*form).copy(weekday) != tuesday);
}

// A press says what it drew, once, whatever was said before: the whole date, the sign alone when
// the month or day box is empty, nothing when its message box tells of bad input.
void Form1Test::eachPressIsAnnouncedOnceWithWhatItDrew_data() {
    QTest::addColumn<QList<QStringList>>("presses");
    QTest::addColumn<QStringList>("answers");

    const QString leapDay = QStringLiteral("2000年2月29日 火曜日、辰年");
    QTest::newRow("a whole date") << QList<QStringList>{{"2000", "2", "29"}}
                                  << QStringList{leapDay};
    QTest::newRow("month box empty")
        << QList<QStringList>{{"2026", "", "14"}} << QStringList{QStringLiteral("午年")};
    QTest::newRow("day box empty")
        << QList<QStringList>{{"2026", "12", ""}} << QStringList{QStringLiteral("午年")};
    QTest::newRow("a failed press") << QList<QStringList>{{"x", "12", "14"}} << QStringList();
    QTest::newRow("two presses in a row")
        << QList<QStringList>{{"2000", "2", "29"}, {"1998", "12", "22"}}
        << QStringList{leapDay, QStringLiteral("1998年12月22日 火曜日、寅年")};
    QTest::newRow("the same date twice")
        << QList<QStringList>{{"2000", "2", "29"}, {"2000", "2", "29"}}
        << QStringList{leapDay, leapDay};
}

void Form1Test::eachPressIsAnnouncedOnceWithWhatItDrew() {
    QFETCH(QList<QStringList>, presses);
    QFETCH(QStringList, answers);
    const auto form = LoadedForm(QDate(1998, 12, 22));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QObject guard;
    WhenModalOpens(&guard, [](QWidget* modal) { modal->close(); });
    const Announcements announcements(*form);

    for (const QStringList& boxes : presses) {
        for (int i = 0; i < 3; ++i) {
            form->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1))->setText(boxes[i]);
        }
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }

    QCOMPARE(announcements.said, answers);
}

void Form1Test::enterOrEscapeInABoxDoesNotPressTheButton_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    for (const char* box : {"Text1", "Text2", "Text3"}) {
        QTest::addRow("%s return", box) << box << int(Qt::Key_Return);
        QTest::addRow("%s enter", box) << box << int(Qt::Key_Enter);
        QTest::addRow("%s escape", box) << box << int(Qt::Key_Escape);
    }
}

void Form1Test::enterOrEscapeInABoxDoesNotPressTheButton() {
    QFETCH(QString, box);
    QFETCH(int, key);
    const auto form = LoadedForm(QDate(1998, 12, 22));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    TypeInto(form->findChild<QLineEdit*>("Text2"), "8");
    auto* target = form->findChild<QLineEdit*>(box);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));

    QCOMPARE(CellCaptions(*form), MonthCaptions(2, 31));
    QVERIFY(form->isVisible());
    QCOMPARE(QApplication::focusWidget(), target);
}

void Form1Test::unreadableDateShowsOneOkMessageAndKeepsTheGrid_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("empty year") << QStringList{"", "12", "22"};
    QTest::newRow("year not a number") << QStringList{"x", "12", "22"};
    QTest::newRow("month not a number") << QStringList{"1998", "x", "22"};
    QTest::newRow("day not a number") << QStringList{"1998", "12", "x"};
}

void Form1Test::unreadableDateShowsOneOkMessageAndKeepsTheGrid() {
    QFETCH(QStringList, boxes);
    const auto form = LoadedForm(QDate(1998, 12, 22));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    for (int i = 0; i < 3; ++i) {
        form->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1))->setText(boxes[i]);
    }

    struct Seen {
        bool messageBox = false;
        QString title, prompt;
        int buttons = 0;
        QMessageBox::Icon icon = QMessageBox::Critical;
        Qt::WindowModality modality = Qt::NonModal;
        QStringList spoken;  // what a screen reader gets: the box's name and its children's
        QStringList heard;   // what the screen reader that comes with this Qt says
    } seen;
    QObject guard;
    WhenModalOpens(&guard, [&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            modal->close();
            return;
        }
        QStringList spoken;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        spoken << accessible->text(QAccessible::Name);
        for (int i = 0; i < accessible->childCount(); ++i) {
            spoken << accessible->child(i)->text(QAccessible::Name);
        }
        seen = {true,        box->windowTitle(),
                box->text(), static_cast<int>(box->buttons().size()),
                box->icon(), box->windowModality(),
                spoken,      ReaderSays(*box, QLibraryInfo::version())};
        box->buttons().constFirst()->click();
    });
    const Announcements announcements(*form);
    auto* command1 = form->findChild<QPushButton*>("Command1");
    QTest::mouseClick(command1, Qt::LeftButton);

    QVERIFY(seen.messageBox);
    QCOMPARE(announcements.said, QStringList());
    QCOMPARE(seen.title, QStringLiteral("トキメクリ"));
    QCOMPARE(seen.prompt, QStringLiteral("正しい年月日を入力して下さい。"));
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.spoken.value(0), seen.title);
    QVERIFY2(seen.spoken.contains(seen.prompt), qPrintable(seen.spoken.join(" | ")));
    QCOMPARE(seen.heard.filter(seen.prompt), QStringList{seen.prompt});
    QCOMPARE(Caption(*form, "Label1"), QStringLiteral("火曜日"));
    QCOMPARE(CellCaptions(*form), MonthCaptions(2, 31));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Back where it was, so that the user can correct the date from the keyboard.
    QTRY_COMPARE(QApplication::focusWidget(), command1);
}

// Page Up/Down leaf by months, with Ctrl by years, keeping the day where the month has it;
// Ctrl+Home reads the clock again. Each key shows its date as a press of 表示 does, says the
// answer once and leaves the focus where it was, in any box or on 表示.
// Each release pairs one Qt with one Orca; the message box gives each what its Orca reads, so
// that the message is said once.
void Form1Test::messageIsHeardOnceByTheScreenReaderOfEachRelease_data() {
    QTest::addColumn<QVersionNumber>("qt");
    QTest::newRow("Qt 6.4 with Orca 43") << QVersionNumber(6, 4, 2);
    QTest::newRow("Qt 6.8 with Orca 48") << QVersionNumber(6, 8, 2);
}

void Form1Test::messageIsHeardOnceByTheScreenReaderOfEachRelease() {
    QFETCH(QVersionNumber, qt);
    const QString prompt = QStringLiteral("正しい年月日を入力して下さい。");
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("トキメクリ"), prompt, QMessageBox::Ok);

    SayMessageOnce(box, qt);

    const QStringList says = ReaderSays(box, qt);
    QCOMPARE(says.filter(prompt), QStringList{prompt});
}

void Form1Test::pagingKeysLeafFromTheShownDateWhereverTheFocusIs_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("lastDay");

    const QKeySequence pageDown(Qt::Key_PageDown);
    for (const char* focus : {"Text1", "Text2", "Text3", "Command1"}) {
        QTest::addRow("Page Down x13 from 2026-12-14 in %s", focus)
            << QDate(2026, 12, 14) << focus << pageDown << 13 << false
            << QStringList{"2028", "1", "14"} << "金曜日"
            << "申" << 6 << 31;
        QTest::addRow("Ctrl+Page Up from 2024-02-29 in %s", focus)
            << QDate(2024, 2, 29) << focus << QKeySequence(Qt::CTRL | Qt::Key_PageUp) << 1 << false
            << QStringList{"2023", "2", "28"} << "火曜日"
            << "卯" << 3 << 28;
        // The clock's second reading is the next day.
        QTest::addRow("Ctrl+Home after two Page Downs in %s", focus)
            << QDate(2026, 12, 14) << focus
            << QKeySequence(QKeyCombination(Qt::Key_PageDown), QKeyCombination(Qt::Key_PageDown),
                            Qt::CTRL | Qt::Key_Home)
            << 1 << false << QStringList{"2026", "12", "15"} << "火曜日"
            << "午" << 2 << 31;
    }
    QTest::newRow("Page Down held for 13 repeats")
        << QDate(2026, 12, 14) << "Text2" << pageDown << 13 << true
        << QStringList{"2028", "1", "14"} << "金曜日"
        << "申" << 6 << 31;
    QTest::newRow("Page Up from 2027-01-14")
        << QDate(2027, 1, 14) << "Text1" << QKeySequence(Qt::Key_PageUp) << 1 << false
        << QStringList{"2026", "12", "14"} << "月曜日"
        << "午" << 2 << 31;
    QTest::newRow("Ctrl+Page Down from 2024-02-29")
        << QDate(2024, 2, 29) << "Text1" << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << 1 << false
        << QStringList{"2025", "2", "28"} << "金曜日"
        << "巳" << 6 << 28;
    QTest::newRow("keypad Page Down")
        << QDate(2026, 12, 14) << "Text3" << QKeySequence(Qt::KeypadModifier | Qt::Key_PageDown)
        << 1 << false << QStringList{"2027", "1", "14"} << "木曜日"
        << "未" << 5 << 31;
}

void Form1Test::pagingKeysLeafFromTheShownDateWhereverTheFocusIs() {
    QFETCH(QDate, today);
    QFETCH(QString, focus);
    QFETCH(QKeySequence, keys);
    QFETCH(int, times);
    QFETCH(bool, held);
    QFETCH(QStringList, boxes);
    QFETCH(QString, weekday);
    QFETCH(QString, sign);
    QFETCH(int, firstCell);
    QFETCH(int, lastDay);

    const auto form = FormWithTurningClock(today);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* focused = form->findChild<QWidget*>(focus);
    focused->setFocus();
    const ModalWatch modal;
    const Announcements announcements(*form);

    PressKeys(form->windowHandle(), keys, times, held);

    QCOMPARE(Shown(*form), Showing(boxes, weekday, sign, firstCell, lastDay));
    QCOMPARE(SpokenName(*form, "Label14"), sign + QStringLiteral("年"));
    QVERIFY(!modal.opened);
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(announcements.said.size(), keys.count() * times);
    QCOMPARE(announcements.said.value(announcements.said.size() - 1), Answer(boxes, weekday, sign));
}

// From Monday 14 December 2026, a Page Down in the month box shows the month after the date the
// window last drew whole, whatever the boxes hold now.
void Form1Test::leafingStartsFromTheLastWholeDisplayNotTheBoxes_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("lastDay");

    const QStringList january2027 = {"2027", "1", "14"};
    QTest::newRow("half-typed, not pressed")
        << QStringList{"20", "", "3"} << false << january2027 << "木曜日"
        << "未" << 5 << 31;
    QTest::newRow("a press that drew only the sign")
        << QStringList{"2000", "", ""} << true << january2027 << "木曜日"
        << "未" << 5 << 31;
    QTest::newRow("a press answered by the message box")
        << QStringList{"x", "12", "14"} << true << january2027 << "木曜日"
        << "未" << 5 << 31;
    QTest::newRow("a press that drew a whole month")
        << QStringList{"２０００", "2", " 29"} << true << QStringList{"2000", "3", "29"} << "水曜日"
        << "辰" << 3 << 31;
}

void Form1Test::leafingStartsFromTheLastWholeDisplayNotTheBoxes() {
    QFETCH(QStringList, typed);
    QFETCH(bool, pressed);
    QFETCH(QStringList, boxes);
    QFETCH(QString, weekday);
    QFETCH(QString, sign);
    QFETCH(int, firstCell);
    QFETCH(int, lastDay);

    const auto form = LoadedForm(QDate(2026, 12, 14));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    for (int i = 0; i < 3; ++i) {
        form->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1))->setText(typed[i]);
    }
    {
        const ModalWatch modal;
        if (pressed) {
            form->findChild<QPushButton*>("Command1")->click();
        }
    }
    form->findChild<QLineEdit*>("Text2")->setFocus();
    const ModalWatch modal;
    PressKeys(form->windowHandle(), QKeySequence(Qt::Key_PageDown), 1, false);

    QCOMPARE(Shown(*form), Showing(boxes, weekday, sign, firstCell, lastDay));
    QVERIFY(!modal.opened);
}

// Before March -32768 and after December 32767 the display cannot go: a key that would leaf
// there changes nothing, says nothing and shows no message.
void Form1Test::nothingHappensPastTheEndsOfTheRange_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Page Up at March -32768") << QDate(-32768, 3, 5) << QKeySequence(Qt::Key_PageUp);
    QTest::newRow("Ctrl+Page Up in December -32768")
        << QDate(-32768, 12, 5) << QKeySequence(Qt::CTRL | Qt::Key_PageUp);
    QTest::newRow("Ctrl+Page Up to February -32768")
        << QDate(-32767, 2, 10) << QKeySequence(Qt::CTRL | Qt::Key_PageUp);
    QTest::newRow("Page Down at December 32767")
        << QDate(32767, 12, 31) << QKeySequence(Qt::Key_PageDown);
    QTest::newRow("Ctrl+Page Down in January 32767")
        << QDate(32767, 1, 31) << QKeySequence(Qt::CTRL | Qt::Key_PageDown);
}

void Form1Test::nothingHappensPastTheEndsOfTheRange() {
    QFETCH(QDate, today);
    QFETCH(QKeySequence, key);

    const auto form = LoadedForm(today);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QStringList before = Shown(*form);
    QCOMPARE(before.value(0), QString::number(today.year()));
    const ModalWatch modal;
    const Announcements announcements(*form);

    PressKeys(form->windowHandle(), key, 1, false);

    QCOMPARE(Shown(*form), before);
    QCOMPARE(announcements.said, QStringList());
    QVERIFY(!modal.opened);
}

// December 2026 starts in cell 2: a click on a day with the left button chooses that day of
// the month shown; a click elsewhere chooses nothing.
void Form1Test::clickOnADayChoosesIt_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("weekday");

    QTest::newRow("the 25th") << 26 << int(Qt::LeftButton) << "25"
                              << "金曜日";
    QTest::newRow("the 1st") << 2 << int(Qt::LeftButton) << "1"
                             << "火曜日";
    QTest::newRow("the 31st") << 32 << int(Qt::LeftButton) << "31"
                              << "木曜日";
    QTest::newRow("an empty cell before the 1st") << 1 << int(Qt::LeftButton) << ""
                                                  << "";
    QTest::newRow("an empty cell after the 31st") << 33 << int(Qt::LeftButton) << ""
                                                  << "";
    QTest::newRow("the 25th with the right button") << 26 << int(Qt::RightButton) << ""
                                                    << "";
}

void Form1Test::clickOnADayChoosesIt() {
    QFETCH(int, cell);
    QFETCH(int, button);
    QFETCH(QString, day);
    QFETCH(QString, weekday);

    const auto form = LoadedForm(QDate(2026, 12, 14));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* text1 = form->findChild<QLineEdit*>("Text1");
    text1->setFocus();
    const QStringList before = Shown(*form);
    const ModalWatch modal;
    const Announcements announcements(*form);

    ClickThroughWindow(*form, form->findChild<QLabel*>(CellName(cell)), Qt::MouseButton(button));

    const QStringList boxes = {"2026", "12", day};
    QCOMPARE(Shown(*form),
             day.isEmpty() ? before : Showing(boxes, weekday, QStringLiteral("午"), 2, 31));
    QVERIFY(!modal.opened);
    QCOMPARE(QApplication::focusWidget(), text1);
    QCOMPARE(announcements.said,
             day.isEmpty() ? QStringList() : QStringList{Answer(boxes, weekday, "午")});
}

// From 14 December 2026 the wheel leafs a month for each notch of 120, down to later months,
// over the grid as over a box; a touchpad's small strokes, in angle or only in pixels, add up to
// notches, and what falls short of one leafs nothing.
void Form1Test::wheelLeafsAMonthANotch_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<bool>("pixels");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("lastDay");
    QTest::addColumn<int>("answers");

    const QString grid = CellName(17);
    const QStringList january = {"2027", "1", "14"};
    const QStringList december = {"2026", "12", "14"};
    QTest::newRow("a notch down") << grid << QList<int>{-120} << false << january << "木曜日"
                                  << "未" << 5 << 31 << 1;
    QTest::newRow("a notch up") << grid << QList<int>{120} << false
                                << QStringList{"2026", "11", "14"} << "土曜日"
                                << "午" << 0 << 30 << 1;
    QTest::newRow("a notch down over the month box")
        << "Text2" << QList<int>{-120} << false << january << "木曜日"
        << "未" << 5 << 31 << 1;
    QTest::newRow("two notches at once")
        << grid << QList<int>{-240} << false << QStringList{"2027", "2", "14"} << "日曜日"
        << "未" << 1 << 28 << 1;
    QTest::newRow("three small strokes make a notch")
        << grid << QList<int>{-40, -40, -40} << false << january << "木曜日"
        << "未" << 5 << 31 << 1;
    QTest::newRow("small strokes short of a notch")
        << grid << QList<int>{-40, -40, -30} << false << december << "月曜日"
        << "午" << 2 << 31 << 0;
    QTest::newRow("strokes down and up again")
        << grid << QList<int>{-100, 100, -100} << false << december << "月曜日"
        << "午" << 2 << 31 << 0;
    QTest::newRow("pixel strokes make a notch")
        << grid << QList<int>{-60, -60} << true << january << "木曜日"
        << "未" << 5 << 31 << 1;
}

void Form1Test::wheelLeafsAMonthANotch() {
    QFETCH(QString, over);
    QFETCH(QList<int>, deltas);
    QFETCH(bool, pixels);
    QFETCH(QStringList, boxes);
    QFETCH(QString, weekday);
    QFETCH(QString, sign);
    QFETCH(int, firstCell);
    QFETCH(int, lastDay);
    QFETCH(int, answers);

    const auto form = LoadedForm(QDate(2026, 12, 14));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* text3 = form->findChild<QLineEdit*>("Text3");
    text3->setFocus();
    const ModalWatch modal;
    const Announcements announcements(*form);

    for (const int delta : deltas) {
        TurnWheel(*form, form->findChild<QWidget*>(over), delta, pixels);
    }

    QCOMPARE(Shown(*form), Showing(boxes, weekday, sign, firstCell, lastDay));
    QVERIFY(!modal.opened);
    QCOMPARE(QApplication::focusWidget(), text3);
    QCOMPARE(announcements.said.size(), answers);
}

// While the About window or the message box is open, no key, wheel or click reaches the main
// window through the window system, nor a key sent straight to its focused box.
void Form1Test::nothingLeafsUnderAModalWindow_data() {
    QTest::addColumn<bool>("about");
    QTest::newRow("About window") << true;
    QTest::newRow("input-error message box") << false;
}

void Form1Test::nothingLeafsUnderAModalWindow() {
    QFETCH(bool, about);
    const auto form = LoadedForm(QDate(2026, 12, 14));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* text2 = form->findChild<QLineEdit*>("Text2");
    if (!about) {
        form->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("x"));
    }
    text2->setFocus();
    const QStringList before = Shown(*form);

    QStringList underModal;
    bool opened = false;
    QObject guard;
    WhenModalOpens(&guard, [&](QWidget* modal) {
        opened = true;
        PressKeys(form->windowHandle(), QKeySequence(Qt::Key_PageDown), 1, false);
        PressKeys(form->windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_Home), 1, false);
        TurnWheel(*form, form->findChild<QLabel*>(CellName(17)), -120, false);
        ClickThroughWindow(*form, form->findChild<QLabel*>(CellName(26)), Qt::LeftButton);
        QTest::keyClick(text2, Qt::Key_PageDown);
        underModal = Shown(*form);
        modal->close();
    });
    const Announcements announcements(*form);
    if (about) {
        form->findChild<QAction*>("mnuver")->trigger();
    } else {
        form->findChild<QPushButton*>("Command1")->click();
    }
    QVERIFY(opened);
    QCOMPARE(underModal, before);
    QCOMPARE(Shown(*form), before);
    QCOMPARE(announcements.said, QStringList());
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

// Points of the bare window, before any caption is drawn, and the colour each must have.
void Form1Test::frameRulesAndBandsArePaintedInTheirColours_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<uint>("colour");

    constexpr uint kDarkGreen = 0x00008000;
    constexpr uint kWhite = 0x00FFFFFF;
    QTest::newRow("Line2 under the menu bar") << QPoint(100, 0) << uint(kSystemButtonShadow);
    QTest::newRow("Line3 below Line2") << QPoint(100, 1) << 0x00C0FFC0u;
    QTest::newRow("window green below the rules") << QPoint(100, 2) << 0x0000C000u;
    QTest::newRow("panel frame outer corner") << QPoint(8, 56) << kDarkGreen;
    QTest::newRow("panel frame third pixel") << QPoint(10, 58) << kDarkGreen;
    QTest::newRow("panel inside its frame") << QPoint(11, 100) << kWhite;
    QTest::newRow("panel frame far corner") << QPoint(344, 280) << kDarkGreen;
    QTest::newRow("panel frame far third pixel") << QPoint(342, 200) << kDarkGreen;
    QTest::newRow("window beside the panel") << QPoint(345, 200) << 0x0000C000u;
    QTest::newRow("Line1 first row") << QPoint(180, 88) << kDarkGreen;
    QTest::newRow("Line1 second row") << QPoint(180, 89) << kDarkGreen;
    QTest::newRow("below Line1") << QPoint(180, 90) << kWhite;
    QTest::newRow("Shape3 left edge") << QPoint(56, 150) << kDarkGreen;
    QTest::newRow("inside Shape3") << QPoint(57, 150) << kWhite;
    QTest::newRow("Shape4 top edge") << QPoint(30, 120) << kDarkGreen;
    QTest::newRow("inside Shape4") << QPoint(30, 121) << kWhite;
    QTest::newRow("weekday box border") << QPoint(280, 30) << 0x00000000u;
    QTest::newRow("inside the weekday box") << QPoint(281, 30) << kWhite;
}

void Form1Test::frameRulesAndBandsArePaintedInTheirColours() {
    QFETCH(QPoint, point);
    QFETCH(uint, colour);
    const auto form = MakeForm();
    QCOMPARE(ClientImage(*form).pixelColor(point).name(), ColorFromBgr(colour).name());
}

void Form1Test::sundayDigitsAreRedAndSaturdayDigitsBlue() {
    // December 1998: Sundays in cells 7, 14, 21, 28; Saturdays in 6, 13, 20, 27.
    const auto form = LoadedForm(QDate(1998, 12, 22));
    const QImage image = ClientImage(*form);
    for (int cell : {7, 14, 21, 28}) {
        QVERIFY2(CountPixels(image, CellBox(cell), IsRed) > 5, qPrintable(CellName(cell)));
        QCOMPARE(CountPixels(image, CellBox(cell), IsBlue), 0);
    }
    for (int cell : {6, 13, 20, 27}) {
        QVERIFY2(CountPixels(image, CellBox(cell), IsBlue) > 5, qPrintable(CellName(cell)));
        QCOMPARE(CountPixels(image, CellBox(cell), IsRed), 0);
    }
    for (int cell : {8, 22, 29}) {
        QVERIFY2(CountPixels(image, CellBox(cell), IsInk) > 5, qPrintable(CellName(cell)));
        QCOMPARE(CountPixels(image, CellBox(cell), IsRed), 0);
        QCOMPARE(CountPixels(image, CellBox(cell), IsBlue), 0);
    }
}

// The white panel, the white weekday box and the green ground keep their colours on every theme,
// so the captions on them must too; the boxes draw their own surfaces and follow the theme.
void Form1Test::captionsOnTheFixedSurfacesStayDarkOnEveryTheme_data() {
    QTest::addColumn<QPalette>("theme");
    QTest::newRow("light theme") << QPalette(QApplication::palette());
    QTest::newRow("dark theme") << DarkPalette();
}

void Form1Test::captionsOnTheFixedSurfacesStayDarkOnEveryTheme() {
    QFETCH(QPalette, theme);
    const ThemePalette themed(theme);
    // December 1998: Monday 7 in cell 8, Wednesday 16 in cell 17, Friday 25 in cell 26.
    const auto form = LoadedForm(QDate(1998, 12, 22));
    const QImage image = ClientImage(*form);

    QStringList captions = {"Label2", "Label3", "Label4", "Label5", "Label1"};
    for (int header = 7; header <= 11; ++header) {
        captions << QStringLiteral("Label%1").arg(header);
    }
    for (int cell : {8, 17, 26}) {
        captions << CellName(cell);
    }
    for (const QString& name : captions) {
        const auto* label = form->findChild<QLabel*>(name);
        QVERIFY2(label != nullptr, qPrintable(name));
        QVERIFY2(CountPixels(image, label->geometry(), IsDarkText) > 10,
                 qPrintable(name + " " + label->text()));
    }

    const auto* text1 = form->findChild<QLineEdit*>("Text1");
    const QPoint inside = text1->geometry().topLeft() + QPoint(text1->width() - 4, 4);
    QCOMPARE(image.pixelColor(inside).name(), theme.color(QPalette::Base).name());
}

// December 1998: "1" in cell 2, "10" in cell 11, the weekday name in Label1. Centred text
// would start about half its box's spare width in.
void Form1Test::textStartsAtTheLeftEdgeOfItsLabel_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("one-digit day") << CellName(2);
    QTest::newRow("two-digit day") << CellName(11);
    QTest::newRow("weekday name") << QStringLiteral("Label1");
}

void Form1Test::textStartsAtTheLeftEdgeOfItsLabel() {
    QFETCH(QString, label);
    const auto form = LoadedForm(QDate(1998, 12, 22));
    const QRect box = form->findChild<QLabel*>(label)->geometry();
    const QImage image = ClientImage(*form);
    int firstInk = box.right() + 1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x < firstInk; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (IsDarkText(c)) {  // not the green lattice
                firstInk = x;
            }
        }
    }
    QVERIFY2(firstInk - box.left() <= 2, qPrintable(QString::number(firstInk - box.left())));
}

// Where a digit of a middle cell crosses the pale sign, the digit's ink shows.
void Form1Test::signLiesUnderTheDigitsOfTheMiddleCells() {
    const auto form = LoadedForm(QDate(1998, 12, 22));
    const QImage withDigits = ClientImage(*form);
    for (int i = 0; i < kCells; ++i) {
        form->SetDayCellCaption(i, "");
    }
    const QImage signOnly = ClientImage(*form);

    const QColor pale = ColorFromBgr(0x00E0E0E0);
    int inkOverSign = 0;
    for (int cell : {9, 10, 11, 16, 17, 18, 23, 24, 25}) {
        const QRect box = CellBox(cell);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (signOnly.pixelColor(x, y) != pale) {
                    continue;
                }
                inkOverSign += IsInk(withDigits.pixelColor(x, y)) ? 1 : 0;
            }
        }
    }
    QVERIFY2(inkOverSign > 20, qPrintable(QString::number(inkOverSign)));
}

void Form1Test::versionMenuItemOpensTheModalAboutWindowFromTheKeyboard() {
    const auto form = LoadedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    auto* mnuhelp = form->findChild<QMenu*>("mnuhelp");
    QVERIFY(mnuhelp != nullptr);
    QCOMPARE(mnuhelp->title(), QStringLiteral("ヘルプ(&H)"));
    QCOMPARE(form->menuBar()->actions(), QList<QAction*>{mnuhelp->menuAction()});
    auto* mnuver = form->findChild<QAction*>("mnuver");
    QVERIFY(mnuver != nullptr);
    QCOMPARE(mnuver->text(), QStringLiteral("バージョン情報(&A)"));
    QCOMPARE(mnuhelp->actions(), QList<QAction*>{mnuver});

    auto* text3 = form->findChild<QLineEdit*>("Text3");
    text3->setFocus();
    QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(mnuhelp->isVisible());

    bool sawAbout = false;
    bool modal = false;
    QObject guard;
    WhenModalOpens(&guard, [&](QWidget* window) {
        sawAbout = qobject_cast<Form2*>(window) != nullptr;
        modal = window->isModal();
        window->close();
    });
    QTest::keyClick(mnuhelp, Qt::Key_A);
    QTRY_VERIFY(sawAbout);
    QVERIFY(modal);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form->findChild<Form2*>() == nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), text3);
}

// A screen reader's key bridge posts each key again once the reader has let it pass, by which
// time the shortcut Alt+H has opened the menu: the Alt press that began it, posted again to the
// main window, must not close the menu; one posted to the menu's own window (a later Alt, to
// close it) still does. The program puts the filter on the application at its start.
void Form1Test::altPressPostedAgainUnderTheOpenMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toMenuWindow");
    QTest::addColumn<bool>("menuStaysOpen");
    QTest::newRow("Alt to the main window") << int(Qt::Key_Alt) << false << true;
    QTest::newRow("Alt to the menu's window") << int(Qt::Key_Alt) << true << false;
    QTest::newRow("Escape to the main window") << int(Qt::Key_Escape) << false << false;
}

void Form1Test::altPressPostedAgainUnderTheOpenMenu() {
    QFETCH(int, key);
    QFETCH(bool, toMenuWindow);
    QFETCH(bool, menuStaysOpen);
    MenuKeyReplayFilter filter;
    qApp->installEventFilter(&filter);
    const auto form = LoadedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* mnuhelp = form->findChild<QMenu*>("mnuhelp");
    QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(mnuhelp->isVisible());

    QWindow* target = toMenuWindow ? mnuhelp->windowHandle() : form->windowHandle();
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QCOMPARE(mnuhelp->isVisible(), menuStaysOpen);
    mnuhelp->hide();
}

void Form1Test::closingIsRefusedWhileAModalWindowIsOpen_data() {
    QTest::addColumn<bool>("about");
    QTest::newRow("About window") << true;
    QTest::newRow("input-error message box") << false;
}

// A close request reaches the main window under a modal one on Wayland (a compositor's close
// button or key); it must go unanswered, as on X11.
void Form1Test::closingIsRefusedWhileAModalWindowIsOpen() {
    QFETCH(bool, about);
    const auto form = LoadedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    bool closed = true;
    bool visible = false;
    QObject guard;
    WhenModalOpens(&guard, [&](QWidget* modal) {
        closed = form->close();
        visible = form->isVisible();
        modal->close();
    });
    if (about) {
        form->findChild<QAction*>("mnuver")->trigger();
    } else {
        form->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("x"));
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    QVERIFY(!closed);
    QVERIFY(visible);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form->close());
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
