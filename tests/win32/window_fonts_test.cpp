#include "window_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text.h"

// The faces are the first installed of their lists; under Wine on Debian that is IPAPGothic and
// the brush face shipped beside the program, loaded for the program alone.
namespace {

TEST(WindowFonts, EachFaceIsTheFirstInstalledOfItsList) {
    const struct {
        std::vector<std::wstring_view> faces;
        const wchar_t* first;
    } kLists[] = {
        {{L"No Such Face", L"MS PGothic", L"IPAPGothic"}, L"IPAPGothic"},
        {{L"No Such Face", L"ipapgothic"}, L"IPAPGothic"},
        {{L"No Such Face"}, L"No Such Face"},
    };
    for (const auto& list : kLists) {
        EXPECT_EQ(FirstInstalledFace(list.faces), list.first);
    }
}

TEST(WindowFonts, TheShippedBrushFaceIsLoadedForTheSign) {
    EXPECT_EQ(GothicFace(), L"IPAPGothic");
    EXPECT_EQ(SignFace(), L"AoyagiKouzanFontT");
    EXPECT_TRUE(ShippedBrushFaceLoaded());
}

// Every text of both windows has its glyphs in the face it is drawn in.
TEST(WindowFonts, FacesDrawEveryCaption) {
    const struct {
        const std::wstring& face;
        double points;
        int weight;
        const char* text;
    } kFaces[] = {
        {GothicFace(), 9, 400, "西暦月日曜表示火水木金土0123456789"},
        {GothicFace(), 14.25, 700, "0123456789トキメクリＶｅｒ  1.00ＯＫ(C)開発チーム"},
        {SignFace(), 72, 700, "申酉戌亥子丑寅卯辰巳午未"},
    };
    HDC screen = GetDC(nullptr);
    for (const auto& face : kFaces) {
        const Font font = CreateLayoutFont(face.face, face.points, face.weight, 96);
        const Selection selected(screen, font.Get());
        wchar_t name[LF_FACESIZE] = {};
        GetTextFaceW(screen, LF_FACESIZE, name);
        EXPECT_EQ(std::wstring(name), face.face);
        const std::wstring text = Utf16(face.text);
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(screen, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_NE(glyphs[i], 0xFFFF) << Utf8(face.face) << " lacks " << Utf8(text.substr(i, 1));
        }
    }
    ReleaseDC(nullptr, screen);
}

}  // namespace
