#include "window_fonts.h"

#include "dpi_scaling.h"

namespace {

constexpr std::wstring_view kGothicFaces[] = {
    L"ＭＳ Ｐゴシック", L"MS PGothic", L"Yu Gothic UI",     L"Meiryo UI",
    L"MS UI Gothic",    L"IPAPGothic", L"Noto Sans CJK JP", L"IPAGothic",
};
// The face the sign was drawn for.
constexpr std::wstring_view kDrawnForSignFace = L"ＥＡＳＴ江戸文字ＴＴ";
// The shipped face's name, in English and as Japanese Windows lists it.
constexpr std::wstring_view kShippedSignFaces[] = {L"AoyagiKouzanFontT", L"青柳衡山フォントT"};

int CALLBACK TakeName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM name) {
    *reinterpret_cast<std::wstring*>(name) = font->lfFaceName;
    return 0;  // one is enough
}

// The first of `faces` installed now (with the fonts of this process) with Japanese characters,
// by the name the system gives it; empty where none is. Each face is looked up by its name:
// listing every installed face costs Wine some milliseconds at each start.
std::wstring FirstOf(std::span<const std::wstring_view> faces) {
    HDC screen = GetDC(nullptr);
    std::wstring found;
    for (const std::wstring_view face : faces) {
        LOGFONTW query{};
        query.lfCharSet = SHIFTJIS_CHARSET;
        face.substr(0, LF_FACESIZE - 1).copy(query.lfFaceName, LF_FACESIZE - 1);
        EnumFontFamiliesExW(screen, &query, TakeName, reinterpret_cast<LPARAM>(&found), 0);
        if (!found.empty()) {
            break;
        }
    }
    ReleaseDC(nullptr, screen);
    return found;
}

bool LoadShippedBrushFace() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    path.resize(path.find_last_of(L"\\/") + 1);
    path += kShippedBrushFile;
    return AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr) > 0;
}

struct SignChoice {
    std::wstring face;
    bool shippedLoaded = false;
};

const SignChoice& Sign() {
    static const SignChoice choice = [] {
        SignChoice sign;
        const std::wstring_view drawnFor[] = {kDrawnForSignFace};
        sign.face = FirstOf(drawnFor);
        if (sign.face.empty()) {
            sign.shippedLoaded = LoadShippedBrushFace();
            sign.face = FirstOf(kShippedSignFaces);
        }
        if (sign.face.empty()) {
            sign.face = GothicFace();
        }
        return sign;
    }();
    return choice;
}

}  // namespace

std::wstring FirstInstalledFace(std::span<const std::wstring_view> faces) {
    std::wstring face = FirstOf(faces);
    return face.empty() && !faces.empty() ? std::wstring(faces.front()) : face;
}

const std::wstring& GothicFace() {
    static const std::wstring face = FirstInstalledFace(kGothicFaces);
    return face;
}

const std::wstring& SignFace() {
    return Sign().face;
}

bool ShippedBrushFaceLoaded() {
    return Sign().shippedLoaded;
}

Font CreateLayoutFont(const std::wstring& face, double points, int weight, int dpi) {
    LOGFONTW font{};
    font.lfHeight = -PointsToPixels(points, dpi);
    font.lfWeight = weight;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return Font(CreateFontIndirectW(&font));
}
