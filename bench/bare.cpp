// The yardstick for start-up time and memory: the least a Qt 5 widgets
// program does to put a window on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kavelu"));
    window.show();
    return app.exec();
}
