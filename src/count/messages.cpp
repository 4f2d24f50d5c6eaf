/*
 * Holds the Catalan texts of the command and builds its messages from them. The fixed texts are
 * constants; the functions return one piece of a message, without the program's prefix or a line
 * break, for the caller to put together. A word that the user typed goes through Quoted to Shown,
 * which walks it one UTF-8 character at a time: CharacterLength measures the character, IsControl
 * judges it, and AppendEscape spells out what must not reach a terminal as it is. No state is kept
 * between calls, so they can come in any order.
 */
#include "count/messages.h"

#include "core/reasons.h"

#include <cstring>
#include <optional>

namespace Tovan::Count::Messages {

// The text begins right after the opening parenthesis, so no blank line comes first, and it ends
// with its own line break. The 4096 bytes named in it are typed by hand and have to follow
// longestLine when that changes; LineTooLong takes the constant itself.
const char *const usage = R"(Ús: tovan-count [--exact] SECCIÓ OPERANDS...
    tovan-count [--exact] [--enunciats] - | --file FITXER
    tovan-count passos|llista SECCIÓ OPERANDS... | - | --file FITXER
Calcula un recompte com ho fa la finestra de Tovan.

Seccions i operands:
  V m n              variacions
  VR m n             variacions amb repetició
  P n                permutacions
  PR m n1 [n2 ...]   permutacions amb repetició, d'una a nou parts
  C m n              combinacions
  CR m n             combinacions amb repetició
  fila n, row n      fila n del binomi de Newton: i i Cn,i separats per un
                     tabulador, una línia per a cada i
Els noms de les seccions no distingeixen majúscules i minúscules.

Ordres, davant de la secció o del full:
  passos, steps      el càlcul pas a pas: la fórmula, els nombres, cada
                     producte i el recompte exacte
  llista, list       les agrupacions que es compten, una per línia, en
                     l'ordre del diccionari; totes les de V, VR, P, PR, C i CR

Opcions:
  --exact            el valor exacte, amb totes les xifres, en lloc del valor
                     arrodonit a 15 xifres significatives
  -                  llegeix les peticions de l'entrada estàndard
  --file FITXER      llegeix les peticions del fitxer FITXER
  --enunciats, --headings
                     en un full, encapçala cada resposta amb el número de la
                     seva línia i la petició com l'escriu la finestra (3. C52,5)
  -h, --help, /?     mostra aquesta ajuda
  -V, --version      mostra la versió

Límits:
  Els operands són enters de -32768 a 32767 que compleixen les condicions de
  la secció: m i n positius, a V també m>=n, i a PR d'una a nou parts
  positives que sumen m.
  Sense --exact, el recompte es calcula en doble precisió, com a la finestra,
  i no passa de 1.8E+308: P, PR i fila arriben fins a n = 170, V i C fins a
  n = 170 o menys segons m, i CR fins a m+n = 32767.
  Amb --exact no hi ha cap altre límit: P 32767 té 133730 xifres.

Fulls de peticions (- o --file): una petició per línia, amb les paraules de
la línia d'ordres (C 52 5, PR 10 3 3 4, fila 4, passos C 52 5, llista C 4 2),
i --exact al començament d'una línia per a aquella petició. En un full de
recomptes, cada petició dona una línia: el recompte, o els recomptes de la
fila separats per tabuladors; una petició que no és vàlida dona una línia
buida. L'avís d'una petició que no és vàlida va a la sortida d'error, amb el
número de línia. Les línies en blanc i les que comencen per # no donen res.
Una línia té com a màxim 4096 bytes. Amb passos o llista davant del full
(tovan-count passos - < full), l'ordre val per a les línies que no en porten
cap. Un càlcul o unes agrupacions surten en un bloc, separat del següent per
una línia en blanc. Un full que barreja recomptes, passos i llistes surt
encapçalat, com amb --enunciats: cada resposta és un bloc que comença amb el
número de la seva línia i la petició (3. C52,5), i una petició que no és
vàlida no hi dona res.

Estat de sortida: 0 si s'han calculat tots els recomptes; 1 si alguna
petició no és vàlida, amb l'avís a la sortida d'error, si no s'ha pogut
escriure la sortida o si no hi ha prou memòria; 2 si la línia d'ordres o
alguna línia del full no és correcta, o si no s'ha pogut llegir el full.
)";

const char *const shortUsage =
    "Ús: tovan-count [--exact] V|VR|P|PR|C|CR|fila OPERANDS...\n"
    "    tovan-count [--exact] [--enunciats] - | --file FITXER\n"
    "    tovan-count passos|llista SECCIÓ OPERANDS... | - | --file FITXER\n"
    "Vegeu «tovan-count --help».\n";

const char *const rowWord = "fila";

const char *OperandsUsage(bool m, bool parts, bool n)
{
    // The parts win over the other two flags: whatever m and n say, the list of parts is shown.
    if (parts)
        return "m n1 [n2 ...]";
    // Only m together with n gives the pair; without parts, every other combination gives "n".
    return m && n ? "m n" : "n";
}

// This text and the next have no line break: PrintWorking adds it when it appends them to a
// working.
const char *const windowCannotCount =
    "La finestra no el calcula: supera el límit de la doble precisió.";
const char *const windowStepTooLarge =
    "La finestra no el calcula: un pas del càlcul supera el límit dels enters de 16 bits.";
// Prefix and line break are part of the literal, so writing it needs no string to be built, which
// could fail again for want of memory.
const char *const outOfMemory = "tovan-count: no hi ha prou memòria\n";
const char *const unexpectedFailure = "tovan-count: s'ha produït un error inesperat\n";

namespace {

// How many bytes the UTF-8 character at the start of text takes, 0 if the
// bytes there begin no valid character (an overlong form, a surrogate, a
// value beyond U+10FFFF, a cut sequence).
std::size_t CharacterLength(std::string_view text)
{
    // The text must not be empty; Shown calls this only while some of the word is left. The cast
    // matters where char is signed: a byte such as 0xC3 would be negative and pass for ASCII in
    // the next test.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The range of the second byte alone, narrowed below for some leads; later bytes may be
    // anything from 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate, as ED A0 80 would give U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would encode a value that fits in three bytes; after F4
        // one above 8F would pass U+10FFFF, as F4 90 80 80 would give U+110000.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // A continuation byte with no lead before it, or a byte that UTF-8 does not use as a lead.
        return 0;
    }
    // Checked before the loop, which reads up to length bytes without looking at the end again.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (i == 1 ? byte < low || byte > high : (byte & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

void AppendEscape(std::string &shown, unsigned char byte)
{
    switch (byte) {
    case '\r':
        shown += "\\r";
        return;
    case '\n':
        shown += "\\n";
        return;
    case '\t':
        shown += "\\t";
        return;
    default:
        break;
    }
    // Always two digits, so the escape has a fixed width: 0x0B becomes \x0B and 0x9B becomes \x9B.
    const char *const digits = "0123456789ABCDEF";
    shown += "\\x";
    shown += digits[byte >> 4];
    shown += digits[byte & 0x0F];
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, which some
// terminals obey as escapes), and the Unicode line and paragraph
// separators.
bool IsControl(std::string_view character)
{
    // Expects exactly one valid character, as CharacterLength measured it, since the size of the
    // view tells which kind of control to look for.
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F are C2 80 to C2 9F. C2 A0, the no-break space, is already text and passes.
    if (character.size() == 2)
        return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
    // The comparison is by bytes, so it needs narrow literals to be compiled as UTF-8.
    return character == "\u2028" || character == "\u2029";
}

std::string Quoted(std::string_view word)
{
    return "«" + Shown(word) + "»";
}

} // namespace

std::string Shown(std::string_view word)
{
    std::string shown;
    std::size_t characters = 0;
    while (!word.empty()) {
        // Tested with text still left, so a word of exactly 40 characters is shown whole, and one
        // of 41 becomes 40 and the ellipsis.
        if (characters == longestShownWord) {
            shown += "…";
            break;
        }
        const std::size_t length = CharacterLength(word);
        // Only one byte is dropped, so the walk finds the next good character at once: the bytes
        // E2 82 41 become \xE2\x82A.
        if (length == 0) {
            AppendEscape(shown, static_cast<unsigned char>(word[0]));
            word.remove_prefix(1);
        } else {
            const std::string_view character = word.substr(0, length);
            // A control of several bytes gives one escape for each byte: U+0085 becomes \xC2\x85.
            if (IsControl(character))
                for (const char byte : character)
                    AppendEscape(shown, static_cast<unsigned char>(byte));
            else
                shown += character;
            word.remove_prefix(length);
        }
        // Counts characters of the word, not of the result: an invalid byte counts as one but
        // shows as four, so 40 of them take 160 columns.
        ++characters;
    }
    return shown;
}

std::string Line(long number)
{
    return "línia " + std::to_string(number) + ": ";
}

std::string MissingSection()
{
    return "falta la secció";
}

std::string UnknownSection(std::string_view word)
{
    return "secció desconeguda: " + Quoted(word);
}

std::string UnknownOption(std::string_view word)
{
    return "opció desconeguda: " + Quoted(word);
}

// Both texts go in as they are, without Quoted, so neither may be a raw word of the user's.
std::string SectionTakes(std::string_view section, std::string_view operands)
{
    return "la secció " + std::string(section) + " pren els operands " + std::string(operands);
}

std::string MissingFileOfFile()
{
    return "falta el fitxer de --file";
}

std::string SheetTakesNoOtherRequest()
{
    return "un full de peticions no pren cap altra petició";
}

// The option is shown as it was passed in, because it has two spellings.
std::string HeadingsNeedSheet(std::string_view option)
{
    return Quoted(option) + " encapçala les respostes d'un full: - o --file FITXER";
}

std::string Heading(long number, std::string_view request)
{
    return std::to_string(number) + ". " + std::string(request);
}

std::string RowHasNothingToList()
{
    return "la fila del binomi no té agrupacions per llistar";
}

std::string LineTooLong()
{
    return "la línia passa de " + std::to_string(longestLine) + " bytes";
}

std::string DoubleLimit(std::string_view title)
{
    return std::string(title)
           + ": el resultat supera el límit de la doble precisió; amb --exact es calcula exacte";
}

std::string IntegerLimit(std::string_view title)
{
    return std::string(title)
           + ": un pas del càlcul supera el límit dels enters de 16 bits; "
             "amb --exact es calcula exacte";
}

// Only the file name is quoted here. The reason is expected to be fit for display already, as
// Reason returns it.
std::string CannotOpen(std::string_view file, std::string_view reason)
{
    return "no es pot obrir " + Quoted(file) + ": " + std::string(reason);
}

std::string CannotRead(std::string_view file, std::string_view reason)
{
    return "no es pot llegir " + Quoted(file) + ": " + std::string(reason);
}

std::string CannotReadInput(std::string_view reason)
{
    return "no es pot llegir l'entrada estàndard: " + std::string(reason);
}

std::string CannotWriteOutput(std::string_view reason)
{
    return "no s'ha pogut escriure la sortida: " + std::string(reason);
}

std::string Reason(int error)
{
    // The shared wording comes first; the system's own text is used only for errors that have
    // none.
    if (const std::optional<FileFailure> failure = FileFailureOf(error))
        return ReasonText(*failure);
    // The system's text may depend on the locale and its encoding. Shown escapes bytes that are
    // not UTF-8, cuts it at 40 characters, and copies it before another strerror call can
    // overwrite it.
    return Shown(std::strerror(error));
}

std::string NotOpenForReading()
{
    return "no és oberta per llegir";
}

std::string NotOpenForWriting()
{
    return "no és oberta per escriure";
}

} // namespace Tovan::Count::Messages
