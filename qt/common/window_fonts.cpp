#include "window_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <cmath>

namespace {

QFont MakeFont(const QString& family, double points, int weight) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

const QStringList& GothicFamilies() {
    static const QStringList families = {
        QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("MS PGothic"),
        QStringLiteral("IPAPGothic"),       QStringLiteral("IPAGothic"),
        QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
        QStringLiteral("TakaoPGothic"),
    };
    return families;
}

const QStringList& SignFamilies() {
    static const QStringList families =
        QStringList{QStringLiteral("ＥＡＳＴ江戸文字ＴＴ"), QStringLiteral("AoyagiKouzanFontT")} +
        GothicFamilies();
    return families;
}

QString FirstInstalledFamily(const QStringList& families) {
    // families() lists real faces only; hasFamily() would also say yes to a fontconfig alias
    // such as "MS PGothic", which is exactly the search this avoids.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return families.value(0);
}

QFont GothicFont(double points, int weight) {
    static const QString family = FirstInstalledFamily(GothicFamilies());
    return MakeFont(family, points, weight);
}

QFont SignFont(double points, int weight) {
    static const QString family = FirstInstalledFamily(SignFamilies());
    return MakeFont(family, points, weight);
}

void UseWindowFontForApplication() {
    QApplication::setFont(GothicFont(9, 400));
}
