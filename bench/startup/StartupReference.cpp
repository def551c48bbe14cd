// The reference of the start-up benchmark: a bare Qt main window of the player's size with a
// menu bar of five menus, as a plain program would start one.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Reference"));
    for (int m = 1; m <= 5; ++m) {
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(m));
        for (int i = 1; i <= 5; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    window.resize(394, 361);
    window.show();
    return app.exec();
}
