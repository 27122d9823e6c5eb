// The yardstick for the start-up benchmark: the least a Qt Widgets program with a window like
// ours must do. A fixed-size main window whose client area below a one-item menu bar is
// 352 x 318 pixels, a title, and nothing else. Its captions are plain ASCII, so it loads no
// Japanese face: any font the program needs is counted against the program.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    window.setFixedSize(352, 318 + window.menuBar()->sizeHint().height());
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.show();
    return QApplication::exec();
}
