#include "accessible_names.h"

#include <string>

#include "form1_layout.h"
#include "spoken_names.h"
#include "text.h"

namespace {

// The caption over the weekday's box, which names it.
constexpr std::string_view kWeekdayLabel = form1_layout::FindControl("Label5").caption;

std::string WeekdayValueName(std::string_view caption) {
    return caption.empty() ? std::string()
                           : std::string(kWeekdayLabel) + " " + std::string(caption);
}

}  // namespace

void AccessibleNames::LabelsMade(HWND window, HWND weekday, HWND sign,
                                 const std::array<HWND, kCells>& cells) {
    weekday_.window = weekday;
    sign_.window = sign;
    for (int index = 0; index < kCells; ++index) {
        cells_[static_cast<std::size_t>(index)].window = cells[static_cast<std::size_t>(index)];
    }
    answer_ = std::make_unique<LiveRegion>(window, annotations_);
    NameLabels();
}

void AccessibleNames::SetZodiacCaption(std::string_view text) {
    sign_.caption = text;
}

void AccessibleNames::SetWeekdayCaption(std::string_view text) {
    weekday_.caption = text;
}

void AccessibleNames::SetDayCellCaption(int index, std::string_view text) {
    cells_.at(static_cast<std::size_t>(index)).caption = text;
}

void AccessibleNames::PressEnded(std::string_view answer) {
    NameLabels();
    if (answer_ != nullptr && !answer.empty()) {
        answer_->Announce(Utf16(answer));
    }
}

void AccessibleNames::NameLabels() {
    Name(weekday_, Utf16(WeekdayValueName(weekday_.caption)));
    Name(sign_, Utf16(SpokenSignName(sign_.caption)));
    for (int index = 0; index < kCells; ++index) {
        Label& cell = cells_[static_cast<std::size_t>(index)];
        Name(cell, Utf16(SpokenDayName(index, cell.caption)));
    }
}

void AccessibleNames::Name(Label& label, const std::wstring& name) {
    if (label.window == nullptr || label.named == name) {
        return;
    }
    annotations_.SetName(label.window, name);
    label.named = name;
}
