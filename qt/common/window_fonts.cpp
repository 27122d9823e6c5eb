#include "window_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <cmath>
#include <vector>

#include "window_faces.h"

#ifdef TOKIMEKURI_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

QFont MakeFont(const QString& family, double points, int weight) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Of the installed faces that carry one of `names` among their names in other languages, the
// one whose name comes first in `names`, by the name the font database lists it under; empty
// where no face carries any of them.
QString FaceUnderAnotherName(const QStringList& names, const QStringList& installed) {
#ifdef TOKIMEKURI_HAVE_FONTCONFIG
    std::vector<QByteArray> wanted;
    for (const QString& name : names) {
        wanted.push_back(name.toUtf8());
    }
    // The configuration's own list of faces, compared name by name: asking the font system to
    // list or match each name would cost several times as much.
    const FcFontSet* faces = FcConfigGetFonts(nullptr, FcSetSystem);
    FcPattern* found = nullptr;
    std::size_t foundRank = wanted.size();
    for (int index = 0; faces != nullptr && index < faces->nfont; ++index) {
        FcPattern* face = faces->fonts[index];
        FcPatternIter family;
        if (!FcPatternFindIter(face, &family, FC_FAMILY)) {
            continue;
        }
        const int count = FcPatternIterValueCount(face, &family);
        for (int i = 0; i < count; ++i) {
            FcValue name;
            if (FcPatternIterGetValue(face, &family, i, &name, nullptr) != FcResultMatch ||
                name.type != FcTypeString) {
                continue;
            }
            for (std::size_t rank = 0; rank < foundRank; ++rank) {
                if (qstrcmp(reinterpret_cast<const char*>(name.u.s), wanted[rank]) == 0) {
                    found = face;
                    foundRank = rank;
                    break;
                }
            }
        }
    }
    FcChar8* name = nullptr;
    for (int i = 0;
         found != nullptr && FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        const QString listed = QString::fromUtf8(reinterpret_cast<const char*>(name));
        if (installed.contains(listed, Qt::CaseInsensitive)) {
            return listed;
        }
    }
#else
    (void)names;
    (void)installed;
#endif
    return {};
}

// The faces of a list that Qt looks for.
template <std::size_t N>
QStringList FamiliesOf(const window_faces::Face (&faces)[N]) {
    QStringList families;
    for (const window_faces::Face& face : faces) {
        if (face.LookedForOn(window_faces::Platform::Qt)) {
            families.append(
                QString::fromUtf8(face.name.data(), static_cast<qsizetype>(face.name.size())));
        }
    }
    return families;
}

}  // namespace

const QStringList& GothicFamilies() {
    static const QStringList families = FamiliesOf(window_faces::kGothicFaces);
    return families;
}

const QStringList& SignFamilies() {
    static const QStringList families = FamiliesOf(window_faces::kSignFaces) + GothicFamilies();
    return families;
}

QString FirstInstalledFamily(const QStringList& families) {
    // families() lists real faces only, each under one name: the one of the user's language
    // where the face has one (IPA Pゴシック under Japanese, IPAPGothic otherwise). hasFamily()
    // would also say yes to a fontconfig alias such as "MS PGothic", which is exactly the search
    // this avoids.
    const QStringList installed = QFontDatabase::families();
    qsizetype listed = 0;
    while (listed < families.size() && !installed.contains(families[listed], Qt::CaseInsensitive)) {
        ++listed;
    }
    // A face listed under another language's name may carry one of the names before it.
    const QString earlier = FaceUnderAnotherName(families.first(listed), installed);
    if (!earlier.isEmpty()) {
        return earlier;
    }
    return listed < families.size() ? families[listed] : families.value(0);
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
