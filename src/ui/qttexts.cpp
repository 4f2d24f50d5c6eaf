#include "ui/qttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace Tovan::Ui {

namespace {

// Where Qt's catalogues are: Qt's own translations folder, or on Windows the
// "translations" folder beside the program, which ships its own copy.
QString TranslationsFolder()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace

CatalanQtTexts::CatalanQtTexts()
{
    const QString folder = TranslationsFolder();
    // "qt" gathers every Qt module's catalogue; a copy that ships only
    // qtbase's has that one.
    const bool found = translator.load(QStringLiteral("qt_ca"), folder)
                       || translator.load(QStringLiteral("qtbase_ca"), folder);
    installed = found && QCoreApplication::installTranslator(&translator);
}

CatalanQtTexts::~CatalanQtTexts()
{
    if (installed)
        QCoreApplication::removeTranslator(&translator);
}

} // namespace Tovan::Ui
