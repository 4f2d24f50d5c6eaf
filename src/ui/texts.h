// Every text that the window program says of its own, in one place: its
// warnings and questions with their titles, what a screen reader hears of an
// outcome, the context menus' commands. tovan-count's texts are its own
// (count/messages.h). Kept elsewhere, as data of their own:
// - each section's warning, title and text, in the core's table of sections
//   (core/sections.cpp), since both programs show it;
// - why a file could not be read or written, the words both programs use
//   (core/reasons.h);
// - the working and the arrangements that the "Càlcul" window shows, made
//   by the core (core/working.h, core/calculationtext.h);
// - the windows' fixed captions, in their layout tables and beside the
//   controls they name (the main window's in calculator/ftovanform.h), and
//   the help page.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace Tovan {
enum class PartChange;
enum class PartsQuestion;
} // namespace Tovan

namespace Tovan::Ui::Texts {

// The result boxes' context menu; the second also in the row's.
QString CopyExactValue();
QString ShowCalculation();
// The binomial row's context menu.
QString CopyRow();
QString CopySelectedLines();
QString CopyExactRow();
// The PR parts box's context menu.
QString EmptyPartsList();

// The PR parts box's questions before it deletes, and their titles; part:
// the line to delete.
QString PartsQuestionText(Tovan::PartsQuestion question, const QString &part);
QString PartsQuestionTitle(Tovan::PartsQuestion question);
// What a screen reader hears of the parts box: how many parts it holds
// ("Cap part", "1 part", "3 parts"), its description, and each change as it
// is made ("Part afegida: 3; 2 parts").
QString PartsCount(int count);
QString PartChanged(Tovan::PartChange change, const QString &part, int count);
// The box's tooltip: its parts in order ("Parts: 2, 3"), or that it has none.
QString PartsList(const std::vector<std::string> &lines);

// A count's tooltip and accessible description: its exact value, and
// whether the text shown (a result box's, a row line's count) rounds it.
QString ExactNote(const QString &exact, const QString &shown);

// Said to a screen reader after a count, and kept as the button's
// description: the result box's text, without its leading blank.
QString Result(const QString &shown);
// After the row is listed, with its number of lines.
QString RowResult(int lines);

// The main window's menus: "Info" with its items "Info" and "Quant a...",
// and the command "Color".
QString InfoMenu();
QString InfoCommand();
QString AboutCommand();
QString ColorCommand();

// The help window's title, and the button that closes it or "Càlcul".
QString HelpTitle();
QString Close();

// A line of the binomial row to a screen reader: "i 1: 8".
QString RowLine(const QString &index, const QString &count);

// The help: a link as Tab selects it, with its words.
QString HelpLink(const QString &words);

// "Info" could not start its batch file; title and text.
QString InfoTitle();
QString InfoNotStarted();

// The "Càlcul" window: its title and its buttons.
QString CalculationTitle();
QString CopyAll();
QString PrintCommand();
QString SaveCommand();

// The "Càlcul" window: its print and its save.
QString CalculationNotPrinted();
QString SaveCalculationTitle();
// The file name the save and the PDF offer, naming the count ("C52,5"),
// with its extension ("txt", "pdf"); the chooser's filters.
QString CalculationFileName(const QString &count, const QString &extension);
QString CalculationFileFilter();
QString CalculationNotSaved(const QString &file, const QString &reason);
// A working's heading: the section's title and the problem ("Combinacions
// (Cm,n): C52,5"), and as the list of the session's workings names it,
// numbered in the order opened ("2. Combinacions (Cm,n): C52,5").
QString CalculationHeading(const QString &title, const QString &problem);
QString SessionEntry(int number, const QString &heading);
// The list of the session's workings, the command that empties it, and the
// choice of saving and printing them all as one document.
QString SessionList();
QString EmptySession();
QString WholeSession();
// No printer installed: the chooser of a PDF file instead.
QString NoPrinterTitle();
QString PdfFileFilter();
QString CalculationPdfNotSaved(const QString &file, const QString &reason);

// The colour file could not be saved: title, and text with the file, its
// folder (one of the two below) and the reason.
QString ColorNotSavedTitle();
QString ColorNotSaved(const QString &file, const QString &folder, const QString &reason);
QString CurrentFolder();
QString FolderNamed(const QString &folder);
// Why a file (the colour file, a saved working) could not be written when
// the system names no cause that the reasons know.
QString NotWritten();

// --user-folder: the program stays in the current folder. Title and texts.
QString UserFolderTitle();
QString UserFolderNotFound(const QString &current);
QString UserFolderNotMade(const QString &folder, const QString &current);

// Written to standard error: no window system to open the window on.
extern const char *const noScreen;

} // namespace Tovan::Ui::Texts
