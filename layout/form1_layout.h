#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "layout_units.h"

// The fixed layout of the main window Form1: every control with its place and size in twips,
// colours as 0x00BBGGRR, line and border widths in pixels. Form1 walks these tables; nothing
// else places a control.

namespace form1_layout {

enum class ControlKind { Label, SelfSizingLabel, TextBox, Button, Rectangle, Line };
enum class FontSetting { Window, Header, Cell, Sign };

// A font setting: its size, its weight (400 or 700), and whether it is the twelve-year sign's
// brush face rather than the Gothic face of every other text.
struct FontSpec {
    double points;
    int weight;
    bool sign;
};

// By FontSetting.
inline constexpr FontSpec kFonts[] = {
    {9, 400, false}, {20.25, 400, false}, {14.25, 700, false}, {72, 700, true}};

constexpr const FontSpec& FontOf(FontSetting setting) {
    return kFonts[static_cast<int>(setting)];
}
static_assert(std::size(kFonts) == static_cast<std::size_t>(FontSetting::Sign) + 1);

struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    int left;
    int top;
    int width;   // a line: how far it runs to the right
    int height;  // a line: 0, every line here is horizontal
    std::string_view caption;
    std::uint32_t colour;  // label text, rectangle border or line colour
    int penWidth;          // rectangle border or line width in pixels
    std::optional<std::uint32_t> fill;
    FontSetting font;
    std::string_view accessibleName;  // text boxes only: labels must keep exposing their text
};

inline constexpr std::string_view kTitle = "トキメクリ";
inline constexpr std::uint32_t kBackColor = 0x0000C000;
inline constexpr int kClientWidth = 5280;
inline constexpr int kClientHeight = 4770;

inline constexpr std::uint32_t kRed = 0x000000FF;
inline constexpr std::uint32_t kBlue = 0x00FF0000;
inline constexpr std::uint32_t kBlack = 0x00000000;
inline constexpr std::uint32_t kWhite = 0x00FFFFFF;
inline constexpr std::uint32_t kDarkGreen = 0x00008000;
inline constexpr std::uint32_t kLightGreen = 0x00C0FFC0;
inline constexpr std::uint32_t kLightGrey = 0x00E0E0E0;

constexpr ControlSpec Label(std::string_view name, int left, int top, int width, int height,
                            std::string_view caption, std::uint32_t colour = kSystemButtonText,
                            FontSetting font = FontSetting::Window) {
    return {name, ControlKind::Label, left, top, width, height, caption, colour, 0, {}, font, {}};
}

// A header label: it takes the size of its one character in the header font.
constexpr ControlSpec HeaderLabel(std::string_view name, int left, int top,
                                  std::string_view caption,
                                  std::uint32_t colour = kSystemButtonText) {
    return {name, ControlKind::SelfSizingLabel, left, top, 405, 405, caption, colour, 0,
            {},   FontSetting::Header,          {}};
}

constexpr ControlSpec TextBox(std::string_view name, int left, int top, int width, int height,
                              std::string_view accessibleName) {
    return {name, ControlKind::TextBox, left,          top, width, height, {}, 0, 0,
            {},   FontSetting::Window,  accessibleName};
}

constexpr ControlSpec Button(std::string_view name, int left, int top, int width, int height,
                             std::string_view caption) {
    return {name, ControlKind::Button, left,   top, width, height, caption, 0, 0,
            {},   FontSetting::Window, caption};
}

constexpr ControlSpec Rectangle(std::string_view name, int left, int top, int width, int height,
                                std::uint32_t border, int penWidth,
                                std::optional<std::uint32_t> fill = {}) {
    return {name, ControlKind::Rectangle, left, top, width, height, {}, border, penWidth,
            fill, FontSetting::Window,    {}};
}

constexpr ControlSpec Line(std::string_view name, int x1, int y1, int x2, int y2,
                           std::uint32_t colour, int penWidth) {
    return {name, ControlKind::Line,   x1, y1, x2 - x1, y2 - y1, {}, colour, penWidth,
            {},   FontSetting::Window, {}};
}

inline constexpr ControlSpec kControls[] = {
    // Entry row.
    Label("Label2", 360, 120, 375, 255, "西暦"),
    Label("Label3", 1800, 120, 255, 255, "月"),
    Label("Label4", 3240, 120, 255, 255, "日"),
    Label("Label5", 4560, 120, 375, 255, "曜日"),
    TextBox("Text1", 120, 360, 975, 375, "西暦"),
    TextBox("Text2", 1440, 360, 975, 375, "月"),
    TextBox("Text3", 2880, 360, 975, 375, "日"),
    Rectangle("Shape2", 4200, 360, 975, 375, kBlack, 1, kWhite),
    Label("Label1", 4440, 480, 735, 255, ""),
    // The Display button.
    Button("Command1", 2160, 4320, 975, 375, "表示"),
    // The panel and its lattice of bands.
    Rectangle("Shape1", 120, 840, 5055, 3375, kDarkGreen, 3, kWhite),
    Rectangle("Shape3", 840, 840, 735, 3375, kDarkGreen, 1),
    Rectangle("Shape5", 2280, 840, 735, 3375, kDarkGreen, 1),
    Rectangle("Shape8", 3720, 840, 735, 3375, kDarkGreen, 1),
    Rectangle("Shape4", 120, 1800, 5055, 495, kDarkGreen, 1),
    Rectangle("Shape6", 120, 2760, 5055, 495, kDarkGreen, 1),
    Rectangle("Shape7", 120, 3720, 5055, 495, kDarkGreen, 1),
    // Lines.
    Line("Line1", 120, 1320, 5160, 1320, kDarkGreen, 2),
    Line("Line2", 0, 0, 5280, 0, kSystemButtonShadow, 1),
    Line("Line3", 0, 10, 5280, 10, kLightGreen, 1),
    // Weekday header: the left edges are uneven on purpose.
    HeaderLabel("Label6", 300, 900, "日", kRed),
    HeaderLabel("Label7", 1020, 900, "月"),
    HeaderLabel("Label8", 1740, 900, "火"),
    HeaderLabel("Label9", 2480, 900, "水"),
    HeaderLabel("Label10", 3200, 900, "木"),
    HeaderLabel("Label11", 3920, 900, "金"),
    HeaderLabel("Label12", 4600, 900, "土", kBlue),
    // The twelve-year sign.
    Label("Label14", 1920, 2020, 1455, 1455, "", kLightGrey, FontSetting::Sign),
};

// Day cells: the control array Label13(0..36).
inline constexpr std::string_view kDayCellName = "Label13";

// Cell i lies in row i / 7 and column i % 7; Sunday's column is red, Saturday's blue.
constexpr ControlSpec DayCell(int index) {
    const int column = index % 7;
    const int row = index / 7;
    const std::uint32_t colour = column == 0 ? kRed : column == 6 ? kBlue : kSystemButtonText;
    return Label(kDayCellName, 360 + 720 * column, 1440 + 480 * row, 375, 375, "", colour,
                 FontSetting::Cell);
}

// The order in which labels, rectangles and lines are painted, each over the ones before.
// A step names one control, or the day cells first to last.
struct PaintStep {
    std::string_view control;
    int first = -1;
    int last = first;
};

// clang-format off
inline constexpr PaintStep kPaintOrder[] = {
    /*  1 */ {"Shape1"},
    /*  2 */ {"Label5"}, {"Label2"}, {"Label3"}, {"Label4"},
    /*  3 */ {"Shape2"}, {"Label1"},
    /*  4 */ {"Shape7"}, {"Shape3"}, {"Shape8"},
    /*  5 */ {"Line1"},
    /*  6 */ {"Label6"}, {"Label7"}, {"Label8"}, {"Label9"}, {"Label10"}, {"Label11"}, {"Label12"},
    /*  7 */ {kDayCellName, 0, 8}, {kDayCellName, 12, 15}, {kDayCellName, 19, 22},
             {kDayCellName, 26, 36},
    /*  8 */ {"Label14"},
    /*  9 */ {kDayCellName, 10}, {kDayCellName, 9}, {kDayCellName, 16}, {kDayCellName, 23},
             {kDayCellName, 24}, {kDayCellName, 25}, {kDayCellName, 18}, {kDayCellName, 11},
    /* 10 */ {"Shape5"},
    /* 11 */ {kDayCellName, 17},
    /* 12 */ {"Shape4"}, {"Shape6"},
    /* 13 */ {"Line2"}, {"Line3"},
};
// clang-format on

// The controls that take the focus, in tab order; they lie above everything painted.
inline constexpr std::string_view kTabOrder[] = {"Text1", "Text2", "Text3", "Command1"};

inline constexpr std::string_view kHelpMenuName = "mnuhelp";
inline constexpr std::string_view kHelpMenuCaption = "ヘルプ(&H)";
inline constexpr std::string_view kVersionItemName = "mnuver";
inline constexpr std::string_view kVersionItemCaption = "バージョン情報(&A)";

// The row of the named control; every name that the tables above use has one.
constexpr const ControlSpec& FindControl(std::string_view name) {
    for (const ControlSpec& control : kControls) {
        if (control.name == name) {
            return control;
        }
    }
    throw "no such control";  // the checks below make this unreachable
}

constexpr bool EveryNamedControlExists() {
    for (const PaintStep& step : kPaintOrder) {
        if (step.control != kDayCellName) {
            FindControl(step.control);
        }
    }
    for (std::string_view name : kTabOrder) {
        FindControl(name);
    }
    return true;
}
static_assert(EveryNamedControlExists());

constexpr bool EveryLineIsHorizontal() {
    for (const ControlSpec& control : kControls) {
        if (control.kind == ControlKind::Line && control.height != 0) {
            return false;
        }
    }
    return true;
}
static_assert(EveryLineIsHorizontal());

}  // namespace form1_layout
