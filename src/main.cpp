#include "calculator/ftovan.h"
#include "ui/messagebox.h"
#include "ui/programstarter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::QtMessageBox messageBox;
    Ui::QtProgramStarter programStarter;
    FTovan window(messageBox, programStarter);
    messageBox.setParent(&window);
    window.show();
    return app.exec();
}
