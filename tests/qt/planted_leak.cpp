// A program that leaks one block of its own, from a slot run by Qt's event loop, after a window
// of the platform's was shown: the leak checker must still report that block, and only it, with
// the suppressions for Qt's and the system's own leaks in force.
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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QTimer::singleShot(0, &app, [&app] {
        plantedLeak();
        app.quit();
    });
    return app.exec();
}
