#include <QApplication>
#include <QDate>
#include <QLocale>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "end_process_now.h"
#include "fixed_size.h"
#include "fixed_size_on_wayland.h"
#include "flush_after_enter.h"
#include "font_warm_up.h"
#include "form1.h"
#include "menu_key_replay.h"
#include "platform_choice.h"
#include "start_messages.h"
#if defined(TOKIMEKURI_HAVE_WAYLAND)
#include "wayland_globals.h"
#endif
#include "window_fonts.h"

int main(int argc, char* argv[]) {
    HoldStartMessages();
#ifdef __GLIBC__
    // One heap for every thread, so that what the font helper frees is reused by the windows
    // instead of kept in a heap of its own: 0.1 MiB less resident memory at start-up.
    mallopt(M_ARENA_MAX, 1);
#endif
    // Reading the font configuration is the longest single step of the start; it runs beside
    // the choice of the platform and the connection to the display instead of after them.
    FontWarmUp fontWarmUp;
    ChoosePlatform();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(TOKIMEKURI_APP_ID));

    // Where Qt leaves the platform's behaviour to the program: each answer beside the condition
    // that turns it on.
    const QString platform = QGuiApplication::platformName();
    const bool x11 = platform == QLatin1String("xcb");
    const bool wayland = platform.startsWith(QLatin1String("wayland"));
    // Everywhere: with a screen reader, Qt's AT-SPI bridge posts a held Alt press again, which
    // closes the menu that its shortcut opened.
    app.installEventFilter(new MenuKeyReplayFilter(&app));
    if (x11) {
        // Window managers that offer Maximize for any window.
        KeepFixedSizeWindowsNormal();
        // metacity and marco lose to black what was drawn under the pointer.
        FlushEachWindowAgainAfterFirstEnter();
    }
#if defined(TOKIMEKURI_HAVE_WAYLAND)
    if (wayland && WaylandCompositorOffers("weston_desktop_shell")) {
        // weston's desktop maximises any window, and ends a client that does not fill it.
        AnswerLargeStatesAsOnWestonDesktop();
    } else if (wayland) {
        // Other compositors may ask any window to take the maximised or full-screen state.
        RefuseLargeStates();
    }
#endif

    fontWarmUp.Wait();
    UseWindowFontForApplication();

    Form1 form1(QDate::currentDate);
    form1.Form_Load();
    form1.show();
    const int status = QApplication::exec();
    if (wayland) {
        // Qt 6.4 can hang closing its Wayland connection: ~QWaylandDisplay waits for its event
        // thread, which waits in wl_display_read_events for a read the main thread prepared. The
        // compositor forgets a client's windows when it goes.
        EndProcessNow(status);
    }
    return status;
}
