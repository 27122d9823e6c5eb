// A program that leaks one block of its own, from a slot run by Qt's event loop, after a window
// of the platform's was shown: the leak checker must still report that block, and only it, with
// the suppressions for Qt's and the system's own leaks in force. Before it ends it also loads and
// unloads a library that keeps a block in its own data, as Qt's EGL does with Mesa's driver:
// that block is the library's, not a leak of the program.
#include <dlfcn.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

[[gnu::noinline]] void plantedLeak() {
    void* block = std::malloc(40);
    // Keeps the compiler from dropping an allocation nobody reads.
    asm volatile("" : : "g"(block) : "memory");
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
        LoadAndUnloadModule();
        app.quit();
    });
    return app.exec();
}
