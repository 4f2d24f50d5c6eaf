#include "program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The desktop entry's name, so that docks and task bars match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tovan.Tovan"));
    Program program;
    program.show();
    return app.exec();
}
