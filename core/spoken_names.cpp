#include "spoken_names.h"

#include "calendar.h"

std::string SpokenDayName(int cell, std::string_view caption) {
    if (caption.empty()) {
        return {};
    }
    // Cells 0 to 6 are the Sunday-to-Saturday first row.
    return std::string(caption) + "日 " + std::string(WeekdayName(cell % 7));
}

std::string SpokenSignName(std::string_view caption) {
    return caption.empty() ? std::string() : std::string(caption) + "年";
}

std::string SpokenAnswer(const DisplayOutcome& outcome) {
    switch (outcome.drawn) {
        case DisplayOutcome::Drawn::Nothing:
            break;
        case DisplayOutcome::Drawn::Sign:
            return SpokenSignName(outcome.sign);
        case DisplayOutcome::Drawn::Whole:
            return std::to_string(outcome.date.year) + "年" + std::to_string(outcome.date.month) +
                   "月" + std::to_string(outcome.date.day) + "日 " + outcome.weekday + "、" +
                   SpokenSignName(outcome.sign);
    }
    return {};
}
