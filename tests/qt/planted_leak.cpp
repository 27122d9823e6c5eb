// A program that leaks one block of its own, and one that libwayland-client allocates at its call,
// from a slot run by Qt's event loop, after a window of the platform's was shown: the leak
// checker must still report those two blocks, and only them, with the suppressions for Qt's and
// the system's own leaks in force. Before it ends it also loads and unloads a library that keeps
// a block in its own data, as Qt's EGL does with Mesa's driver: that block is the library's, not
// a leak of the program. On Wayland it ends as the program does there, without Qt's teardown.
#include <dlfcn.h>
#include <wayland-util.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "end_process_now.h"

namespace {

[[gnu::noinline]] void plantedLeak() {
    void* block = std::malloc(40);
    // Keeps the compiler from dropping an allocation nobody reads.
    asm volatile("" : : "g"(block) : "memory");
}

// As the program's own calls into libwayland-client do, the library allocates for the caller.
[[gnu::noinline]] void plantedWaylandLeak() {
    wl_array array;
    wl_array_init(&array);
    wl_array_add(&array, 40);
    asm volatile("" : : "g"(array.data) : "memory");
}

void LoadAndUnloadModule() {
    void* module = dlopen(MODULE_UNLOADED_AT_EXIT, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        qFatal("%s", dlerror());
    }
    auto* holdBlock = reinterpret_cast<void (*)()>(dlsym(module, "HoldBlock"));
    if (holdBlock == nullptr) {
        qFatal("%s", dlerror());
    }
    holdBlock();
    dlclose(module);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QTimer::singleShot(0, &app, [&app] {
        plantedLeak();
        plantedWaylandLeak();
        LoadAndUnloadModule();
        app.quit();
    });
    const int status = QApplication::exec();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        EndProcessNow(status);
    }
    return status;
}
