#include "ui_fonts.h"

#include <QStringList>
#include <cmath>

namespace {

const QStringList kGothicFamilies = {
    QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("MS PGothic"),
    QStringLiteral("IPAPGothic"),       QStringLiteral("IPAGothic"),
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
    QStringLiteral("TakaoPGothic"),
};

QFont MakeFont(const QStringList& families, double points, int weight) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

QFont GothicFont(double points, int weight) {
    return MakeFont(kGothicFamilies, points, weight);
}

QFont SignFont(double points, int weight) {
    QStringList families = {QStringLiteral("ＥＡＳＴ江戸文字ＴＴ"),
                            QStringLiteral("AoyagiKouzanFontT")};
    families += kGothicFamilies;
    return MakeFont(families, points, weight);
}
