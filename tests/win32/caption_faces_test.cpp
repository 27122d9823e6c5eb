#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calendar.h"
#include "dpi_scaling.h"
#include "form1.h"
#include "form1_layout.h"
#include "form2.h"
#include "form2_layout.h"
#include "layout_units.h"
#include "text.h"
#include "window_fonts.h"
#include "window_test_support.h"

// Every caption of both windows in the one Japanese Gothic face that this run's Wine prefix was
// given (TOKIMEKURI_TEST_FACE names it; empty: the prefix has none), read from what the windows
// paint: whole inside its box, off the grid lines, on the baseline ＭＳ Ｐゴシック gives
// it, and never in the brush face of the sign.
namespace {

std::wstring FaceUnderTest() {
    wchar_t face[LF_FACESIZE] = {};
    GetEnvironmentVariableW(L"TOKIMEKURI_TEST_FACE", face, LF_FACESIZE);
    return face;
}

// Which pixels of a picture hold something: a caption's ink.
class Ink {
  public:
    // Where two pictures differ: what a caption painted over the rest.
    static Ink Between(const Pixels& with, const Pixels& without) {
        Ink ink(with.Width(), with.Height());
        for (int y = 0; y < ink.height_; ++y) {
            for (int x = 0; x < ink.width_; ++x) {
                ink.on_[Index(ink, x, y)] = with.At(x, y) != without.At(x, y);
            }
        }
        return ink;
    }

    // `caption` in `font`, whole, its baseline from (x, y), over a white picture of `window`'s
    // client size.
    static Ink Drawn(HWND window, HFONT font, const std::wstring& caption, int x, int y) {
        const auto white = [](HDC dc) {
            SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
            const RECT all = {0, 0, 10000, 10000};
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        };
        const Pixels blank = Pixels::Painted(window, white);
        const Pixels drawn = Pixels::Painted(window, [&](HDC dc) {
            white(dc);
            const Selection selected(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(0, 0, 0));
            SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
            ExtTextOutW(dc, x, y, 0, nullptr, caption.c_str(), static_cast<UINT>(caption.size()),
                        nullptr);
        });
        return Between(drawn, blank);
    }

    int Count() const { return Within({0, 0, width_, height_}); }

    int Within(const RECT& box) const {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(box.top)); y < std::min(height_, int(box.bottom));
             ++y) {
            for (int x = std::max(0, static_cast<int>(box.left));
                 x < std::min(width_, int(box.right)); ++x) {
                count += on_[Index(*this, x, y)] ? 1 : 0;
            }
        }
        return count;
    }

    // The pixels that one has and the other has not.
    int Unlike(const Ink& other) const {
        int count = 0;
        for (std::size_t i = 0; i < on_.size(); ++i) {
            count += on_[i] != other.on_[i] ? 1 : 0;
        }
        return count;
    }

    // The leftmost column with ink, or -1.
    int Left() const {
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y) {
                if (on_[Index(*this, x, y)]) {
                    return x;
                }
            }
        }
        return -1;
    }

    // The highest row with ink, or -1.
    int Top() const {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (on_[Index(*this, x, y)]) {
                    return y;
                }
            }
        }
        return -1;
    }

    // The lowest row with ink, or -1.
    int Bottom() const {
        for (int y = height_ - 1; y >= 0; --y) {
            for (int x = 0; x < width_; ++x) {
                if (on_[Index(*this, x, y)]) {
                    return y;
                }
            }
        }
        return -1;
    }

  private:
    Ink(int width, int height)
        : width_(width), height_(height), on_(static_cast<std::size_t>(width * height)) {}
    static std::size_t Index(const Ink& ink, int x, int y) {
        return static_cast<std::size_t>(y * ink.width_ + x);
    }

    int width_;
    int height_;
    std::vector<bool> on_;
};

// A font like `font` in another face.
Font InFace(HFONT font, const LayoutFace& face) {
    LOGFONTW like{};
    GetObjectW(font, sizeof(like), &like);
    const std::wstring name = face.name.substr(0, LF_FACESIZE - 1);
    name.copy(like.lfFaceName, LF_FACESIZE - 1);
    like.lfFaceName[name.size()] = L'\0';
    like.lfCharSet = face.charset;
    return Font(CreateFontIndirectW(&like));
}

// How far from the baseline of ＭＳ Ｐゴシック a caption is looked for.
constexpr int kReach = 8;

// The DPIs the windows are drawn at: 100 %, 125 %, 150 % and 200 %.
constexpr int kDpis[] = {96, 120, 144, 192};

// Where ＭＳ Ｐゴシック puts the baseline below a line's top (220 of its 256 units to the em,
// to the nearest pixel), for every em the windows' texts have at those DPIs.
int MsPGothicBaseline(int em) {
    const struct {
        int em;
        int baseline;
    } kEms[] = {{12, 10}, {15, 13}, {16, 14}, {18, 15}, {19, 16}, {20, 17}, {24, 21},
                {27, 23}, {29, 25}, {32, 28}, {34, 29}, {38, 33}, {41, 35}, {54, 46}};
    for (const auto& row : kEms) {
        if (row.em == em) {
            return row.baseline;
        }
    }
    ADD_FAILURE() << "no baseline for an em of " << em;
    return 0;
}

// Moves a window to a monitor of another DPI, as Windows tells it.
void ChangeDpi(HWND window, int dpi) {
    RECT frame;
    GetWindowRect(window, &frame);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
}

// Where a caption stands in its box: its baseline below the box's top, whether its ink
// reaches the box's top or bottom row, and its ink's leftmost column.
struct Placed {
    int em = 0;
    int baseline = 0;
    bool atTop = false;
    bool atBottom = false;
    int inkLeft = 0;
};

// A caption as one of the windows shows it: `shown` is its ink in the window's picture, `box`
// the place it must keep to, `lines` what it must stay off, `pen` where its text starts (the
// box's left if not given).
void ExpectWholeOnItsBaseline(HWND window, HWND label, const RECT& box, const Ink& shown,
                              const std::vector<RECT>& lines, Placed* placed,
                              std::optional<int> pen = std::nullopt) {
    const int x = pen.value_or(box.left);
    const std::wstring caption = WindowText(label);
    SCOPED_TRACE(Utf8(caption));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    ASSERT_NE(GetObjectW(font, sizeof(logFont), &logFont), 0);
    ASSERT_EQ(std::wstring(logFont.lfFaceName), GothicFace().name);
    const int expected = box.top + MsPGothicBaseline(-logFont.lfHeight);

    // The window shows the whole caption in that face on one baseline: that of ＭＳ Ｐゴシック,
    // or near it where the face's glyphs reach further than those of ＭＳ Ｐゴシック. Smoothed
    // edges over another ground may differ by a few pixels, a shifted line by many.
    ASSERT_GT(shown.Count(), 0) << "not shown";
    int baseline = expected;
    Ink whole = Ink::Drawn(window, font, caption, x, baseline);
    const auto slack = [&] { return std::max(2, whole.Count() / 20); };
    const auto matches = [&] { return shown.Unlike(whole) <= slack(); };
    for (int step = 1; !matches() && step <= 2 * kReach; ++step) {
        baseline = expected + (step % 2 == 1 ? -(step + 1) / 2 : step / 2);
        whole = Ink::Drawn(window, font, caption, x, baseline);
    }
    ASSERT_TRUE(matches()) << "not the whole caption in its font on any baseline near " << expected;
    *placed = {-logFont.lfHeight, baseline - box.top, whole.Top() == box.top,
               whole.Bottom() == box.bottom - 1, whole.Left()};
    EXPECT_EQ(whole.Count(), whole.Within(box)) << "cut by its box";
    for (const RECT& line : lines) {
        EXPECT_EQ(whole.Within(line), 0) << "on a line at " << line.top;
    }
    // Digits stand on the baseline in every face; round ones reach a little below, and from an
    // em of 24 pixels up their smoothed edge shades a second row.
    if (caption.find_first_not_of(L"0123456789") == std::wstring::npos) {
        EXPECT_NEAR(shown.Bottom(), baseline - 1, -logFont.lfHeight >= 24 ? 2 : 1);
    }
    // And not the brush face's glyphs.
    const Font brush = InFace(font, SignFace());
    const Ink inBrush = Ink::Drawn(window, brush.Get(), caption, x, baseline);
    EXPECT_GT(shown.Unlike(inBrush), 2 * slack()) << "drawn in the brush face";
}

// The captions of one font stand on one baseline: where ＭＳ Ｐゴシック puts it, or moved
// only as far as the face's ink needs to stay inside the boxes, so that one of them then
// touches a box's edge.
void ExpectOneBaseline(const std::vector<Placed>& captions) {
    ASSERT_FALSE(captions.empty());
    const Placed& first = captions.front();
    const int gothic = MsPGothicBaseline(first.em);
    bool atTop = false;
    bool atBottom = false;
    for (const Placed& caption : captions) {
        EXPECT_EQ(caption.baseline, first.baseline) << "em " << caption.em;
        atTop = atTop || caption.atTop;
        atBottom = atBottom || caption.atBottom;
    }
    if (first.baseline < gothic) {
        EXPECT_TRUE(atBottom) << "em " << first.em << ": raised to " << first.baseline << " from "
                              << gothic << " with room below";
    } else if (first.baseline > gothic) {
        EXPECT_TRUE(atTop) << "em " << first.em << ": lowered to " << first.baseline << " from "
                           << gothic << " with room above";
    }
}

void ExpectTheFaceUnderTest() {
    const std::wstring face = FaceUnderTest();
    if (face.empty()) {
        EXPECT_EQ(GothicFace(), MessageFace());
    } else {
        EXPECT_EQ(GothicFace(), (LayoutFace{face, SHIFTJIS_CHARSET}));
    }
    EXPECT_TRUE(ShippedBrushFaceLoaded());
    EXPECT_NE(GothicFace().name, SignFace().name);
}

class CaptionFacesTest : public testing::Test {
  protected:
    void TearDown() override {
        Pump();
        DropQuitMessage();
    }
};

// The grid's lines and the outlines of its rectangles and of the weekday's box, in pixels.
std::vector<RECT> MainWindowLines(int dpi) {
    using namespace form1_layout;
    std::vector<RECT> lines;
    for (const ControlSpec& spec : kControls) {
        const RECT box = TwipsRect(spec.left, spec.top, spec.width, spec.height, dpi);
        const int pen = ScaledPen(spec.penWidth, dpi);
        if (spec.kind == ControlKind::Line && spec.colour == kDarkGreen) {
            lines.push_back({box.left, box.top, box.right, box.top + pen});
        } else if (spec.kind == ControlKind::Rectangle) {
            for (const Band& band :
                 OutlineBands(box.left, box.top, box.right - box.left, box.bottom - box.top, pen)) {
                lines.push_back(
                    {band.left, band.top, band.left + band.width, band.top + band.height});
            }
        }
    }
    return lines;
}

TEST_F(CaptionFacesTest, MainWindow) {
    ExpectTheFaceUnderTest();
    for (const int dpi : kDpis) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        // The closed window's quit message goes before the next window's messages are handled.
        const struct DropQuit {
            ~DropQuit() { DropQuitMessage(); }
        } dropQuit;
        // A month whose cells hold one- and two-digit days across all six rows.
        Form1 form(GetModuleHandleW(nullptr), [] { return LocalDate{2000, 4, 30}; });
        HWND window = form.Window();
        if (dpi != 96) {
            ChangeDpi(window, dpi);
        }
        form.Form_Load();
        form.Show(SW_SHOW);
        Pump(window);
        const std::vector<RECT> lines = MainWindowLines(dpi);

        std::vector<HWND> labels;
        for (const form1_layout::ControlSpec& spec : form1_layout::kControls) {
            if ((spec.kind == form1_layout::ControlKind::Label ||
                 spec.kind == form1_layout::ControlKind::SelfSizingLabel) &&
                spec.font != form1_layout::FontSetting::Sign) {
                labels.push_back(form.Control(spec.name));
            }
            // A header label sizes itself to its character, and stays clear of Line1 below.
            if (spec.kind == form1_layout::ControlKind::SelfSizingLabel) {
                const form1_layout::ControlSpec& line1 = form1_layout::FindControl("Line1");
                EXPECT_LE(ChildRect(form.Control(spec.name)).bottom, TwipsToPixels(line1.top, dpi))
                    << spec.name;
            }
        }
        for (int index = 0; index < CalendarView::kDayCellCount; ++index) {
            labels.push_back(form.DayCell(index));
        }
        std::map<int, std::vector<Placed>> byEm;
        const auto expectPlaced = [&](HWND label, const Pixels& with) {
            const std::wstring caption = WindowText(label);
            SetWindowTextW(label, L"");
            const Pixels without = Pixels::OfClient(window);
            SetWindowTextW(label, caption.c_str());
            Placed placed;
            ExpectWholeOnItsBaseline(window, label, ChildRect(label), Ink::Between(with, without),
                                     lines, &placed);
            byEm[placed.em].push_back(placed);
        };
        const Pixels with = Pixels::OfClient(window);
        int captions = 0;
        for (HWND label : labels) {
            if (!WindowText(label).empty()) {
                ++captions;
                expectPlaced(label, with);
            }
        }
        // Every weekday name too: a face's tallest glyph may be in any of them.
        for (int weekday = 0; weekday < 7; ++weekday) {
            form.SetWeekdayCaption(WeekdayName(weekday));
            Pump(window);
            expectPlaced(form.Control("Label1"), Pixels::OfClient(window));
        }
        for (const auto& [em, placed] : byEm) {
            ExpectOneBaseline(placed);
        }
        // The entry row's four, the weekday, the header's seven, and the thirty days of April.
        EXPECT_EQ(captions, 4 + 1 + 7 + 30);
        // The Display button draws its own caption, over the background the window paints into
        // the button's device context: whole inside the button, clear of its top edge (at the
        // prefix's own DPI, at which the button's edges are drawn).
        if (dpi != 96) {
            continue;
        }
        const Pixels screen = Pixels::OnScreen(window);
        const RECT button = ChildRect(form.Control("Command1"));
        const RECT topRows = {button.left + 2, button.top + 1, button.right - 2, button.top + 4};
        const RECT inside = {button.left + 2, button.top + 4, button.right - 2, button.bottom - 2};
        EXPECT_EQ(screen.Count(topRows, IsInk), 0);
        EXPECT_GT(screen.Count(inside, IsInk), 3);
    }
}

TEST_F(CaptionFacesTest, AboutWindow) {
    ExpectTheFaceUnderTest();
    Form1 form(GetModuleHandleW(nullptr), [] { return LocalDate{2000, 4, 30}; });
    form.Show(SW_SHOW);
    Pump(form.Window());
    std::vector<int> dpisSeen;
    std::vector<std::function<void(HWND)>> steps;
    for (const int dpi : kDpis) {
        steps.push_back([dpi](HWND about) { ChangeDpi(about, dpi); });
        steps.push_back([dpi, &dpisSeen](HWND about) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi");
            dpisSeen.push_back(dpi);
            RECT client;
            GetClientRect(about, &client);
            const Pixels with = Pixels::OnScreen(about);
            HWND label = GetWindow(about, GW_CHILD);
            for (const auto* spec :
                 {&form2_layout::kLabel1, &form2_layout::kLabel2, &form2_layout::kLabel3}) {
                const std::wstring caption = WindowText(label);
                EXPECT_EQ(Utf8(caption), spec->caption);
                // Sized to its text from its layout place, inside the window: its text starts
                // there, and the label reaches further left only where a glyph's ink does.
                const RECT box = ChildRect(label);
                const RECT layout = TwipsRect(spec->left, spec->top, 0, spec->height, dpi);
                EXPECT_EQ(box.top, layout.top);
                EXPECT_GE(box.bottom, layout.bottom);
                EXPECT_LE(box.right, client.right);
                SetWindowTextW(label, L"");
                const Pixels without = Pixels::OnScreen(about);
                SetWindowTextW(label, caption.c_str());
                Placed placed;
                ExpectWholeOnItsBaseline(about, label, box, Ink::Between(with, without), {},
                                         &placed, layout.left);
                EXPECT_EQ(box.left, std::min<int>(layout.left, placed.inkLeft));
                ExpectOneBaseline({placed});
                label = GetWindow(label, GW_HWNDNEXT);
            }
        });
    }
    steps.push_back([](HWND about) { PostMessageW(about, WM_CLOSE, 0, 0); });
    const ModalScript script(form.Window(), std::move(steps));
    Form2::ShowModal(form.Window());
    EXPECT_EQ(dpisSeen, std::vector<int>(std::begin(kDpis), std::end(kDpis)));
    EXPECT_FALSE(script.LeftOpen());
}

}  // namespace
