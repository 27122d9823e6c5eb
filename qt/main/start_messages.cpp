#include "start_messages.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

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

#if defined(Q_OS_UNIX)

bool Connects(const sockaddr* address, socklen_t length) {
    const int fd = socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool connected = connect(fd, address, length) == 0;
    close(fd);
    return connected;
}

bool UnixSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return false;
    }
    path.copy(address.sun_path + offset, path.size());
    return Connects(reinterpret_cast<const sockaddr*>(&address),
                    static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                           (abstract ? 0 : 1)));
}

bool WaylandDisplayAnswers() {
    if (IsSet("WAYLAND_SOCKET")) {
        return fcntl(std::atoi(std::getenv("WAYLAND_SOCKET")), F_GETFD) != -1;
    }
    if (!IsSet("WAYLAND_DISPLAY")) {
        return false;
    }
    std::string path = std::getenv("WAYLAND_DISPLAY");
    if (path.front() != '/') {
        if (!IsSet("XDG_RUNTIME_DIR")) {
            return false;
        }
        path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + path;
    }
    return UnixSocketAnswers(path, false);
}

// DISPLAY is [host]:number[.screen]: a local socket without a host (or with "unix"), TCP port
// 6000 + number otherwise.
bool X11DisplayAnswers() {
    if (!IsSet("DISPLAY")) {
        return false;
    }
    const std::string display = std::getenv("DISPLAY");
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string host = display.substr(0, colon);
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        return UnixSocketAnswers(path, false) || UnixSocketAnswers(path, true);
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const std::string port = std::to_string(6000 + std::atoi(number.c_str()));
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &addresses) != 0) {
        return false;
    }
    bool answers = false;
    for (const addrinfo* address = addresses; address != nullptr && !answers;
         address = address->ai_next) {
        answers = Connects(address->ai_addr, address->ai_addrlen);
    }
    freeaddrinfo(addresses);
    return answers;
}

bool NamedDisplayAnswers() {
    return WaylandDisplayAnswers() || X11DisplayAnswers();
}

#else

bool NamedDisplayAnswers() {
    return true;
}

#endif

void Print(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QByteArray line =
        (qFormatLogMessage(type, context, text) + QLatin1Char('\n')).toLocal8Bit();
    std::fputs(line.constData(), stderr);
}

// A display answers, so the fault is Qt's platform: say what Qt said, without its abort.
[[noreturn]] void ExitWithQtMessages(const QMessageLogContext& context, const QString& text) {
    {
        const std::lock_guard lock(heldMutex);
        for (const HeldMessage& message : heldMessages) {
            Print(
                message.type,
                QMessageLogContext(message.file, message.line, message.function, message.category),
                message.text);
        }
    }
    Print(QtFatalMsg, context, text);
    std::_Exit(1);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The one fatal error Qt raises while starting is that no platform could start.
    if (type == QtFatalMsg) {
        if (!NamedDisplayAnswers()) {
            ExitWithoutDisplay();
        }
        ExitWithQtMessages(context, text);
    }
    std::unique_lock lock(heldMutex);
    if (released) {
        lock.unlock();
        previousHandler(type, context, text);
        return;
    }
    heldMessages.append(
        {type, context.file, context.line, context.function, context.category, text});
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
