#pragma once

#include <cstdint>
#include <string_view>

#include "layout_units.h"

// The fixed layout of the about window Form2, in twips; every text is bold.

namespace form2_layout {

enum class ControlKind { Picture, Label, Button };

// One control. A label's width follows its text; its height never falls below the one given.
struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    int left;
    int top;
    int width;  // 0 for a label: it sizes itself to its text
    int height;
    std::string_view caption;
    double points;  // font size; 0 for the picture
};

inline constexpr std::string_view kTitle = "バージョン情報";
inline constexpr std::uint32_t kBackColor = 0x0000C000;
inline constexpr int kClientWidth = 3450;
inline constexpr int kClientHeight = 1905;
inline constexpr int kWeight = 700;

// The version line: full-width "Ｖｅｒ", two ordinary spaces, then the program's version in
// ASCII, which the build gives as TOKIMEKURI_VERSION and which is written nowhere else.
inline constexpr std::string_view kVersionCaption = "Ｖｅｒ  " TOKIMEKURI_VERSION;

inline constexpr ControlSpec kImage1 = {"Image1", ControlKind::Picture, 120, 120, 825, 780, {}, 0};
inline constexpr ControlSpec kLabel1 = {"Label1", ControlKind::Label, 1080, 240, 0,
                                        285,      "トキメクリ",       14.25};
inline constexpr ControlSpec kLabel2 = {"Label2", ControlKind::Label, 2040, 600, 0,
                                        285,      kVersionCaption,    14.25};
inline constexpr ControlSpec kLabel3 = {"Label3", ControlKind::Label,         240, 1080, 0,
                                        240,      "(C) トキメクリ開発チーム", 12};
inline constexpr ControlSpec kCommand1 = {
    "Command1", ControlKind::Button, 1080, 1440, 1335, 375, "ＯＫ", 9};

// In creation order; the button is the only control that takes the focus.
inline constexpr const ControlSpec* kControls[] = {&kImage1, &kLabel1, &kLabel2, &kLabel3,
                                                   &kCommand1};

}  // namespace form2_layout
