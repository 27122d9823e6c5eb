#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "dark_theme.h"
#include "form2.h"

namespace {

QPushButton* OkButton(const Form2& form) {
    return form.findChild<QPushButton*>(QStringLiteral("Command1"));
}

// exec()'s result when `whileOpen` left the window open.
constexpr int kLeftOpen = -1;

// Runs `whileOpen` inside the modal loop of form.exec(), once the window is active, and
// returns exec()'s result. A window still open afterwards is ended with kLeftOpen, so that a
// close that fails shows as a wrong result instead of a test that never ends.
template <typename Action>
int ExecWhile(Form2& form, Action whileOpen) {
    QTimer::singleShot(0, &form, [&form, whileOpen] {
        if (!QTest::qWaitForWindowActive(&form)) {
            qWarning("the about window never became active");
        }
        whileOpen();
        if (form.isVisible()) {
            form.done(kLeftOpen);
        }
    });
    return form.exec();
}

}  // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Pixels at 96 dots per inch of the layout in twips; a width of -1 follows the label's
    // text. Label3's text is ours to choose, so only its place and font are fixed.
    void shouldLayOutEachControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontPixels");

        QTest::newRow("icon picture") << "Image1" << QRect(8, 8, 55, 52) << QString() << 0;
        QTest::newRow("title") << "Label1" << QRect(72, 16, -1, 19) << "トキメクリ" << 19;
        QTest::newRow("version") << "Label2" << QRect(136, 40, -1, 19) << "Ｖｅｒ  1.00" << 19;
        QTest::newRow("maker notice") << "Label3" << QRect(16, 72, -1, 16) << QString() << 16;
        QTest::newRow("OK button") << "Command1" << QRect(72, 96, 89, 25) << "ＯＫ" << 12;
    }

    void shouldLayOutEachControl() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, fontPixels);

        Form2 form;
        auto* control = form.findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->pos(), geometry.topLeft());
        if (geometry.width() >= 0) {
            QCOMPARE(control->size(), geometry.size());
        } else {
            QVERIFY(control->height() >= geometry.height());
        }

        const QString shown = name == QLatin1String("Command1")
                                  ? static_cast<QAbstractButton*>(control)->text()
                                  : static_cast<QLabel*>(control)->text();
        if (!text.isNull()) {
            QCOMPARE(shown, text);
        }
        if (fontPixels == 0) {
            return;
        }
        QVERIFY(!shown.isEmpty());
        QCOMPARE(control->font().pixelSize(), fontPixels);
        QVERIFY(control->font().bold());
        QVERIFY(!control->font().italic() && !control->font().underline() &&
                !control->font().strikeOut());
        // The face the window really gets draws every character: no empty boxes.
        const QFontMetrics metrics(control->font());
        for (const char32_t c : shown.toUcs4()) {
            QVERIFY2(metrics.inFontUcs4(c), qPrintable(QString::fromUcs4(&c, 1)));
        }
    }

    void shouldShowEachTextWholeOnOneLine() {
        Form2 form;
        for (auto* label : form.findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;
            }
            const QFontMetrics metrics(label->font());
            QVERIFY2(!label->text().contains(QLatin1Char('\n')), qPrintable(label->objectName()));
            QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text()) &&
                         label->height() >= metrics.height(),
                     qPrintable(label->objectName()));
        }
    }

    void shouldKeepControlsApartAndInsideTheWindow() {
        Form2 form;
        const QList<QWidget*> controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(controls.size(), 5);
        for (auto* control : controls) {
            QVERIFY2(form.rect().contains(control->geometry()), qPrintable(control->objectName()));
            for (auto* other : controls) {
                QVERIFY2(control == other || !control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + " / " + other->objectName()));
            }
        }
    }

    void shouldHaveCaptionOnlyTitleBarAndFixedSize() {
        Form2 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("バージョン情報"));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        for (const Qt::WindowType absent :
             {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
              Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint}) {
            QVERIFY(!flags.testFlag(absent));
        }
        QCOMPARE(form.minimumSize(), QSize(230, 127));
        QCOMPARE(form.maximumSize(), QSize(230, 127));
        QCOMPARE(form.size(), QSize(230, 127));
    }

    void shouldPaintGreenBehindTransparentLabelsAndIcon() {
        Form2 form;
        const QImage image = form.grab().toImage();
        const QColor green(0, 192, 0);
        QCOMPARE(image.pixelColor(2, 2), green);          // bare window
        QCOMPARE(image.pixelColor(220, 120), green);      // bare window
        QCOMPARE(image.pixelColor(8 + 1, 8 + 1), green);  // the icon's transparent corner
        QCOMPARE(image.pixelColor(73, 17), green);        // the title label's own background
    }

    // The green ground is the window's own on every theme, so its texts must stay dark on it.
    void shouldKeepTextsDarkOnTheGreenOnEveryTheme_data() {
        QTest::addColumn<QPalette>("theme");
        QTest::newRow("light theme") << QPalette(QApplication::palette());
        QTest::newRow("dark theme") << DarkPalette();
    }

    void shouldKeepTextsDarkOnTheGreenOnEveryTheme() {
        QFETCH(QPalette, theme);
        const ThemePalette themed(theme);
        Form2 form;
        const QImage image = form.grab().toImage();

        for (const char* name : {"Label1", "Label2", "Label3"}) {
            const auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(label != nullptr);
            int dark = 0;
            for (int y = label->y(); y <= label->geometry().bottom(); ++y) {
                for (int x = label->x(); x <= label->geometry().right(); ++x) {
                    dark += IsDarkText(image.pixelColor(x, y)) ? 1 : 0;
                }
            }
            QVERIFY2(dark > 10, name);
        }
    }

    void shouldShowTheProgramIconInsideASingleLineBorder() {
        Form2 form;
        auto* image = form.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(image != nullptr);
        QVERIFY(!image->pixmap().isNull());
        const QImage shot = image->grab().toImage();
        QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(54, 51), QColor(Qt::black));
        int red = 0;
        int white = 0;
        for (int y = 1; y < shot.height() - 1; ++y) {
            for (int x = 1; x < shot.width() - 1; ++x) {
                red += shot.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
                white += shot.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
            }
        }
        QVERIFY2(red > 100 && white > 500, "the stretched icon is not in the picture");
    }

    void shouldCloseOnlyThroughOk_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");

        QTest::newRow("Enter presses OK") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter presses OK")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space presses OK") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Esc is ignored") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    }

    void shouldCloseOnlyThroughOk() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);

        Form2 form;
        bool openAfterKey = false;
        const int result = ExecWhile(form, [&] {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                            static_cast<Qt::KeyboardModifiers>(modifiers));
            openAfterKey = form.isVisible();
            if (openAfterKey) {
                OkButton(form)->click();
            }
        });
        QCOMPARE(openAfterKey, !closes);
        QCOMPARE(result, int(QDialog::Accepted));
    }

    void shouldCloseByThePlatformAsIfOk() {
        Form2 form;
        const int result = ExecWhile(form, [&form] { form.close(); });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
    }

    void shouldBlockTheMainWindowWhileOpen() {
        QWidget mainWindow;
        auto* button = new QPushButton(QStringLiteral("表示"), &mainWindow);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

        Form2 form(&mainWindow);
        QWidget* modal = nullptr;
        ExecWhile(form, [&] {
            modal = QApplication::activeModalWidget();
            // Through the window system, as a real click arrives, so that modality applies.
            QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              button->geometry().center());
            OkButton(form)->click();
        });
        QCOMPARE(modal, &form);
        QCOMPARE(clicks, 0);

        QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->geometry().center());
        QCOMPARE(clicks, 1);
    }

    void shouldOpenCentredOnTheScreenEachTime() {
        QWidget mainWindow;
        mainWindow.setGeometry(0, 0, 120, 90);  // far from the centre, so that centring on it
        mainWindow.show();                      // would show
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        const QPoint centre = mainWindow.screen()->availableGeometry().center();

        for (int opening = 0; opening < 2; ++opening) {
            Form2 form(&mainWindow);
            QPoint shownCentre;
            ExecWhile(form, [&] {
                shownCentre = form.frameGeometry().center();
                form.move(5, 5);  // the user drags it away before closing it
                OkButton(form)->click();
            });
            QVERIFY2((shownCentre - centre).manhattanLength() <= 1,
                     qPrintable(QStringLiteral("opening %1: %2,%3 not %4,%5")
                                    .arg(opening)
                                    .arg(shownCentre.x())
                                    .arg(shownCentre.y())
                                    .arg(centre.x())
                                    .arg(centre.y())));
        }
    }

    void shouldGiveTheFocusToOkOnly() {
        Form2 form;
        QPushButton* ok = nullptr;
        QWidget* focused = nullptr;
        QWidget* focusedAfterTab = nullptr;
        ExecWhile(form, [&] {
            ok = OkButton(form);
            focused = QApplication::focusWidget();
            QTest::keyClick(focused, Qt::Key_Tab);
            focusedAfterTab = QApplication::focusWidget();
            ok->click();
        });
        QCOMPARE(focused, ok);
        QCOMPARE(focusedAfterTab, ok);
        QVERIFY(!ok->isDefault() && !ok->autoDefault());
        for (auto* label : form.findChildren<QLabel*>()) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    // A label with an accessible name of its own would hide its text from screen readers.
    void shouldLetScreenReadersReadEveryText() {
        Form2 form;
        for (auto* label : form.findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
            QVERIFY(accessible != nullptr);
            QCOMPARE(accessible->text(QAccessible::Name), label->text());
        }
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(OkButton(form));
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("ＯＫ"));
    }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
