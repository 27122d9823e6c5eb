#include "form1.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "dpi_scaling.h"
#include "form1_layout.h"
#include "form2.h"
#include "message_loop.h"
#include "module1.h"
#include "show_calendar.h"
#include "solid_fill.h"
#include "spoken_names.h"
#include "text.h"
#include "window_colours.h"
#include "window_faces.h"
#include "window_instance.h"

WNDPROC Form1::staticProc_ = nullptr;

namespace {

using namespace form1_layout;

constexpr wchar_t kClassName[] = L"TokimekuriForm1";
// Not WS_CLIPCHILDREN: the window paints its labels' pixels itself, under them, so that a
// change of captions repaints one window rather than each of its 50 labels.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL
constexpr int kFirstCellId = 300;
// Posted by the first paint: the labels not yet made are made.
constexpr UINT kMakeLabelsMessage = WM_APP + 1;

int ControlId(std::string_view name) {
    int id = kFirstControlId;
    for (const ControlSpec& control : kControls) {
        if (control.name == name) {
            return id;
        }
        ++id;
    }
    return 0;
}

RECT PixelBox(const ControlSpec& spec, int dpi) {
    return TwipsRect(spec.left, spec.top, spec.width, spec.height, dpi);
}

// The label of the entry row whose caption names a box.
const ControlSpec* NamingLabel(const ControlSpec& box) {
    for (const ControlSpec& control : kControls) {
        if (control.kind == ControlKind::Label && control.caption == box.accessibleName) {
            return &control;
        }
    }
    return nullptr;
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    RegisterClassExW(&windowClass);
}

HMENU CreateMenuBar() {
    HMENU mnuhelp = CreatePopupMenu();
    AppendMenuW(mnuhelp, MF_STRING, Form1::kMenuVersionId, Utf16(kVersionItemCaption).c_str());
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuhelp),
                Utf16(kHelpMenuCaption).c_str());
    return bar;
}

}  // namespace

Form1::Form1(HINSTANCE instance, std::function<LocalDate()> clock)
    : instance_(instance), clock_(std::move(clock)) {
    // The version 6 controls that the manifest asks for come with the first box: Windows loads
    // them for the classes the manifest redirects. Loading them before the program starts (by
    // importing InitCommonControlsEx) cost Wine some 20 ms more.
    RegisterWindowClass(instance, WindowProc);
    CreateWindowExW(0, kClassName, Utf16(kTitle).c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, CreateMenuBar(), instance, this);
    CentreOnWorkArea(window_);
}

Form1::~Form1() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

HWND Form1::Control(std::string_view name) {
    if (const auto found = controls_.find(name); found != controls_.end()) {
        return found->second;
    }
    const auto label = labels_.find(name);
    if (label == labels_.end()) {
        return nullptr;
    }
    CreateLabelWindows();
    return label->second.window;
}

HWND Form1::DayCell(int index) {
    CreateLabelWindows();
    return Label13.at(static_cast<std::size_t>(index)).window;
}

LRESULT CALLBACK Form1::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowInstance(hwnd, message, lParam, &Form1::window_);
    if (self == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, self->OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, self->OnCommand);
        HANDLE_MSG(hwnd, WM_ACTIVATE, self->OnActivate);
        HANDLE_MSG(hwnd, WM_PAINT, self->OnPaint);
        HANDLE_MSG(hwnd, WM_DESTROY, self->OnDestroy);
        HANDLE_MSG(hwnd, WM_LBUTTONDOWN, self->OnLButtonDown);
        HANDLE_MSG(hwnd, WM_MOUSEWHEEL, self->OnMouseWheel);
        case WM_ERASEBKGND:
            return 1;  // the surface covers everything
        case WM_PRINTCLIENT:
            self->PaintContent(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_DPICHANGED:
            self->OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
        case WM_THEMECHANGED:
            self->OnThemeChanged();
            break;
        case DM_GETDEFID:
            return FocusedButtonAsDefault(hwnd);
        case kMakeLabelsMessage:
            self->CreateLabelWindows();
            return 0;
        case kPreviewInputMessage:
            return self->OnPreviewInput(*reinterpret_cast<const MSG*>(lParam)) ? 1 : 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

BOOL Form1::OnCreate(HWND, LPCREATESTRUCTW) {
    CreateControls();
    ApplyDpi(static_cast<int>(GetDpiForWindow(window_)));
    focus_ = Text1;
    return TRUE;
}

void Form1::CreateControls() {
    // Every label's picture first; its control follows.
    for (const ControlSpec& spec : kControls) {
        if (spec.kind == ControlKind::Label || spec.kind == ControlKind::SelfSizingLabel) {
            LabelPicture& label = labels_[spec.name];
            label.form = this;
            label.spec = spec;
            label.id = ControlId(spec.name);
            label.caption = Utf16(spec.caption);
        }
    }
    for (int index = 0; index < kDayCellCount; ++index) {
        LabelPicture& cell = Label13[static_cast<std::size_t>(index)];
        cell.form = this;
        cell.spec = form1_layout::DayCell(index);
        cell.id = kFirstCellId + index;
    }
    Label1 = &labels_.at("Label1");
    Label14 = &labels_.at("Label14");

    // Children stack in the order they are made, the first on top, and Tab follows that order.
    // Each box comes right after the label that names it, which is how screen readers find a
    // box's name (so that label is made with it, before the window is first shown and the box
    // gets the focus); the boxes and the button lie above every other label, whatever its
    // paint order.
    for (std::string_view name : kTabOrder) {
        const ControlSpec& spec = FindControl(name);
        HWND control = nullptr;
        if (spec.kind == ControlKind::TextBox) {
            if (const ControlSpec* naming = NamingLabel(spec)) {
                CreateLabelWindow(labels_.at(naming->name));
            }
            control = CreateWindowExW(
                WS_EX_CLIENTEDGE, WC_EDITW, L"",
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | ES_LEFT | ES_AUTOHSCROLL, 0,
                0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(name))),
                instance_, nullptr);
        } else {
            control = CreateWindowExW(
                0, WC_BUTTONW, Utf16(spec.caption).c_str(),
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_PUSHBUTTON, 0, 0, 0, 0,
                window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(name))), instance_,
                nullptr);
        }
        controls_[spec.name] = control;
    }

    Text1 = controls_.at("Text1");
    Text2 = controls_.at("Text2");
    Text3 = controls_.at("Text3");
    Command1 = controls_.at("Command1");
}

void Form1::CreateLabelWindows() {
    if (labelWindowsMade_) {
        return;
    }
    labelWindowsMade_ = true;
    // The other labels, read in the order of the layout, and the grid last.
    for (const ControlSpec& spec : kControls) {
        if (const auto label = labels_.find(spec.name);
            label != labels_.end() && label->second.window == nullptr) {
            CreateLabelWindow(label->second);
        }
    }
    for (LabelPicture& cell : Label13) {
        CreateLabelWindow(cell);
    }
    std::array<HWND, kDayCellCount> cells{};
    std::transform(Label13.begin(), Label13.end(), cells.begin(),
                   [](const LabelPicture& cell) { return cell.window; });
    accessibleNames_.LabelsMade(window_, Label1->window, Label14->window, cells);
}

void Form1::CreateLabelWindow(LabelPicture& label) {
    // Static controls for screen readers; what they show is the window's surface.
    label.windowText = label.caption;
    label.window = CreateWindowExW(
        0, WC_STATICW, label.caption.c_str(),
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 0, 0,
        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(label.id)), instance_, nullptr);
    // Subclassed by hand rather than with SetWindowSubclass, whose lookup of its data on every
    // message costs Wine a call to its server: a press sends one to each label whose caption
    // changes, some 35.
    SetWindowLongPtrW(label.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&label));
    staticProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(label.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelProc)));
    PlaceLabelWindow(label);
}

void Form1::PlaceLabelWindow(LabelPicture& label) {
    SendMessageW(label.window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(label.spec.font)),
                 FALSE);
    const RECT& box = label.box;
    SetWindowPos(label.window, nullptr, box.left, box.top, box.right - box.left,
                 box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Where a label reaches under a box or the button, it is cut away, so that the box's own
    // border shows there.
    Region shape(CreateRectRgn(0, 0, box.right - box.left, box.bottom - box.top));
    bool cut = false;
    for (std::string_view above : kTabOrder) {
        const RECT boxAbove = PixelBox(FindControl(above), dpi_);
        RECT overlap;
        if (IntersectRect(&overlap, &box, &boxAbove)) {
            OffsetRect(&overlap, -box.left, -box.top);
            Region hole(CreateRectRgnIndirect(&overlap));
            CombineRgn(shape.Get(), shape.Get(), hole.Get(), RGN_DIFF);
            cut = true;
        }
    }
    // The window owns the region once it is set; none is set where none was.
    if (cut || label.cut) {
        SetWindowRgn(label.window, cut ? shape.Release() : nullptr, FALSE);
        label.cut = cut;
    }
}

void Form1::ApplyDpi(int dpi) {
    dpi_ = dpi;
    HDC screen = GetDC(window_);
    // The old fonts go once every control has the new ones.
    const Form1Fonts old = std::exchange(fonts_, Form1Fonts(screen, dpi));

    for (const auto& [name, control] : controls_) {
        const ControlSpec& spec = FindControl(name);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(spec.font)), FALSE);
        const RECT box = PixelBox(spec, dpi);
        SetWindowPos(control, nullptr, box.left, box.top, box.right - box.left,
                     box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const auto place = [this, dpi, screen](LabelPicture& label) {
        label.box = PixelBox(label.spec, dpi);
        if (label.spec.kind == ControlKind::SelfSizingLabel) {
            // The width of its one character in its font, and the height of a line in the face
            // the window was drawn for: a taller face's line would reach the line below.
            const Selection font(screen, fonts_.Get(label.spec.font));
            const std::wstring caption = Utf16(label.spec.caption);
            SIZE size;
            GetTextExtentPoint32W(screen, caption.c_str(), static_cast<int>(caption.size()), &size);
            label.box.right = label.box.left + size.cx;
            label.box.bottom = label.box.top + window_faces::GothicLineHeight(PointsToPixels(
                                                   FontOf(label.spec.font).points, dpi));
        }
        if (label.window != nullptr) {
            PlaceLabelWindow(label);
        }
    };
    for (auto& [name, label] : labels_) {
        place(label);
    }
    for (LabelPicture& cell : Label13) {
        place(cell);
    }
    ReleaseDC(window_, screen);

    SizeFrameToClient(window_, TwipsToPixels(kClientWidth, dpi), TwipsToPixels(kClientHeight, dpi),
                      dpi);
    surface_.Resize(window_, TwipsToPixels(kClientWidth, dpi), TwipsToPixels(kClientHeight, dpi));
}

void Form1::OnDpiChanged(int dpi, const RECT& suggested) {
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyDpi(dpi);
}

void Form1::OnThemeChanged() {
    surface_.Invalidate();
}

DisplayOutcome Form1::ShowCalendarOnce() {
    // One invalidation for all the captions of a display rather than one each, as each costs
    // Wine a call to its server.
    surface_.BeginBatch();
    showingCalendar_ = true;
    const DisplayOutcome outcome = ShowCalendar(*this);
    showingCalendar_ = false;
    if (outcome.drawn == DisplayOutcome::Drawn::Whole) {
        shown_ = outcome.date;
    }
    // The controls take their final captions only: a display clears the grid before it fills
    // it, which would change most cells twice.
    const auto sync = [](LabelPicture& label) {
        if (label.window != nullptr && label.windowText != label.caption) {
            SetWindowTextW(label.window, label.caption.c_str());
        }
    };
    for (auto& [name, label] : labels_) {
        sync(label);
    }
    for (LabelPicture& cell : Label13) {
        sync(cell);
    }
    surface_.EndBatch();
    return outcome;
}

void Form1::CopySurface(HWND label, HDC dc, const RECT& area) {
    POINT origin = {0, 0};
    MapWindowPoints(label, window_, &origin, 1);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, surface_.Dc(),
           origin.x + area.left, origin.y + area.top, SRCCOPY);
}

void Form1::OnPaint(HWND) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    // The boxes and the button paint themselves; the labels are this window's own pixels.
    for (HWND control : {Text1, Text2, Text3, Command1}) {
        RECT box;
        GetWindowRect(control, &box);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&box), 2);
        ExcludeClipRect(dc, box.left, box.top, box.right, box.bottom);
    }
    const RECT& area = paint.rcPaint;
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, surface_.Dc(),
           area.left, area.top, SRCCOPY);
    EndPaint(window_, &paint);
    if (!labelWindowsMade_) {
        PostMessageW(window_, kMakeLabelsMessage, 0, 0);
    }
}

LRESULT CALLBACK Form1::LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* picture = reinterpret_cast<LabelPicture*>(GetWindowLongPtrW(label, GWLP_USERDATA));
    Form1* form = picture->form;
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            // The window has painted it already, beneath.
            ValidateRect(label, nullptr);
            return 0;
        case WM_PRINTCLIENT: {
            RECT client;
            GetClientRect(label, &client);
            form->CopySurface(label, reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        case WM_SETTEXT: {
            // Each change of a control's text costs Wine a call to its server.
            const std::wstring_view text =
                lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"";
            if (picture->windowText == text) {
                return TRUE;
            }
            // Only the text is kept: a Static control would paint its own caption at once.
            const LRESULT result = DefWindowProcW(label, message, wParam, lParam);
            picture->windowText = text;
            if (picture->caption != text) {
                picture->caption = text;
                form->surface_.Invalidate(picture->box);
            }
            return result;
        }
        default:
            break;
    }
    return CallWindowProcW(staticProc_, label, message, wParam, lParam);
}

void Form1::PaintContent(HDC dc) const {
    PaintContent(dc, WindowColours::Current());
}

void Form1::PaintContent(HDC dc, const WindowColours& colours) const {
    // The device context is left as it came: a themed button has the window paint its
    // background into the button's own, then draws its caption there.
    const int saved = SaveDC(dc);
    PaintSurface(dc, colours);
    RestoreDC(dc, saved);
}

void Form1::PaintSurface(HDC dc, const WindowColours& colours) const {
    FillSolid(dc, {0, 0, TwipsToPixels(kClientWidth, dpi_), TwipsToPixels(kClientHeight, dpi_)},
              colours.Surface(kBackColor));
    SetBkMode(dc, TRANSPARENT);
    // Each caption on its font's baseline, whatever face was found.
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);

    FontSelector fonts(dc);
    const auto paintLabel = [&](const LabelPicture& picture) {
        const ControlSpec& spec = picture.spec;
        const std::wstring& caption = picture.caption;
        if (caption.empty()) {
            return;
        }
        const RECT& box = picture.box;
        fonts.Select(fonts_.Get(spec.font));
        SetTextColor(dc, spec.font == FontSetting::Sign ? colours.Faint(spec.colour)
                                                        : colours.Ink(spec.colour));
        // One line from the left edge, cut at the label's edges: what DrawTextW would do,
        // without measuring the line first.
        ExtTextOutW(dc, box.left, box.top + fonts_.Baseline(spec.font), ETO_CLIPPED, &box,
                    caption.c_str(), static_cast<UINT>(caption.size()), nullptr);
    };

    for (const PaintStep& step : kPaintOrder) {
        if (step.control == kDayCellName) {
            for (int index = step.first; index <= step.last; ++index) {
                paintLabel(Label13[static_cast<std::size_t>(index)]);
            }
            continue;
        }
        const ControlSpec& spec = FindControl(step.control);
        RECT box = PixelBox(spec, dpi_);
        const int pen = ScaledPen(spec.penWidth, dpi_);
        const COLORREF ink = colours.Ink(spec.colour);
        switch (spec.kind) {
            case ControlKind::Rectangle:
                if (spec.fill) {
                    FillSolid(dc, box, colours.Surface(*spec.fill));
                }
                FillOutline(dc, box, pen, ink);
                break;
            case ControlKind::Line:
                // From its start to its end, exclusive; its thickness goes down.
                FillSolid(dc, {box.left, box.top, box.right, box.top + pen}, ink);
                break;
            case ControlKind::Label:
            case ControlKind::SelfSizingLabel:
                paintLabel(labels_.at(spec.name));
                break;
            case ControlKind::TextBox:
            case ControlKind::Button:
                break;
        }
    }
}

void Form1::OnCommand(HWND, int id, HWND control, UINT code) {
    if (control != nullptr && control == Command1 && code == BN_CLICKED) {
        Command1_Click();
    } else if (control == nullptr && id == kMenuVersionId) {
        mnuver_Click();
    }
}

void Form1::OnActivate(HWND, UINT state, HWND, BOOL minimized) {
    // As a dialog does: the focus leaves with the window and comes back to the same control.
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) {
            focus_ = focus;
        }
    } else if (!minimized) {
        SetFocus(focus_ != nullptr && IsWindow(focus_) ? focus_ : Text1);
    }
}

void Form1::OnDestroy(HWND) {
    PostQuitMessage(0);
}

void Form1::OnLButtonDown(HWND, BOOL, int x, int y, UINT) {
    // The labels let the mouse through to the window. A cell with a number is a day of the shown
    // month; an empty cell is no day.
    const POINT point = {x, y};
    for (const LabelPicture& cell : Label13) {
        if (PtInRect(&cell.box, point) && !cell.caption.empty()) {
            ShowDate(CalendarDate{shown_.year, shown_.month,
                                  static_cast<std::int16_t>(std::stoi(cell.caption))});
            return;
        }
    }
}

void Form1::OnMouseWheel(HWND, int, int, int delta, UINT) {
    if (const int notches = wheelNotches_.Add(delta); notches != 0) {
        ShowDate(AddMonths(shown_, notches));
    }
}

bool Form1::OnPreviewInput(const MSG& message) {
    if (message.message == WM_MOUSEWHEEL) {
        // Whether it came to the focused box or to the control under the pointer, the window
        // takes it, rather than a box that would scroll its text.
        OnMouseWheel(window_, GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam),
                     GET_WHEEL_DELTA_WPARAM(message.wParam), GET_KEYSTATE_WPARAM(message.wParam));
        return true;
    }
    // A key held faster than the window leafs comes once with the count of its repeats.
    return message.message == WM_KEYDOWN &&
           PageByKey(message.wParam, std::max(1, static_cast<int>(LOWORD(message.lParam))));
}

bool Form1::PageByKey(WPARAM key, int repeats) {
    const std::optional<PagingStep> step = PagingKey(key);
    if (!step) {
        return false;
    }
    switch (step->kind) {
        case PagingStep::Kind::Months:
            ShowDate(AddMonths(shown_, step->count * repeats));
            break;
        case PagingStep::Kind::Years:
            ShowDate(AddYears(shown_, step->count * repeats));
            break;
        case PagingStep::Kind::Today:
            ShowDate(Today());
            break;
    }
    return true;
}

void Form1::ShowDate(std::optional<CalendarDate> date) {
    // The window is disabled while the About window or the message box is open; this keeps it
    // from messages sent to it directly then.
    if (!date || !IsWindowEnabled(window_)) {
        return;
    }
    SetWindowTextW(Text1, std::to_wstring(date->year).c_str());
    SetWindowTextW(Text2, std::to_wstring(date->month).c_str());
    SetWindowTextW(Text3, std::to_wstring(date->day).c_str());
    Command1_Click();
}

CalendarDate Form1::Today() const {
    const LocalDate today = clock_();
    return {static_cast<std::int16_t>(today.year), static_cast<std::int16_t>(today.month),
            static_cast<std::int16_t>(today.day)};
}

void Form1::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

void Form1::Form_Load() {
    const LocalDate today = clock_();
    Module1::calDay = static_cast<std::int16_t>(today.day);
    SetWindowTextW(Text1, std::to_wstring(today.year).c_str());
    SetWindowTextW(Text2, std::to_wstring(today.month).c_str());
    SetWindowTextW(Text3, std::to_wstring(Module1::calDay).c_str());
    ShowCalendarOnce();
}

void Form1::Command1_Click() {
    accessibleNames_.PressEnded(SpokenAnswer(ShowCalendarOnce()));
}

void Form1::mnuver_Click() {
    Form2::ShowModal(window_);
}

std::string Form1::YearText() const {
    return Utf8(WindowText(Text1));
}

std::string Form1::MonthText() const {
    return Utf8(WindowText(Text2));
}

std::string Form1::DayText() const {
    return Utf8(WindowText(Text3));
}

void Form1::SetCaption(LabelPicture& label, std::string_view text) {
    std::wstring caption = Utf16(text);
    if (caption == label.caption) {
        return;
    }
    label.caption = std::move(caption);
    surface_.Invalidate(label.box);
    if (!showingCalendar_ && label.window != nullptr) {
        SetWindowTextW(label.window, label.caption.c_str());
    }
}

void Form1::SetZodiacCaption(std::string_view text) {
    SetCaption(*Label14, text);
    accessibleNames_.SetZodiacCaption(text);
}

void Form1::SetWeekdayCaption(std::string_view text) {
    SetCaption(*Label1, text);
    accessibleNames_.SetWeekdayCaption(text);
}

void Form1::SetDayCellCaption(int index, std::string_view text) {
    SetCaption(Label13.at(static_cast<std::size_t>(index)), text);
    accessibleNames_.SetDayCellCaption(index, text);
}

void Form1::ShowMessage(std::string_view prompt, std::string_view title) {
    MessageBoxW(window_, Utf16(prompt).c_str(), Utf16(title).c_str(), MB_OK);
}
