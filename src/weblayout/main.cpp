// tovan-layout [FILE]: writes the main window's layout and texts as JSON to
// FILE, or to standard output, for the web page (src/weblayout/pagelayout.h).
#include "ui/qttexts.h"
#include "weblayout/pagelayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Set up before PageLayout(), whose button texts are looked up through
    // QCoreApplication::translate.
    const Tovan::Ui::CatalanQtTexts qtTexts;
    const QByteArray json =
        QJsonDocument(Tovan::WebLayout::PageLayout()).toJson(QJsonDocument::Indented);
    const QStringList arguments = QCoreApplication::arguments();
    // The list starts with the program's own name, so a size of 2 means one FILE.
    if (arguments.size() > 2) {
        std::fputs("usage: tovan-layout [FILE]\n", stderr);
        return 2;
    }
    if (arguments.size() == 2) {
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed run
        // leaves an existing FILE as it was.
        QSaveFile file(arguments.at(1));
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
            std::fprintf(stderr, "tovan-layout: %s: %s\n", qPrintable(arguments.at(1)),
                         qPrintable(file.errorString()));
            return 1;
        }
        return 0;
    }
    QFile out;
    // The flush is checked too, as a write error may show only then.
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(json) != json.size() || !out.flush())
        return 1;
    return 0;
}
