#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTest>
#include <QtEndian>
#include <optional>

// The Windows resources of the program file, compiled from tokimekuri.rc by mingw-w64's windres
// into a .res file (RESOURCE_FILE) and read back here: what Explorer would show in the file's
// properties, checked without Windows.
namespace {

constexpr quint16 kIconGroupType = 14;  // RT_GROUP_ICON
constexpr quint16 kIconType = 3;        // RT_ICON
constexpr quint16 kVersionType = 16;    // RT_VERSION
constexpr quint16 kJapanese = 0x0411;
constexpr quint16 kUnicode = 1200;
constexpr quint32 kFixedInfoSignature = 0xFEEF04BD;

// Little-endian reads that fail softly: a short or malformed file reads as zeros and the
// checks below then fail on values instead of the test crashing.
struct Reader {
    const QByteArray& bytes;

    quint16 Word(qsizetype at) const {
        return at >= 0 && at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.data() + at)
                                                 : 0;
    }
    quint32 Dword(qsizetype at) const {
        return at >= 0 && at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.data() + at)
                                                 : 0;
    }
    // A zero-terminated UTF-16 string from `at`, and the offset just past its terminator.
    QString String(qsizetype at, qsizetype end, qsizetype* after) const {
        QString text;
        qsizetype i = at;
        for (; i + 2 <= end; i += 2) {
            const quint16 unit = Word(i);
            if (unit == 0) {
                i += 2;
                break;
            }
            text.append(QChar(unit));
        }
        *after = i;
        return text;
    }
};

qsizetype AlignToDword(qsizetype offset) {
    return (offset + 3) & ~qsizetype(3);
}

// One entry of a .res file: its numeric type and name (or a string name), language and data.
struct Resource {
    quint16 type = 0;
    quint16 id = 0;
    QString name;
    quint16 language = 0;
    QByteArray data;
};

QList<Resource> ReadResources(const QByteArray& file) {
    const Reader in{file};
    QList<Resource> resources;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const quint32 dataSize = in.Dword(at);
        const quint32 headerSize = in.Dword(at + 4);
        if (headerSize < 16 || quint64(at) + headerSize + dataSize > quint64(file.size())) {
            break;
        }
        Resource resource;
        qsizetype field = at + 8;
        // Type, then name: 0xFFFF and a number, or a zero-terminated string.
        for (int part = 0; part < 2; ++part) {
            quint16 number = 0;
            QString text;
            if (in.Word(field) == 0xFFFF) {
                number = in.Word(field + 2);
                field += 4;
            } else {
                text = in.String(field, at + headerSize, &field);
            }
            if (part == 0) {
                resource.type = number;
            } else {
                resource.id = number;
                resource.name = text;
            }
        }
        field = AlignToDword(field);
        resource.language = in.Word(field + 6);  // after DataVersion and MemoryFlags
        resource.data = file.mid(at + headerSize, dataSize);
        if (resource.type != 0) {  // the file opens with an empty entry
            resources.append(resource);
        }
        at = AlignToDword(at + headerSize + dataSize);
    }
    return resources;
}

// A node of the version record: wLength, wValueLength, wType, key, value, children.
struct Block {
    QString key;
    bool text = false;
    QByteArray value;
    QList<Block> children;
};

Block ReadBlock(const QByteArray& bytes, qsizetype at, qsizetype* next) {
    const Reader in{bytes};
    const qsizetype length = in.Word(at);
    const quint16 valueLength = in.Word(at + 2);
    const qsizetype end = qMin(at + qMax<qsizetype>(length, 6), bytes.size());
    Block block;
    block.text = in.Word(at + 4) == 1;
    qsizetype field = at + 6;
    block.key = in.String(field, end, &field);
    field = AlignToDword(field);
    // A text value counts UTF-16 units, a binary one bytes.
    const qsizetype valueBytes = block.text ? 2 * qsizetype(valueLength) : valueLength;
    block.value = bytes.mid(field, qMin(valueBytes, end - field));
    field = AlignToDword(field + valueBytes);
    while (field + 6 <= end && in.Word(field) != 0) {
        block.children.append(ReadBlock(bytes, field, &field));
    }
    *next = AlignToDword(end);
    return block;
}

std::optional<Block> Child(const Block& parent, const QString& key) {
    for (const Block& child : parent.children) {
        if (child.key == key) {
            return child;
        }
    }
    return std::nullopt;
}

QString TextValue(const Block& block) {
    QString text;
    for (qsizetype i = 0; i + 1 < block.value.size(); i += 2) {
        const quint16 unit = qFromLittleEndian<quint16>(block.value.data() + i);
        if (unit == 0) {
            break;
        }
        text.append(QChar(unit));
    }
    return text;
}

}  // namespace

class VersionRecordTest : public QObject {
    Q_OBJECT

  private:
    QList<Resource> resources;
    Block record;

    std::optional<Resource> Find(quint16 type) const {
        for (const Resource& resource : resources) {
            if (resource.type == type) {
                return resource;
            }
        }
        return std::nullopt;
    }

    // The one string table, checked by shouldHaveOneJapaneseUnicodeStringTable.
    Block StringTable() const {
        const std::optional<Block> info = Child(record, QStringLiteral("StringFileInfo"));
        return info && !info->children.isEmpty() ? info->children.first() : Block();
    }

  private slots:
    void initTestCase() {
        QFile file(QStringLiteral(RESOURCE_FILE));
        QVERIFY2(file.open(QIODevice::ReadOnly), RESOURCE_FILE);
        resources = ReadResources(file.readAll());
        const std::optional<Resource> version = Find(kVersionType);
        QVERIFY2(version, "no version record");
        qsizetype next = 0;
        record = ReadBlock(version->data, 0, &next);
    }

    void shouldTagEveryResourceJapanese_data() {
        QTest::addColumn<quint16>("type");
        QTest::newRow("version record") << kVersionType;
        QTest::newRow("icon group") << kIconGroupType;
        QTest::newRow("icon image") << kIconType;
    }

    void shouldTagEveryResourceJapanese() {
        QFETCH(quint16, type);
        const std::optional<Resource> resource = Find(type);
        QVERIFY(resource);
        QCOMPARE(resource->language, kJapanese);
    }

    // The icon group holds every image of the generated .ico (ICO_FILE), each as one icon.
    void shouldCarryEveryImageOfTheIcon() {
        QFile ico(QStringLiteral(ICO_FILE));
        QVERIFY2(ico.open(QIODevice::ReadOnly), ICO_FILE);
        const QByteArray icoBytes = ico.readAll();
        const quint16 expected = Reader{icoBytes}.Word(4);
        QVERIFY(expected > 0);
        const std::optional<Resource> group = Find(kIconGroupType);
        QVERIFY(group);
        QCOMPARE(Reader{group->data}.Word(4), expected);
        qsizetype images = 0;
        for (const Resource& resource : resources) {
            images += resource.type == kIconType;
        }
        QCOMPARE(images, qsizetype(expected));
    }

    void shouldBeNamedVersionInfoWithFixedInfo() {
        QCOMPARE(record.key, QStringLiteral("VS_VERSION_INFO"));
        QCOMPARE(record.value.size(), 52);  // sizeof(VS_FIXEDFILEINFO)
        QCOMPARE(Reader{record.value}.Dword(0), kFixedInfoSignature);
    }

    // Explorer shows the fixed numbers as major.minor.0.0; they must agree with the strings.
    void shouldAgreeOnTheVersion_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("key");
        QTest::newRow("file version") << 8 << QStringLiteral("FileVersion");
        QTest::newRow("product version") << 16 << QStringLiteral("ProductVersion");
    }

    void shouldAgreeOnTheVersion() {
        QFETCH(int, offset);
        QFETCH(QString, key);
        const std::optional<Block> string = Child(StringTable(), key);
        QVERIFY(string);
        QCOMPARE(TextValue(*string), QStringLiteral(VERSION));
        const QStringList parts = TextValue(*string).split(QLatin1Char('.'));
        QCOMPARE(parts.size(), 2);
        const Reader fixed{record.value};
        QCOMPARE(fixed.Dword(offset), quint32(parts[0].toUInt() << 16 | parts[1].toUInt()));
        QCOMPARE(fixed.Dword(offset + 4), 0u);
    }

    void shouldDescribeAWindowsApplication() {
        const Reader fixed{record.value};
        QCOMPARE(fixed.Dword(28), 0u);        // FileFlags: no debug, pre-release or patch
        QCOMPARE(fixed.Dword(32), 0x40004u);  // VOS_NT_WINDOWS32
        QCOMPARE(fixed.Dword(36), 1u);        // VFT_APP
    }

    void shouldHaveOneJapaneseUnicodeStringTable() {
        const std::optional<Block> info = Child(record, QStringLiteral("StringFileInfo"));
        QVERIFY(info);
        QCOMPARE(info->children.size(), 1);
        QCOMPARE(info->children.first().key, QStringLiteral("041104B0"));
    }

    // Windows picks the string table by the Translation pair, so the two must match.
    void shouldDeclareJapaneseUnicodeTranslation() {
        const std::optional<Block> var = Child(record, QStringLiteral("VarFileInfo"));
        QVERIFY(var);
        const std::optional<Block> translation = Child(*var, QStringLiteral("Translation"));
        QVERIFY(translation);
        QCOMPARE(translation->value.size(), 4);
        const Reader pair{translation->value};
        QCOMPARE(pair.Word(0), kJapanese);
        QCOMPARE(pair.Word(2), kUnicode);
        QCOMPARE(StringTable().key, QString::asprintf("%04X%04X", kJapanese, kUnicode));
    }

    void shouldHoldTheProductStrings_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("product name")
            << QStringLiteral("ProductName") << QStringLiteral("トキメクリ");
        QTest::newRow("file description")
            << QStringLiteral("FileDescription") << QStringLiteral("トキメクリ");
        QTest::newRow("original file name")
            << QStringLiteral("OriginalFilename") << QStringLiteral("tokimekuri.exe");
        QTest::newRow("internal name")
            << QStringLiteral("InternalName") << QStringLiteral("tokimekuri");
    }

    void shouldHoldTheProductStrings() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const std::optional<Block> string = Child(StringTable(), key);
        QVERIFY2(string, qPrintable(key));
        QVERIFY(string->text);
        QCOMPARE(TextValue(*string), expected);
    }
};

QTEST_APPLESS_MAIN(VersionRecordTest)
#include "version_record_test.moc"
