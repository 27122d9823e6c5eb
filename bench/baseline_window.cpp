// The yardstick for the start-up benchmark: the least a Qt Widgets program with a window
// like ours must do. A main window with a client area of 352 x 318 pixels, a menu bar with
// one menu of one item, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(352, 318);
    window.setCentralWidget(client);
    window.menuBar()
        ->addMenu(QStringLiteral("ヘルプ(&H)"))
        ->addAction(QStringLiteral("バージョン情報(&A)"));
    window.show();
    return QApplication::exec();
}
