#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

// The Windows resources of the program file, compiled from tokimekuri.rc by mingw-w64's windres
// into a .res file (RESOURCE_FILE) and turned back into resource script by windres itself: what
// Explorer would show in the file's properties, checked without Windows.
namespace {

// The value of a VALUE line of the string table; windres writes non-ASCII text as L"\x30c8...".
QString StringValue(const QString& script, const QString& key) {
    const QRegularExpression line(QStringLiteral("VALUE \"%1\", L?\"([^\"]*)\"").arg(key));
    QString text = line.match(script).captured(1);
    static const QRegularExpression escape(QStringLiteral("\\\\x([0-9a-fA-F]{4})"));
    for (auto match = escape.match(text); match.hasMatch(); match = escape.match(text)) {
        text.replace(match.capturedStart(), match.capturedLength(),
                     QChar(static_cast<char16_t>(match.captured(1).toUShort(nullptr, 16))));
    }
    return text;
}

// The rest of the first line that starts with `statement`, blanks folded.
QString Statement(const QString& script, const QString& statement) {
    const QRegularExpression line(QStringLiteral("^\\s*%1\\s+(.*)$").arg(statement),
                                  QRegularExpression::MultilineOption);
    return line.match(script).captured(1).simplified();
}

}  // namespace

class VersionRecordTest : public QObject {
    Q_OBJECT

  private:
    QString script;

  private slots:
    void initTestCase() {
        QProcess windres;
        windres.start(QStringLiteral(WINDRES),
                      {QStringLiteral("-J"), QStringLiteral("res"), QStringLiteral("-O"),
                       QStringLiteral("rc"), QStringLiteral(RESOURCE_FILE)});
        QVERIFY(windres.waitForFinished());
        QCOMPARE(windres.exitCode(), 0);
        script = QString::fromLatin1(windres.readAllStandardOutput());
        QVERIFY2(script.contains(QStringLiteral("VERSIONINFO")), "no version record");
    }

    // windres writes a LANGUAGE line where the language changes: one, Japanese, before all.
    void shouldTagEveryResourceJapanese() {
        QCOMPARE(script.count(QStringLiteral("LANGUAGE")), 1);
        QCOMPARE(Statement(script, QStringLiteral("LANGUAGE")), QStringLiteral("17, 1"));
        QVERIFY(script.indexOf(QStringLiteral("LANGUAGE")) <
                script.indexOf(QStringLiteral("BEGIN")));
    }

    // The icon group holds every image of the generated .ico (ICO_FILE), each as one icon.
    void shouldCarryEveryImageOfTheIcon() {
        QFile ico(QStringLiteral(ICO_FILE));
        QVERIFY2(ico.open(QIODevice::ReadOnly), ICO_FILE);
        const QByteArray header = ico.read(6);
        QCOMPARE(header.size(), 6);
        const int images = qFromLittleEndian<quint16>(header.constData() + 4);
        QVERIFY(images > 0);
        QVERIFY(script.contains(QStringLiteral("RT_GROUP_ICON")));
        QVERIFY(script.contains(QStringLiteral("Has %1 elements").arg(images)));
        QCOMPARE(script.count(QStringLiteral("/* RT_ICON */")), images);
    }

    // Explorer shows the fixed numbers as major.minor.0.0; they must agree with the strings.
    void shouldAgreeOnTheVersion_data() {
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("key");
        QTest::newRow("file version") << "FILEVERSION"
                                      << "FileVersion";
        QTest::newRow("product version") << "PRODUCTVERSION"
                                         << "ProductVersion";
    }

    void shouldAgreeOnTheVersion() {
        QFETCH(QString, fixed);
        QFETCH(QString, key);
        QCOMPARE(StringValue(script, key), QStringLiteral(VERSION));
        const QStringList parts = QStringLiteral(VERSION).split(QLatin1Char('.'));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(Statement(script, fixed),
                 QStringLiteral("%1, %2, 0, 0").arg(parts[0].toUInt()).arg(parts[1].toUInt()));
    }

    // No debug, pre-release or patch flag (windres leaves out a zero FILEFLAGS); an application
    // for 32-bit Windows NT and later.
    void shouldDescribeAWindowsApplication() {
        QCOMPARE(Statement(script, QStringLiteral("FILEFLAGS")), QString());
        QCOMPARE(Statement(script, QStringLiteral("FILEOS")), QStringLiteral("0x40004"));
        QCOMPARE(Statement(script, QStringLiteral("FILETYPE")), QStringLiteral("0x1"));
    }

    // Windows picks the string table by the Translation pair, so the two must match.
    void shouldHaveOneJapaneseUnicodeStringTableThatTheTranslationNames() {
        QCOMPARE(script.count(QStringLiteral("BLOCK \"StringFileInfo\"")), 1);
        const QRegularExpression table(QStringLiteral("BLOCK \"([0-9A-F]{8})\""));
        QStringList tables;
        for (const auto& match : table.globalMatch(script)) {
            tables << match.captured(1);
        }
        QCOMPARE(tables, QStringList{QStringLiteral("041104B0")});
        QCOMPARE(Statement(script, QStringLiteral("VALUE \"Translation\",")),
                 QStringLiteral("0x411, 1200"));
    }

    void shouldHoldTheProductStrings_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("product name") << "ProductName"
                                      << "トキメクリ";
        QTest::newRow("file description") << "FileDescription"
                                          << "トキメクリ";
        QTest::newRow("original file name") << "OriginalFilename"
                                            << "tokimekuri.exe";
        QTest::newRow("internal name") << "InternalName"
                                       << "tokimekuri";
    }

    void shouldHoldTheProductStrings() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(StringValue(script, key), expected);
    }
};

QTEST_APPLESS_MAIN(VersionRecordTest)
#include "version_record_test.moc"
