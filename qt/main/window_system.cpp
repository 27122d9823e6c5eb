#include "window_system.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

std::string Describe(const char* variable) {
    return IsSet(variable) ? std::string(variable) + "=" + std::getenv(variable)
                           : std::string(variable) + " is not set";
}

// Whether the user chose Qt's platform; otherwise the choice below is the program's own.
bool platformChosenByUser = false;

[[noreturn]] void ExitWithoutDisplay() {
    std::string line = "tokimekuri: cannot open a graphical display (" + Describe("DISPLAY") +
                       ", " + Describe("WAYLAND_DISPLAY");
    if (platformChosenByUser) {
        line += ", " + Describe("QT_QPA_PLATFORM");
    }
    line += "); start it from an X11 or Wayland desktop session\n";
    std::fputs(line.c_str(), stderr);
    // Qt is half set up; nothing is worth flushing or destroying.
    std::_Exit(1);
}

// Messages that Qt logs while it looks for a display wait here: they are noise when none opens,
// and are passed on unchanged when one does.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QList<HeldMessage>& HeldMessages() {
    static QList<HeldMessage> held;
    return held;
}

QtMessageHandler previousHandler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The one fatal error Qt raises while starting is that no platform plugin could open.
    if (type == QtFatalMsg) {
        ExitWithoutDisplay();
    }
    HeldMessages().append(
        {type, context.file, context.line, context.function, context.category, text});
}

// Qt 6.4's Wayland plugin keeps a window within its minimum and maximum size even when the
// compositor maximises it, and a compositor that demands the maximised size then ends the
// connection. So on Wayland a fixed-size window has no maximum of its own: it answers a
// maximise or full screen at the size asked for, gives the state back as soon as that frame is
// out, and returns to its size. In the normal state it stays at its size.
class FixedSizeOnWayland : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::WindowStateChange && type != QEvent::Resize) ||
            !watched->isWindowType()) {
            return false;
        }
        auto* window = static_cast<QWindow*>(watched);
        if (type == QEvent::Show) {
            Adopt(window);
            return false;
        }
        const QVariant fixed = window->property(kFixedSize);
        if (!fixed.isValid()) {
            return false;
        }
        if (type == QEvent::WindowStateChange && event->spontaneous()) {
            Answer(window);
        } else if (type == QEvent::Resize && !window->property(kLeaving).toBool() &&
                   !(window->windowStates() & kLarge) && window->size() != fixed.toSize()) {
            window->resize(fixed.toSize());
        }
        return false;
    }

  private:
    static constexpr const char* kFixedSize = "tokimekuriFixedSize";
    static constexpr const char* kLeaving = "tokimekuriLeavingLargeState";
    static constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

    // Called as the window is about to be mapped, after a message box has fixed its size.
    static void Adopt(QWindow* window) {
        if (!window->isTopLevel() || window->minimumSize() != window->maximumSize() ||
            window->property(kFixedSize).isValid()) {
            return;
        }
        window->setProperty(kFixedSize, window->minimumSize());
        window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    static void Answer(QWindow* window) {
        if (window->windowStates() & kLarge) {
            window->setProperty(kLeaving, true);
            // A compositor takes the state back only once a frame of that state is committed;
            // this runs after the frame that the state change itself paints.
            QMetaObject::invokeMethod(
                window, [window] { window->setWindowStates(window->windowStates() & ~kLarge); },
                Qt::QueuedConnection);
            return;
        }
        window->setProperty(kLeaving, false);
        const QSize fixed = window->property(kFixedSize).toSize();
        if (window->size() != fixed) {
            window->resize(fixed);
        }
    }
};

void FinishStart() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : HeldMessages()) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.text);
    }
    HeldMessages().clear();

    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        qApp->installEventFilter(new FixedSizeOnWayland(qApp));
    }
}

}  // namespace

void PrepareWindowSystem() {
    platformChosenByUser = IsSet("QT_QPA_PLATFORM");
    if (!platformChosenByUser) {
        if (IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET")) {
            qputenv("QT_QPA_PLATFORM", "wayland;xcb");
        } else if (IsSet("DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else {
            ExitWithoutDisplay();
        }
    }
    previousHandler = qInstallMessageHandler(HoldMessage);
    // Runs inside the QApplication constructor, once the platform plugin has opened a display.
    qAddPreRoutine(FinishStart);
}
