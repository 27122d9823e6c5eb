#include "form2.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dpi_scaling.h"
#include "form2_layout.h"
#include "message_loop.h"
#include "program_icon.h"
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

std::wstring Caption(const ControlSpec& spec) {
    return &spec == &kLabel2 ? Utf16(kVersionPrefix) + Utf16(TOKIMEKURI_VERSION)
                             : Utf16(spec.caption);
}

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
        HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, self->OnCtlColorStatic);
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
        labels_[i] = CreateWindowExW(0, WC_STATICW, Caption(*kLabels[i]).c_str(),
                                     WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0,
                                     0, 0, hwnd, nullptr, create->hInstance, nullptr);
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
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const ControlSpec& spec = *kLabels[i];
        fonts_[i] = CreateLayoutFont(GothicFace(), spec.points, kWeight, dpi);
        SendMessageW(labels_[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[i].Get()), FALSE);
        // Sized to its text, but never lower than the layout's line.
        const std::wstring caption = Caption(spec);
        HDC dc = GetDC(labels_[i]);
        SIZE size;
        {
            const Selection font(dc, fonts_[i].Get());
            GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        }
        ReleaseDC(labels_[i], dc);
        const RECT box = PixelBox(spec, dpi);
        SetWindowPos(labels_[i], nullptr, box.left, box.top, size.cx,
                     std::max<int>(size.cy, box.bottom - box.top), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    fonts_[3] = CreateLayoutFont(GothicFace(), kCommand1.points, kWeight, dpi);
    SendMessageW(Command1, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[3].Get()), FALSE);
    const RECT box = PixelBox(kCommand1, dpi);
    SetWindowPos(Command1, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    SizeFrameToClient(window_, TwipsToPixels(kClientWidth, dpi), TwipsToPixels(kClientHeight, dpi),
                      dpi);
    InvalidateRect(window_, nullptr, TRUE);
}

void Form2::OnDpiChanged(int dpi, const RECT& suggested) {
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyDpi(dpi);
}

void Form2::PaintContent(HDC dc) const {
    const WindowColours colours = WindowColours::Current();
    const COLORREF ground = colours.Surface(kBackColor);
    RECT client = {0, 0, TwipsToPixels(kClientWidth, dpi_), TwipsToPixels(kClientHeight, dpi_)};
    SetBkColor(dc, ground);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);

    // Image1: the icon stretched inside a single-line border.
    RECT image = PixelBox(kImage1, dpi_);
    const int pen = ScaledPen(1, dpi_);
    SetBkColor(dc, colours.Ink(kSystemButtonText));
    const RECT edges[] = {{image.left, image.top, image.right, image.top + pen},
                          {image.left, image.bottom - pen, image.right, image.bottom},
                          {image.left, image.top, image.left + pen, image.bottom},
                          {image.right - pen, image.top, image.right, image.bottom}};
    for (const RECT& edge : edges) {
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &edge, nullptr, 0, nullptr);
    }
    InflateRect(&image, -pen, -pen);
    DrawPicture(dc, image, ground);
}

void Form2::OnPaint(HWND) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    PaintContent(dc);
    EndPaint(window_, &paint);
}

HBRUSH Form2::OnCtlColorStatic(HWND, HDC dc, HWND, int) {
    const WindowColours colours = WindowColours::Current();
    ground_.Reset(CreateSolidBrush(colours.Surface(kBackColor)));
    SetTextColor(dc, colours.Ink(kSystemButtonText));
    SetBkMode(dc, TRANSPARENT);
    return ground_.Get();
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
