#include "start_messages.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "environment.h"

namespace {

std::string Describe(const char* variable) {
    return IsSet(variable) ? std::string(variable) + "=" + std::getenv(variable)
                           : std::string(variable) + " is not set";
}

// The variables as the user set them, before the program chose a platform of its own.
std::string namedDisplays;

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// Messages can come from the font configuration's thread as well as from Qt's start.
std::mutex heldMutex;
QList<HeldMessage> heldMessages;
bool released = false;
QtMessageHandler previousHandler = nullptr;

// What Qt 6.4's xcb and Wayland platforms say when they find no display to connect to.
bool SaysNoDisplay(const HeldMessage& message) {
    return message.text.startsWith(QLatin1String("could not connect to display")) ||
           message.text.startsWith(QLatin1String("Failed to create wl_display"));
}

void Print(const HeldMessage& message) {
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    const QByteArray line =
        (qFormatLogMessage(message.type, context, message.text) + QLatin1Char('\n')).toLocal8Bit();
    std::fputs(line.constData(), stderr);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::unique_lock lock(heldMutex);
    if (released) {
        lock.unlock();
        previousHandler(type, context, text);
        return;
    }
    heldMessages.append(
        {type, context.file, context.line, context.function, context.category, text});
    if (type != QtFatalMsg) {
        return;
    }
    // The one fatal error Qt raises while starting is that no platform could start. Where no
    // platform found its display, that is what the user needs to hear; otherwise (a misspelt
    // QT_QPA_PLATFORM, a broken plugin) what Qt said, without its abort.
    if (std::any_of(heldMessages.begin(), heldMessages.end(), SaysNoDisplay)) {
        ExitWithoutDisplay();
    }
    for (const HeldMessage& message : heldMessages) {
        Print(message);
    }
    std::_Exit(1);
}

// Runs inside the QApplication constructor, once the platform has opened a display.
void ReleaseMessages() {
    const std::lock_guard lock(heldMutex);
    for (const HeldMessage& message : heldMessages) {
        previousHandler(
            message.type,
            QMessageLogContext(message.file, message.line, message.function, message.category),
            message.text);
    }
    heldMessages.clear();
    released = true;
    qInstallMessageHandler(previousHandler);
}

}  // namespace

void HoldStartMessages() {
    namedDisplays = Describe("DISPLAY") + ", " + Describe("WAYLAND_DISPLAY");
    if (IsSet("QT_QPA_PLATFORM")) {
        namedDisplays += ", " + Describe("QT_QPA_PLATFORM");
    }
    previousHandler = qInstallMessageHandler(HoldMessage);
    qAddPreRoutine(ReleaseMessages);
}

void ExitWithoutDisplay() {
    const std::string line = "tokimekuri: cannot open a graphical display (" + namedDisplays +
                             "); start it from an X11 or Wayland desktop session\n";
    std::fputs(line.c_str(), stderr);
    // Qt is half set up; nothing is worth flushing or destroying.
    std::_Exit(1);
}
