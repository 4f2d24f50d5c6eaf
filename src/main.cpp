#include "program.h"

#include "core/reasons.h"
#include "ui/controls.h"
#include "ui/startupahead.h"
#include "ui/texts.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;

// While the application starts, Qt's only fatal error is a window system it
// cannot reach; Qt would abort with an English text. The user reads why in
// Catalan instead, and the program ends with status 1.
void ReportMissingDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    std::fputs(Tovan::Ui::Texts::noScreen, stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    // Printing and saving say so when a file outgrows the size limit.
    Tovan::FailWritesBeyondSizeLimit();
    // While the application starts, the session bus is connected and the
    // font configuration read beside it.
    Tovan::Ui::StartupAhead startupAhead;
    qtHandler = qInstallMessageHandler(ReportMissingDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    startupAhead.wait();
    // While the window is built, Qt lists the system's fonts beside it.
    const Tovan::Ui::FontListAhead fontList;
    // The desktop entry's name, so that docks and task bars match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tovan.Tovan"));
    try {
        Tovan::Program program(QApplication::arguments());
        program.show();
        return app.exec();
    } catch (const Tovan::Ui::MissingControl &fault) {
        // A form that lacks a control its handlers use is a fault of the
        // build: say which, and start no window that would fail later.
        std::fprintf(stderr, "Tovan: %s\n", fault.what());
        return 1;
    }
}
