/*
 * Gives the Catalan wording of the window program, as fixed literals or as patterns filled with
 * the caller's values. The functions keep no state and can be called in any order. PartsCount
 * supplies the count's wording to PartChanged and PartsList, so a change there shows in both.
 * Inserted names, numbers and reasons go in as they come, so the caller has to pass them ready to
 * show.
 */
#include "ui/texts.h"

#include "core/colorchoice.h"
#include "core/partslist.h"

namespace Tovan::Ui::Texts {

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

// A question other than RemovePart is worded as emptying the list, and part is then ignored. The
// part is joined with + rather than arg(), so a % in it stays plain text.
QString PartsQuestionText(Tovan::PartsQuestion question, const QString &part)
{
    if (question == Tovan::PartsQuestion::RemovePart)
        return QStringLiteral("Eliminar ") + part + QLatin1Char('?');
    return QStringLiteral("Buidar la llista de parts?");
}

// Makes the same choice as PartsQuestionText; the two have to stay in step, or a question would
// appear under the other's title.
QString PartsQuestionTitle(Tovan::PartsQuestion question)
{
    if (question == Tovan::PartsQuestion::RemovePart)
        return QStringLiteral("Confirmar eliminar");
    return QStringLiteral("Confirmar buidar");
}

QString PartsCount(int count)
{
    if (count == 0)
        return QStringLiteral("Cap part");
    // Zero has its own words above, so here just 1 takes the singular: "1 part", but "2 parts".
    return QString::number(count)
           + (count == 1 ? QStringLiteral(" part") : QStringLiteral(" parts"));
}

// The count is spoken as given, so it has to be the number of parts after the change: emptying
// with 0 reads "Llista buidada; Cap part".
QString PartChanged(Tovan::PartChange change, const QString &part, int count)
{
    if (change == Tovan::PartChange::Emptied)
        return QStringLiteral("Llista buidada; ") + PartsCount(count);
    // Anything but Added and Replaced falls through to "eliminada", so a new kind of change needs
    // a branch of its own.
    const QString done = change == Tovan::PartChange::Added      ? QStringLiteral("afegida")
                         : change == Tovan::PartChange::Replaced ? QStringLiteral("canviada")
                                                                 : QStringLiteral("eliminada");
    // An empty line is a part as well; its text alone would vanish.
    const QString what = part.isEmpty()
                             ? QStringLiteral("Part buida ") + done
                             : QStringLiteral("Part ") + done + QStringLiteral(": ") + part;
    // An empty part added as the first reads "Part buida afegida; 1 part"; a part 4 replacing
    // another among three reads "Part canviada: 4; 3 parts".
    return what + QStringLiteral("; ") + PartsCount(count);
}

QString PartsList(const std::vector<std::string> &lines)
{
    if (lines.empty())
        return PartsCount(0);
    QString text = QStringLiteral("Parts: ");
    // The separator goes before each part but the first, so none trails at the end. An empty part
    // still keeps its place: "Parts: 2, , 3".
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.append(i == 0 ? QString() : QStringLiteral(", "))
            .append(QString::fromStdString(lines[i]));
    return text;
}

QString ExactNote(const QString &exact, const QString &shown)
{
    // A number's text starts with a blank where a minus would go.
    qsizetype start = 0;
    // The bound on start lets a text of blanks alone end as an empty one instead of reading past
    // its end.
    while (start < shown.size() && shown.at(start) == QLatin1Char(' '))
        ++start;
    QString note = QStringLiteral("Valor exacte: ") + exact;
    // The texts are compared character by character, not as numbers: " 120" against "120" adds
    // nothing, while any other way of writing the same value counts as rounded. Blanks are skipped
    // in shown alone, so exact has to come without them.
    if (QStringView(shown).mid(start) != exact)
        note.append(QStringLiteral(" (el valor mostrat és arrodonit)"));
    return note;
}

// Nothing is trimmed here, unlike in ExactNote; a leading blank has to be removed before the call.
QString Result(const QString &shown)
{
    return QStringLiteral("Resultat: ") + shown;
}

QString RowResult(int lines)
{
    return QStringLiteral("Resultat: la fila té %1 línies").arg(lines);
}

QString RowLine(const QString &index, const QString &count)
{
    // Both values go in with one arg() call, so neither is searched for place markers.
    return QStringLiteral("i %1: %2").arg(index, count);
}

QString HelpLink(const QString &words)
{
    return QStringLiteral("Enllaç: ") + words;
}

// The menu, its command and the title of the failed start share the word "Info" but are separate
// functions, so one can be reworded without the others.
QString InfoMenu()
{
    return QStringLiteral("Info");
}

QString InfoCommand()
{
    return QStringLiteral("Info");
}

QString AboutCommand()
{
    return QStringLiteral("Quant a...");
}

QString ColorCommand()
{
    return QStringLiteral("Color");
}

QString HelpTitle()
{
    return QStringLiteral("Ajuda");
}

QString Close()
{
    return QStringLiteral("Tanca");
}

QString InfoTitle()
{
    return QStringLiteral("Info");
}

QString InfoNotStarted()
{
    return QStringLiteral("No s'ha pogut iniciar \"Info.bat\".\rF1 obre l'ajuda.");
}

QString CalculationTitle()
{
    return QStringLiteral("Càlcul");
}

QString CopyAll()
{
    return QStringLiteral("Copia-ho tot");
}

QString PrintCommand()
{
    return QStringLiteral("Imprimeix…");
}

QString SaveCommand()
{
    return QStringLiteral("Desa…");
}

QString CalculationNotPrinted()
{
    return QStringLiteral("No s'ha pogut imprimir el càlcul.");
}

QString SaveCalculationTitle()
{
    return QStringLiteral("Desa el càlcul");
}

// The dot is part of the pattern, so the extension comes without one: "C52,5" and "txt" give
// "Càlcul C52,5.txt". The count is not altered, so it may hold only characters allowed in a file
// name.
QString CalculationFileName(const QString &count, const QString &extension)
{
    return QStringLiteral("Càlcul %1.%2").arg(count, extension);
}

QString CalculationFileFilter()
{
    return QStringLiteral("Text (*.txt)");
}

QString CalculationNotSaved(const QString &file, const QString &reason)
{
    // Filling the places one call at a time would go wrong for a file named "50%2.txt": its own %2
    // would be replaced by the reason.
    return QStringLiteral("No s'ha pogut desar el càlcul a «%1»: %2").arg(file, reason);
}

QString CalculationHeading(const QString &title, const QString &problem)
{
    return QStringLiteral("%1: %2").arg(title, problem);
}

QString SessionEntry(int number, const QString &heading)
{
    // The number goes in first, and being digits it adds no place marker. With the heading first,
    // a % followed by a digit in it could be taken for one.
    return QStringLiteral("%1. %2").arg(number).arg(heading);
}

QString SessionList()
{
    return QStringLiteral("Càlculs de la sessió");
}

// The same words as EmptyPartsList(), for another list; changing one leaves the other as it is.
QString EmptySession()
{
    return QStringLiteral("Buida la llista");
}

QString WholeSession()
{
    return QStringLiteral("Desa i imprimeix tots els càlculs");
}

QString NoPrinterTitle()
{
    return QStringLiteral("No hi ha cap impressora instal·lada: desa el càlcul en PDF");
}

QString PdfFileFilter()
{
    return QStringLiteral("PDF (*.pdf)");
}

QString CalculationPdfNotSaved(const QString &file, const QString &reason)
{
    return QStringLiteral("No s'ha pogut desar el càlcul en PDF a «%1»: %2").arg(file, reason);
}

// ColorCaptionsIn(0) has to give captions, since its pointer is used without a test.
QString ColorNotSavedTitle()
{
    // The colour dialog's own title, in Catalan as the warning is.
    return QString::fromUtf8(Tovan::ColorCaptionsIn(0)->title);
}

// The pattern supplies "de " before the folder and the final full stop, so the folder comes with
// its article, as from CurrentFolder() or FolderNamed(), and the reason without a full stop.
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

// Begins in lower case and has no full stop because it follows a colon inside a longer sentence,
// as in ColorNotSaved.
QString NotWritten()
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
    // The folder that could not be made comes first and the current one second; swapped, the
    // message would still read well but name the wrong folders.
    return QStringLiteral("No s'ha pogut crear la carpeta \"%1\". Tovan treballa a la carpeta "
                          "actual, \"%2\".")
        .arg(folder, current);
}

// A plain char text rather than a QString, so it can be written to standard error without Qt, and
// it brings its own line end. A const at namespace scope is local to its file unless declared
// extern, so the header's declaration has to be seen before this definition.
const char *const noScreen = "Tovan: no s'ha trobat cap pantalla on obrir la finestra.\n";

} // namespace Tovan::Ui::Texts
