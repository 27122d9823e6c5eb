// What one press of 表示 costs on the real main window: the display action and the repaint of
// the window it changed. Typing is not measured; only the year box flips between two years so
// that every press rewrites the sign, the weekday name and the grid.
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "form1.h"

class PressBenchmark : public QObject {
    Q_OBJECT

  private slots:
    void pressDisplay();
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

QTEST_MAIN(PressBenchmark)
#include "press_benchmark.moc"
