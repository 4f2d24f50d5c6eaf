#include "ui/texts.h"

namespace Ui::Texts {

QString CopyExactValue()
{
    return QStringLiteral("Copia el valor exacte");
}

QString ShowCalculation()
{
    return QStringLiteral("Mostra el càlcul…");
}

QString CopyRow()
{
    return QStringLiteral("Copia la fila");
}

QString CopySelectedLines()
{
    return QStringLiteral("Copia les línies seleccionades");
}

QString CopyExactRow()
{
    return QStringLiteral("Copia la fila amb valors exactes");
}

QString EmptyPartsList()
{
    return QStringLiteral("Buida la llista");
}

QString Result(const QString &shown)
{
    return QStringLiteral("Resultat: ") + shown;
}

QString RowResult(int lines)
{
    return QStringLiteral("Resultat: la fila té %1 línies").arg(lines);
}

QString InfoTitle()
{
    return QStringLiteral("Info");
}

QString InfoNotStarted()
{
    return QStringLiteral("No s'ha pogut iniciar \"Info.bat\".\rF1 obre l'ajuda.");
}

QString CalculationNotPrinted()
{
    return QStringLiteral("No s'ha pogut imprimir el càlcul.");
}

QString SaveCalculationTitle()
{
    return QStringLiteral("Desa el càlcul");
}

QString CalculationFileName()
{
    return QStringLiteral("Càlcul.txt");
}

QString CalculationFileFilter()
{
    return QStringLiteral("Text (*.txt)");
}

QString CalculationNotSaved(const QString &file, const QString &reason)
{
    return QStringLiteral("No s'ha pogut desar el càlcul a «%1»: %2").arg(file, reason);
}

QString ColorNotSavedTitle()
{
    return QStringLiteral("Color de fons");
}

QString ColorNotSaved(const QString &file, const QString &folder, const QString &reason)
{
    // One arg() for all three: a % in a folder's name is not a place marker.
    return QStringLiteral("No s'ha pogut desar el color a \"%1\" de %2: %3.")
        .arg(file, folder, reason);
}

QString CurrentFolder()
{
    return QStringLiteral("la carpeta actual");
}

QString FolderNamed(const QString &folder)
{
    return QStringLiteral("la carpeta \"%1\"").arg(folder);
}

QString ColorNotWritten()
{
    return QStringLiteral("no s'hi ha pogut escriure");
}

QString UserFolderTitle()
{
    return QStringLiteral("Tovan");
}

QString UserFolderNotFound(const QString &current)
{
    return QStringLiteral("No s'ha trobat la carpeta de l'usuari. Tovan treballa a la carpeta "
                          "actual, \"%1\".")
        .arg(current);
}

QString UserFolderNotMade(const QString &folder, const QString &current)
{
    return QStringLiteral("No s'ha pogut crear la carpeta \"%1\". Tovan treballa a la carpeta "
                          "actual, \"%2\".")
        .arg(folder, current);
}

const char *const noScreen = "Tovan: no s'ha trobat cap pantalla on obrir la finestra.\n";

} // namespace Ui::Texts
