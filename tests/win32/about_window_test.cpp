/*
 * Tests the about window (Form2) as it opens modally over a main window (Form1) made with a fixed
 * date. Each test gives a ModalScript an ordered list of steps that act on the about window while
 * Form2::ShowModal runs its loop; the last step posts WM_CLOSE, and afterwards the test checks how
 * many steps ran and that the window did not stay open. The fixture shows the main window before
 * each test. After each test it destroys that window, pumps what is left and drops the quit
 * message. ExpectLayout checks captions, boxes, fonts, focus and the icon's painted pixels against
 * twip places converted at a given DPI.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dpi_scaling.h"
#include "form1.h"
#include "form2.h"
#include "layout_units.h"
#include "text.h"
#include "window_fonts.h"
#include "window_test_support.h"

// The about window, opened over the main window as the version item opens it, and driven from
// inside its modal loop.
namespace {

class AboutWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        // The date provider returns one fixed date, so what the main window shows does not depend
        // on the clock.
        form_ = std::make_unique<Form1>(GetModuleHandleW(nullptr), [] {
            return LocalDate{1998, 12, 22};
        });
        form_->Show(SW_SHOW);
        Pump(form_->Window());
    }

    void TearDown() override {
        // Destroying the main window leaves a quit message; the pump and DropQuitMessage clear it
        // so the next test's modal loop does not see it.
        form_.reset();
        Pump();
        DropQuitMessage();
    }

    HWND Owner() const { return form_->Window(); }

    std::unique_ptr<Form1> form_;
};

// The controls in the order they were made: Label1, Label2, Label3, Command1.
std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    // GW_HWNDNEXT returns nullptr after the last sibling; a window without children gives an empty
    // vector.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// Pixels at the layout's twips; a label's width (-1) follows its text, and its height never
// falls below the layout's. Label3's text is ours to choose, so only its place and font count.
void ExpectLayout(HWND about, int dpi) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    EXPECT_EQ(WindowText(about), L"バージョン情報");
    const LONG_PTR style = GetWindowLongPtrW(about, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    // Only a caption: no system menu, sizing border or minimise and maximise boxes.
    EXPECT_FALSE(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    RECT client;
    GetClientRect(about, &client);
    // At 96 dpi (15 twips a pixel) the client area is 230 x 127 pixels.
    EXPECT_EQ(client.right, TwipsToPixels(3450, dpi));
    EXPECT_EQ(client.bottom, TwipsToPixels(1905, dpi));

    // The RECT fields hold left, top, width and height, as TwipsRect takes them; a width of -1
    // marks a label sized to its text.
    const struct {
        const wchar_t* windowClass;
        RECT twips;
        double points;
        const wchar_t* caption;  // nullptr: ours to choose
    } kControls[] = {
        {L"Static", {1080, 240, -1, 285}, 14.25, L"トキメクリ"},
        {L"Static", {2040, 600, -1, 285}, 14.25, L"Ｖｅｒ  1.00"},
        {L"Static", {240, 1080, -1, 240}, 12, nullptr},
        {L"Button", {1080, 1440, 1335, 375}, 9, L"ＯＫ"},
    };
    const std::vector<HWND> children = Children(about);
    // ASSERT returns here on a count mismatch, so indexing kControls below stays in range.
    ASSERT_EQ(children.size(), std::size(kControls));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto& expected = kControls[i];
        HWND control = children[i];
        SCOPED_TRACE(Utf8(WindowText(control)));
        EXPECT_EQ(ClassName(control), expected.windowClass);
        if (expected.caption != nullptr) {
            EXPECT_EQ(WindowText(control), expected.caption);
        }
        const RECT box = ChildRect(control);
        const RECT layout = TwipsRect(expected.twips.left, expected.twips.top, expected.twips.right,
                                      expected.twips.bottom, dpi);
        EXPECT_EQ(box.left, layout.left);
        EXPECT_EQ(box.top, layout.top);
        // Any label may grow taller than its layout height, never shorter.
        EXPECT_GE(box.bottom, layout.bottom);
        // Fixed-width controls must match the layout exactly on the right and bottom as well.
        if (expected.twips.right > 0) {
            EXPECT_EQ(box.right, layout.right);
            EXPECT_EQ(box.bottom, layout.bottom);
        } else {
            // Text-sized labels must be wider than 40 pixels at 96 dpi, which is 60 at 144 dpi.
            EXPECT_GT(box.right - box.left, MulDiv(40, dpi, 96));
            // Every text fits the window.
            EXPECT_LE(box.right, client.right);
        }
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font),
                   &font);
        // A negative lfHeight is the character height in pixels: 9 points at 96 dpi is -12.
        EXPECT_EQ(font.lfHeight, -PointsToPixels(expected.points, dpi));
        // 700 is the bold weight.
        EXPECT_EQ(font.lfWeight, 700);
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(std::wstring(font.lfFaceName), GothicFace().name);
    }
    // The only control that takes the focus, and it has it; not the default button.
    HWND ok = children.back();
    // A plain push button, not BS_DEFPUSHBUTTON.
    EXPECT_EQ(GetWindowLongPtrW(ok, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_TRUE(GetWindowLongPtrW(ok, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(GetFocus(), ok);
    // The bound i + 1 leaves out the last child, the OK button, which is checked above.
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        EXPECT_FALSE(GetWindowLongPtrW(children[i], GWL_STYLE) & WS_TABSTOP);
    }

    // Image1: the icon inside a one-pixel black border, stretched to fill it.
    const Pixels pixels = Pixels::OfClient(about);
    const RECT image = TwipsRect(120, 120, 825, 780, dpi);
    const int pen = ScaledPen(1, dpi);
    // The border's pen is taken off both sides, leaving the space the icon is stretched over.
    const int width = image.right - image.left - 2 * pen;
    const int height = image.bottom - image.top - 2 * pen;
    // The icon is 32 pixels across, so (2i + 1) / 64 of the inner span is the centre of column i:
    // at 96 dpi, with 53 inner pixels, icon column 10 samples 21 * 53 / 64 = 17 pixels in.
    const auto at = [&](int iconX, int iconY) {
        // The middle of where icon pixel (iconX, iconY) lands.
        return pixels.At(image.left + pen + (2 * iconX + 1) * width / 64,
                         image.top + pen + (2 * iconY + 1) * height / 64);
    };
    EXPECT_EQ(pixels.At(image.left, image.top), RGB(0, 0, 0));
    EXPECT_EQ(pixels.At(image.right - 1, image.bottom - 1), RGB(0, 0, 0));
    EXPECT_EQ(at(0, 0), RGB(0, 0xC0, 0));          // transparent: the green ground
    EXPECT_EQ(at(10, 3), RGB(0xFF, 0, 0));         // the red binding strip
    EXPECT_EQ(at(26, 3), RGB(0x80, 0, 0));         // its darker right end
    EXPECT_EQ(at(20, 8), RGB(0xFF, 0xFF, 0xFF));   // the page
    EXPECT_EQ(at(27, 12), RGB(0xC0, 0xC0, 0xC0));  // the shade on its right
    // Two pixels right of the frame, the window's own green ground shows.
    EXPECT_EQ(pixels.At(image.right + 2, image.top), RGB(0, 0xC0, 0));
}

TEST_F(AboutWindowTest, LaysOutEachControlAtEveryDpiAndHasTheFocusOnOk) {
    // The steps run in turn: check at 96 dpi, report a move to 144 dpi with the current frame as
    // the suggested rectangle, check again, close.
    const ModalScript script(Owner(), {
                                          [](HWND about) { ExpectLayout(about, 96); },
                                          [](HWND about) {
                                              RECT frame;
                                              GetWindowRect(about, &frame);
                                              SendMessageW(about, WM_DPICHANGED,
                                                           MAKEWPARAM(144, 144),
                                                           reinterpret_cast<LPARAM>(&frame));
                                          },
                                          [](HWND about) { ExpectLayout(about, 144); },
                                          [](HWND about) { PostMessageW(about, WM_CLOSE, 0, 0); },
                                      });
    Form2::ShowModal(Owner());
    // All four steps ran, so the window stayed open until the closing step.
    EXPECT_EQ(script.StepsRun(), 4u);
    EXPECT_FALSE(script.LeftOpen());
}

// Enter and Space press the focused OK button, and a close by the platform (Alt+F4) acts as
// OK; Esc does nothing.
TEST_F(AboutWindowTest, OkClosesItFromTheKeyboardAndEscDoesNothing) {
    const struct {
        const char* name;
        UINT key;
        bool alt;
        bool closes;
    } kKeys[] = {
        {"enter", VK_RETURN, false, true},
        {"space", VK_SPACE, false, true},
        {"alt+f4", VK_F4, true, true},
        {"escape", VK_ESCAPE, false, false},
    };
    for (const auto& key : kKeys) {
        SCOPED_TRACE(key.name);
        bool ownerEnabled = true;
        const ModalScript script(Owner(),
                                 {[&](HWND about) {
                                      // Read while the about window is up: the owner must be
                                      // disabled during the modal loop.
                                      ownerEnabled = IsWindowEnabled(Owner());
                                      // Bit 29 is the Alt context flag; the low bits carry a
                                      // repeat count of 1, and 3 << 30 marks the key-up as
                                      // previously down and now released.
                                      const LPARAM alt = key.alt ? (1 << 29) : 0;
                                      // Alt+F4 goes to the about window itself; the other keys go
                                      // to the focused control, the OK button.
                                      HWND target = key.alt ? about : GetFocus();
                                      PostMessageW(target, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN,
                                                   key.key, 1 | alt);
                                      PostMessageW(target, key.alt ? WM_SYSKEYUP : WM_KEYUP,
                                                   key.key, 1 | alt | (3 << 30));
                                  },
                                  [](HWND about) { PostMessageW(about, WM_CLOSE, 0, 0); }});
        Form2::ShowModal(Owner());
        EXPECT_FALSE(ownerEnabled);
        // A closing key ends the loop after the first step; Esc leaves the window open, so the
        // second step's WM_CLOSE must run.
        EXPECT_EQ(script.StepsRun(), key.closes ? 1u : 2u);
        EXPECT_FALSE(script.LeftOpen());
        EXPECT_TRUE(IsWindowEnabled(Owner()));
        // No window of the about window's class survives the closing.
        EXPECT_EQ(FindWindowW(L"TokimekuriForm2", nullptr), nullptr);
    }
}

// Each opening is a new window, centred on the work area again though the last one was moved.
TEST_F(AboutWindowTest, OpensCentredAgainAfterItWasMoved) {
    RECT first{};
    RECT second{};
    {
        const ModalScript script(Owner(), {[&](HWND about) {
                                     GetWindowRect(about, &first);
                                     // Moves it 50 pixels right and 40 down without resizing,
                                     // before closing.
                                     SetWindowPos(about, nullptr, first.left + 50, first.top + 40,
                                                  0, 0, SWP_NOSIZE | SWP_NOZORDER);
                                     PostMessageW(about, WM_CLOSE, 0, 0);
                                 }});
        Form2::ShowModal(Owner());
        ASSERT_EQ(script.StepsRun(), 1u);
    }
    {
        const ModalScript script(Owner(), {[&](HWND about) {
                                     GetWindowRect(about, &second);
                                     PostMessageW(about, WM_CLOSE, 0, 0);
                                 }});
        Form2::ShowModal(Owner());
        ASSERT_EQ(script.StepsRun(), 1u);
    }
    // The second opening ignores the move and takes the same rectangle as the first.
    EXPECT_TRUE(EqualRect(&first, &second));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(Owner(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // Centred to within one pixel: the left and right margins to the work area differ by at most
    // 1, as do top and bottom.
    EXPECT_LE(std::abs((first.left - work.left) - (work.right - first.right)), 1);
    EXPECT_LE(std::abs((first.top - work.top) - (work.bottom - first.bottom)), 1);
}

}  // namespace
