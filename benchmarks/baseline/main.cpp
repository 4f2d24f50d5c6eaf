// The least Qt Widgets program to measure Tovan's start-up against: one main
// window with a menu bar and a few widgets, nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.menuBar()->addMenu(QStringLiteral("Info"))->addAction(QStringLiteral("Info"));
    window.menuBar()->addAction(QStringLiteral("Color"));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    (new QLabel(QStringLiteral("m"), client))->move(10, 10);
    (new QLineEdit(client))->move(30, 10);
    (new QLineEdit(client))->move(30, 40);
    (new QPushButton(QStringLiteral("="), client))->move(30, 70);
    (new QLineEdit(client))->move(30, 100);
    window.resize(506, 487);
    window.show();
    return app.exec();
}
