#include "paging_input.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace {

constexpr int kNotch = 120;

}  // namespace

std::optional<PagingStep> PagingKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !control) {
        return std::nullopt;
    }
    const PagingStep::Kind step = control ? PagingStep::Kind::Years : PagingStep::Kind::Months;
    switch (event.key()) {
        case Qt::Key_PageUp:
            return PagingStep{step, -1};
        case Qt::Key_PageDown:
            return PagingStep{step, 1};
        case Qt::Key_Home:
            if (control) {
                return PagingStep{PagingStep::Kind::Today, 0};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

int WheelNotches::Add(const QWheelEvent& event) {
    // A touchpad that gives only pixels: a pixel counts as a unit of angle.
    const int delta = event.angleDelta().isNull() ? event.pixelDelta().y() : event.angleDelta().y();
    // Qt's delta is positive away from the user, up. In 64 bits, so that no delta overflows.
    const qint64 total = qint64{remainder_} - delta;
    remainder_ = static_cast<int>(total % kNotch);
    return static_cast<int>(total / kNotch);
}
