// Writes what the windows show, as PNG files, so that two builds can be compared pixel for
// pixel (e.g. with ImageMagick's `compare -metric AE`) after a change meant to leave the
// picture alone: the main window's client area for fourteen start-up dates, which cover all
// twelve signs and months of 28 to 31 days, and the About window.
//   QT_QPA_PLATFORM=offscreen window_pictures DIRECTORY
#include <QApplication>
#include <QDate>
#include <QDir>

#include "form1.h"
#include "form2.h"
#include "window_fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: window_pictures DIRECTORY");
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(directory);
    UseWindowFontForApplication();

    const QDate dates[] = {
        {2020, 2, 1}, {2021, 2, 1},   {2022, 4, 1},   {2023, 1, 1},  {2024, 2, 29},
        {2025, 6, 1}, {2026, 12, 13}, {2027, 9, 1},   {2028, 11, 1}, {2029, 3, 1},
        {2030, 7, 1}, {2031, 8, 1},   {1998, 12, 22}, {2000, 1, 5},
    };
    for (const QDate& date : dates) {
        Form1 form([date] { return date; });
        form.Form_Load();
        form.show();
        QApplication::processEvents();
        form.centralWidget()->grab().save(directory + QLatin1Char('/') +
                                          date.toString(Qt::ISODate) + QStringLiteral(".png"));
    }
    Form2 about;
    about.show();
    QApplication::processEvents();
    about.grab().save(directory + QStringLiteral("/about.png"));
    return 0;
}
