#include <QApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "form1.h"
#include "window_system.h"

int main(int argc, char* argv[]) {
    PrepareWindowSystem();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(TOKIMEKURI_APP_ID));
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslator);
    }

    Form1 form1(QDate::currentDate);
    form1.Form_Load();
    form1.show();
    return QApplication::exec();
}
