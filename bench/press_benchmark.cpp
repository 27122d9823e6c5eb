// What one press of 表示 costs on the real main window, and one flip by Page Down beside it: the
// display action and the repaint of the window it changed. Typing is not measured; only the
// year box flips between two years so that every press rewrites the sign, the weekday name and
// the grid, and the flips go between December 1998 and January 1999, which do the same.
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "form1.h"

class PressBenchmark : public QObject {
    Q_OBJECT

  private slots:
    void pressDisplay();
    void flipPageDown();
};

void PressBenchmark::pressDisplay() {
    Form1 form([] { return QDate(1998, 12, 22); });
    form.Form_Load();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* command1 = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(text1 && command1);

    // December 1998 starts on a Tuesday, December 1999 on a Wednesday.
    const QString years[] = {QStringLiteral("1999"), QStringLiteral("1998")};
    int next = 0;
    QBENCHMARK {
        text1->setText(years[next]);
        next = 1 - next;
        command1->click();
        form.repaint();
    }
}

// Page Down and Page Up back in turn, handed to the focused year box as the window hands it a
// key. (QTest's key clicks run the event loop after each key, which would paint each flip twice.)
void PressBenchmark::flipPageDown() {
    Form1 form([] { return QDate(1998, 12, 22); });
    form.Form_Load();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* text2 = form.findChild<QLineEdit*>(QStringLiteral("Text2"));
    QVERIFY(text1 && text2);
    const auto flip = [text1](Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(text1, &press);
    };
    // Each key flips: what is measured is flips, not keys that do nothing.
    flip(Qt::Key_PageDown);
    QCOMPARE(text2->text(), QStringLiteral("1"));
    flip(Qt::Key_PageUp);
    QCOMPARE(text2->text(), QStringLiteral("12"));

    const Qt::Key keys[] = {Qt::Key_PageDown, Qt::Key_PageUp};
    int next = 0;
    QBENCHMARK {
        flip(keys[next]);
        next = 1 - next;
        form.repaint();
    }
}

QTEST_MAIN(PressBenchmark)
#include "press_benchmark.moc"
