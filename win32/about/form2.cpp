#include "form2.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "caption_fonts.h"
#include "dpi_scaling.h"
#include "form2_layout.h"
#include "message_loop.h"
#include "program_icon.h"
#include "solid_fill.h"
#include "text.h"
#include "window_colours.h"
#include "window_fonts.h"
#include "window_instance.h"

namespace {

using namespace form2_layout;

constexpr wchar_t kClassName[] = L"TokimekuriForm2";
// A title bar with the caption only: no system menu, so no icon and no close box either.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;

constexpr const ControlSpec* kLabels[] = {&kLabel1, &kLabel2, &kLabel3};

RECT PixelBox(const ControlSpec& spec, int dpi) {
    return TwipsRect(spec.left, spec.top, spec.width, spec.height, dpi);
}

// The picture at the size of `area`, over the ground colour where it is transparent.
void DrawPicture(HDC dc, const RECT& area, COLORREF ground) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    const Picture picture = ScaleNearest(ProgramIcon(), width, height);
    const std::uint32_t groundPixel = static_cast<std::uint32_t>(GetRValue(ground)) << 16 |
                                      static_cast<std::uint32_t>(GetGValue(ground)) << 8 |
                                      GetBValue(ground);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(picture.pixels.size());
    for (const std::uint32_t argb : picture.pixels) {
        pixels.push_back((argb >> 24) == 0 ? groundPixel : argb & 0x00FFFFFFu);
    }
    const BITMAPINFO info = TopDownPixels(width, height);
    SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(width),
                      static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height), pixels.data(),
                      &info, DIB_RGB_COLORS);
}

}  // namespace

void Form2::ShowModal(HWND owner) {
    Form2 form2(owner);
    if (form2.window_ != nullptr) {
        RunModal(form2.window_, form2.done_);
    }
}

Form2::Form2(HWND owner) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);

    // Made on the owner's monitor, so that it takes that monitor's DPI from the start.
    RECT ownerFrame;
    GetWindowRect(owner, &ownerFrame);
    CreateWindowExW(0, kClassName, Utf16(kTitle).c_str(), kStyle, ownerFrame.left, ownerFrame.top,
                    0, 0, owner, nullptr, instance, this);
    if (window_ != nullptr) {
        CentreOnWorkArea(window_, owner);
    }
}

LRESULT CALLBACK Form2::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowInstance(hwnd, message, lParam, &Form2::window_);
    if (self == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, self->OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, self->OnCommand);
        HANDLE_MSG(hwnd, WM_CLOSE, self->OnClose);
        HANDLE_MSG(hwnd, WM_PAINT, self->OnPaint);
        HANDLE_MSG(hwnd, WM_ACTIVATE, self->OnActivate);
        HANDLE_MSG(hwnd, WM_DRAWITEM, self->OnDrawItem);
        case WM_ERASEBKGND:
            return 1;
        case WM_PRINTCLIENT:
            self->PaintContent(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_DPICHANGED:
            self->OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            InvalidateRect(hwnd, nullptr, TRUE);
            break;
        case DM_GETDEFID:
            return FocusedButtonAsDefault(hwnd);
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

BOOL Form2::OnCreate(HWND hwnd, LPCREATESTRUCTW create) {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // Drawn by this window, on the baseline of the face it was drawn for; screen readers
        // read the control's text.
        labels_[i] = CreateWindowExW(0, WC_STATICW, Utf16(kLabels[i]->caption).c_str(),
                                     WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 0, 0, hwnd,
                                     nullptr, create->hInstance, nullptr);
    }
    // The only control that takes the focus; neither the default nor the cancel button.
    Command1 = CreateWindowExW(0, WC_BUTTONW, Utf16(kCommand1.caption).c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, hwnd,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCommand1Id)),
                               create->hInstance, nullptr);
    ApplyDpi(static_cast<int>(GetDpiForWindow(hwnd)));
    return TRUE;
}

void Form2::ApplyDpi(int dpi) {
    dpi_ = dpi;
    const int clientWidth = TwipsToPixels(kClientWidth, dpi);
    HDC screen = GetDC(window_);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const ControlSpec& spec = *kLabels[i];
        const RECT box = PixelBox(spec, dpi);
        const std::wstring caption = Utf16(spec.caption);
        const CaptionRoom room[] = {{caption, clientWidth - box.left}};
        const int height = box.bottom - box.top;
        CaptionFont font =
            GothicCaptionFont(screen, spec.points, kWeight, dpi, room, caption, height);
        SIZE size{};
        {
            const Selection selected(screen, font.font.Get());
            GetTextExtentPoint32W(screen, caption.c_str(), static_cast<int>(caption.size()), &size);
        }
        baselines_[i] = font.baseline;
        inkLefts_[i] = font.inkLeft;
        SendMessageW(labels_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font.font.Get()), FALSE);
        fonts_[i] = std::move(font.font);  // the old one once the label has the new
        // As wide as its text, and as high as the layout's line, or out to where its glyphs
        // reach if that is further: a caption is never cut. The text starts at its layout
        // place; a first glyph that reaches left of it widens the label to that side.
        SetWindowPos(labels_[i], nullptr, box.left - font.inkLeft, box.top,
                     font.inkLeft + std::max<int>(size.cx, font.inkRight),
                     std::max<int>(height, font.inkBottom), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ReleaseDC(window_, screen);
    Font buttonFont = CreateLayoutFont(GothicFace(), kCommand1.points, kWeight, dpi);
    SendMessageW(Command1, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont.Get()), FALSE);
    fonts_[3] = std::move(buttonFont);
    const RECT box = PixelBox(kCommand1, dpi);
    SetWindowPos(Command1, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    SizeFrameToClient(window_, TwipsToPixels(kClientWidth, dpi), TwipsToPixels(kClientHeight, dpi),
                      dpi);
    // The labels too: one that only grows keeps what it drew at the old DPI.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form2::OnDpiChanged(int dpi, const RECT& suggested) {
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyDpi(dpi);
}

void Form2::PaintContent(HDC dc) const {
    const WindowColours colours = WindowColours::Current();
    const COLORREF ground = colours.Surface(kBackColor);
    FillSolid(dc, {0, 0, TwipsToPixels(kClientWidth, dpi_), TwipsToPixels(kClientHeight, dpi_)},
              ground);

    // Image1: the icon stretched inside a single-line border.
    RECT image = PixelBox(kImage1, dpi_);
    const int pen = ScaledPen(1, dpi_);
    FillOutline(dc, image, pen, colours.Ink(kSystemButtonText));
    InflateRect(&image, -pen, -pen);
    DrawPicture(dc, image, ground);
}

void Form2::OnPaint(HWND) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    PaintContent(dc);
    EndPaint(window_, &paint);
}

void Form2::OnDrawItem(HWND, const DRAWITEMSTRUCT* item) {
    const auto label = std::find(labels_.begin(), labels_.end(), item->hwndItem);
    if (label == labels_.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(label - labels_.begin());
    const WindowColours colours = WindowColours::Current();
    HDC dc = item->hDC;
    FillSolid(dc, item->rcItem, colours.Surface(kBackColor));
    const Selection font(dc, fonts_[index].Get());
    SetTextColor(dc, colours.Ink(kSystemButtonText));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    const std::wstring caption = WindowText(*label);
    ExtTextOutW(dc, item->rcItem.left + inkLefts_[index], item->rcItem.top + baselines_[index],
                ETO_CLIPPED, &item->rcItem, caption.c_str(), static_cast<UINT>(caption.size()),
                nullptr);
}

void Form2::OnActivate(HWND, UINT state, HWND, BOOL) {
    if (state != WA_INACTIVE) {
        SetFocus(Command1);
    }
}

void Form2::OnCommand(HWND, int id, HWND control, UINT code) {
    if (id == kCommand1Id && control == Command1 && code == BN_CLICKED) {
        Command1_Click();
    }
    // Esc sends IDCANCEL and Enter elsewhere IDOK: neither closes the window.
}

void Form2::OnClose(HWND) {
    // Closed by the platform (Alt+F4): as OK.
    Command1_Click();
}

void Form2::Command1_Click() {
    done_ = true;
}
