#include "window_fonts.h"

#include <algorithm>
#include <vector>

#include "dpi_scaling.h"
#include "text.h"
#include "window_faces.h"

namespace {

// The faces of a list that Windows looks for.
template <std::size_t N>
std::vector<std::wstring> FacesOf(const window_faces::Face (&faces)[N]) {
    std::vector<std::wstring> names;
    for (const window_faces::Face& face : faces) {
        if (face.LookedForOn(window_faces::Platform::Win32)) {
            names.push_back(Utf16(face.name));
        }
    }
    return names;
}

int CALLBACK TakeName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM name) {
    *reinterpret_cast<std::wstring*>(name) = font->lfFaceName;
    return 0;  // one is enough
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
    LayoutFace face;
    bool shippedLoaded = false;
};

const SignChoice& Sign() {
    static const SignChoice choice = [] {
        const std::vector<std::wstring> faces = FacesOf(window_faces::kSignFaces);
        SignChoice sign;
        // The face the sign was drawn for before anything is loaded, the shipped one once it is.
        sign.face.name = FirstInstalledFace(std::span(faces).first(1));
        if (sign.face.name.empty()) {
            sign.shippedLoaded = LoadShippedBrushFace();
            sign.face.name = FirstInstalledFace(std::span(faces).subspan(1));
        }
        if (sign.face.name.empty()) {
            sign.face = GothicFace();
        }
        return sign;
    }();
    return choice;
}

}  // namespace

std::wstring FirstInstalledFace(std::span<const std::wstring> faces) {
    HDC screen = GetDC(nullptr);
    std::wstring found;
    for (const std::wstring& face : faces) {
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

LayoutFace MessageFace() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return {L"MS Shell Dlg", DEFAULT_CHARSET};
    }
    return {metrics.lfMessageFont.lfFaceName, metrics.lfMessageFont.lfCharSet};
}

const LayoutFace& GothicFace() {
    static const LayoutFace face = [] {
        LayoutFace gothic{FirstInstalledFace(FacesOf(window_faces::kGothicFaces))};
        return gothic.name.empty() ? MessageFace() : gothic;
    }();
    return face;
}

const LayoutFace& SignFace() {
    return Sign().face;
}

bool ShippedBrushFaceLoaded() {
    return Sign().shippedLoaded;
}

Font CreateLayoutFont(const LayoutFace& face, double points, int weight, int dpi,
                      int averageWidth) {
    LOGFONTW font{};
    font.lfHeight = -PointsToPixels(points, dpi);
    font.lfWidth = averageWidth;
    font.lfWeight = weight;
    font.lfCharSet = face.charset;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    face.name.copy(font.lfFaceName, LF_FACESIZE - 1);
    return Font(CreateFontIndirectW(&font));
}

namespace {

// How far the widest of `captions` runs past its room in `font`, in pixels, and its width.
int Overrun(HDC dc, HFONT font, std::span<const CaptionRoom> captions, int* width = nullptr) {
    const Selection selected(dc, font);
    int overrun = 0;
    for (const CaptionRoom& caption : captions) {
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.text.c_str(), static_cast<int>(caption.text.size()),
                              &size);
        if (width != nullptr && size.cx - caption.width >= overrun) {
            *width = size.cx;
        }
        overrun = std::max<int>(overrun, size.cx - caption.width);
    }
    return overrun;
}

}  // namespace

Font CreateFittedFont(HDC dc, const LayoutFace& face, double points, int weight, int dpi,
                      std::span<const CaptionRoom> captions) {
    Font font = CreateLayoutFont(face, points, weight, dpi);
    int width = 0;
    if (Overrun(dc, font.Get(), captions, &width) <= 0) {
        return font;
    }
    TEXTMETRICW metrics{};
    {
        const Selection selected(dc, font.Get());
        GetTextMetricsW(dc, &metrics);
    }
    // In proportion first; rounding may leave a pixel or two over, taken off one step at a time.
    const int room = width - Overrun(dc, font.Get(), captions);
    for (int average = std::max(1, static_cast<int>(metrics.tmAveCharWidth) * room / width);
         average >= 1; --average) {
        font = CreateLayoutFont(face, points, weight, dpi, average);
        if (Overrun(dc, font.Get(), captions) <= 0) {
            break;
        }
    }
    return font;
}

InkExtent InkOf(HDC dc, std::wstring_view characters) {
    constexpr MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    InkExtent ink;
    for (const wchar_t character : characters) {
        GLYPHMETRICS glyph{};
        if (character == L' ' || GetGlyphOutlineW(dc, character, GGO_METRICS, &glyph, 0, nullptr,
                                                  &kIdentity) == GDI_ERROR) {
            continue;
        }
        ink.above = std::max<int>(ink.above, glyph.gmptGlyphOrigin.y);
        ink.below =
            std::max<int>(ink.below, static_cast<int>(glyph.gmBlackBoxY) - glyph.gmptGlyphOrigin.y);
    }
    return ink;
}
