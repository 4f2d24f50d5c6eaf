/*
 * Describes the main window's form as constant data: the place, look, caption, tab number and
 * accessible name of its controls. The rows of the table point to shared styles, so a change to a
 * style reaches all the controls that use it. FTovan builds the form from this table and then
 * looks its controls up by the names in sectionControls, so a control renamed here needs the same
 * new name there, or the window's constructor throws. SectionTitle reads the table the other way,
 * from a section to the caption of its title label, which heads the workings.
 */
#include "calculator/ftovanform.h"

#include "calculator/sectioncontrols.h"

#include <array>
#include <string_view>
#include <utility>

namespace Tovan::Calculator {

namespace {

using Ui::Bold;
using Ui::Italic;
using Ui::Underline;
using enum Ui::ControlKind;

// Colours keep red in the lowest byte, then green, then blue, the reverse of the usual RRGGBB.
// Here red and green are FF and blue is C0, which gives a pale yellow.
constexpr ColorValue lightYellow = 0x00C0FFFF;
constexpr ColorValue darkRed = 0x00000080;
// Read as RRGGBB this would be red; with blue in the third byte it is pure blue.
constexpr ColorValue blue = 0x00FF0000;
constexpr ColorValue navy = 0x00800000;
// Red C0 (192), green 40 (64), blue 0.
constexpr ColorValue darkOrange = 0x000040C0;

// Interactive controls.
constexpr Ui::Style input{.backColor = lightYellow};
// Shared by the six boxes that FTovan::request fills. The row of the binomial has no such box, as
// its counts go to a list.
constexpr Ui::Style result{.fontFlags = Bold, .alignment = Qt::AlignHCenter};
constexpr Ui::Style equals{.fontPoints = 12};
// Sets nothing, so the button keeps the defaults of Ui::Style. OkNwt uses it because its caption
// is the word "Ok>", not the larger "=" of the other buttons.
constexpr Ui::Style plain{};
constexpr Ui::Style list{.fontFlags = Bold};

// Labels, boxes and lines.
constexpr Ui::Style heading{.fontFamily = "Comic Sans MS",
                            .fontPoints = 12,
                            .fontFlags = Bold | Italic | Underline,
                            .foreColor = navy,
                            .alignment = Qt::AlignHCenter};
// The captions in this style serve twice: they are the titles on the form and the text that
// SectionTitle returns, so a reworded label also changes the heading of a working.
constexpr Ui::Style title{
    .fontFamily = "Verdana", .fontPoints = 9.75, .fontFlags = Bold, .foreColor = darkRed};
constexpr Ui::Style symbol{
    .fontFamily = "Arial", .fontPoints = 18, .fontFlags = Bold, .foreColor = blue};
// Beside a section's symbol these labels stand 150 twips lower, so that the letters read as its
// subscripts: the "V" of Label2 has its top at 495 and the "m" of Label3 at 645.
constexpr Ui::Style operand{.fontPoints = 9.75, .fontFlags = Bold};
// Sets no alignment, unlike formulaCentred, because its captions are placed by their own spaces.
// In Label35 the gaps leave room for the sum sign and the exponents, which are separate labels
// laid over it; another font or size here would shift the text away from them.
constexpr Ui::Style formula{.fontPoints = 9.75, .fontFlags = Bold, .foreColor = darkOrange};
constexpr Ui::Style formulaCentred{
    .fontPoints = 9.75, .fontFlags = Bold, .foreColor = darkOrange, .alignment = Qt::AlignHCenter};
// The one label style with a background of its own. Label26, the exponent of "VR = m", overlaps
// the top of Label24: it spans 1350 to 1590, and Label24 starts at 1455.
constexpr Ui::Style powerExponent{
    .fontFlags = Bold, .foreColor = darkOrange, .backColor = buttonFace};
constexpr Ui::Style binomialExponent{
    .fontFamily = "Verdana", .fontFlags = Bold, .foreColor = darkRed};
// The spaces inside the caption of "base" set its two headings over the index and the count in the
// list below, so a change of font or size moves the second heading.
constexpr Ui::Style columnHeading{.fontFamily = "Verdana", .fontPoints = 9.75, .foreColor = navy};
// The caption is the Unicode sign Σ itself, not a letter that the Symbol font would draw as one,
// so it still reads as a sum where another font takes its place.
constexpr Ui::Style summation{
    .fontFamily = "Symbol", .fontPoints = 15.75, .fontFlags = Bold, .foreColor = darkOrange};
// The limits have little room above and below the sign: 6.75 points are 135 twips, at 20 to a
// point, in labels 180 high.
constexpr Ui::Style sumLimit{.fontFamily = "Small Fonts",
                             .fontPoints = 6.75,
                             .foreColor = darkOrange,
                             .alignment = Qt::AlignHCenter};
constexpr Ui::Style sumExponent{.foreColor = darkOrange, .alignment = Qt::AlignHCenter};
// Nothing to style, but the rows that use it carry the formula in words as their accessible name,
// since the labels inside hold only pieces of it. A formula changed in the labels must be changed
// in those words too.
constexpr Ui::Style formulaBox{};
// For a line the four numbers are its two end points, not a place and a size: Line1 runs from 6045
// to 7230 at height 3045, inside Shape4, which spans 5385 to 7380.
constexpr Ui::Style fractionLine{.foreColor = darkOrange};

// clang-format off
constexpr std::array controls{
    // name      kind        left  top   width height tab caption style accessible name, Enter presses
    Ui::Control{"Label34", Label, 5595, 60, 1515, 330, -1, "Fórmules", &heading},

    Ui::Control{"Label1", Label, 120, 240, 2055, 255, -1, "Variacions (Vm,n)", &title},
    Ui::Control{"Label2", Label, 360, 495, 375, 375, -1, "V", &symbol},
    Ui::Control{"Label3", Label, 765, 645, 255, 255, -1, "m", &operand},
    Ui::Control{"Label4", Label, 1540, 645, 255, 255, -1, "n", &operand},
    Ui::Control{"mv", TextBox, 960, 600, 495, 285, 2, "", &input, "m de Variacions", "okV"},
    Ui::Control{"nv", TextBox, 1680, 600, 495, 285, 3, "", &input, "n de Variacions", "okV"},
    Ui::Control{"okV", Button, 2295, 650, 495, 240, 4, "=", &equals, "Calcula Variacions"},
    Ui::Control{"V", TextBox, 2880, 600, 2175, 285, 5, "", &result, "Resultat de Variacions"},
    Ui::Control{"Shape1", FormulaBox, 5385, 510, 1995, 405, -1, "", &formulaBox, "V igual a m per m menys 1, i així fins a m menys n més 1"},
    Ui::Control{"Label23", Label, 5400, 600, 2130, 375, -1, " m·(m-1) ··· (m-n+1)", &formula},

    Ui::Control{"Label8", Label, 120, 1080, 3855, 255, -1, "Variacions amb repetició (VRm,n)", &title},
    Ui::Control{"Label7", Label, 195, 1335, 615, 375, -1, "VR", &symbol},
    Ui::Control{"Label6", Label, 760, 1485, 255, 255, -1, "m", &operand},
    Ui::Control{"Label5", Label, 1540, 1485, 255, 255, -1, "n", &operand},
    Ui::Control{"mvr", TextBox, 960, 1440, 495, 285, 11, "", &input, "m de Variacions amb repetició", "okVR"},
    Ui::Control{"nvr", TextBox, 1680, 1440, 495, 285, 10, "", &input, "n de Variacions amb repetició", "okVR"},
    Ui::Control{"okVR", Button, 2295, 1485, 495, 240, 9, "=", &equals, "Calcula Variacions amb repetició"},
    Ui::Control{"VR", TextBox, 2880, 1440, 2175, 285, 8, "", &result, "Resultat de Variacions amb repetició"},
    Ui::Control{"Shape2", FormulaBox, 5385, 1335, 1995, 405, -1, "", &formulaBox, "VR igual a m elevat a n"},
    Ui::Control{"Label24", Label, 5460, 1455, 1500, 375, -1, "VR =  m", &formulaCentred},
    Ui::Control{"Label26", Label, 6585, 1350, 420, 240, -1, "n", &powerExponent},

    Ui::Control{"Label16", Label, 120, 1905, 2055, 255, -1, "Permutacions (Pn)", &title},
    Ui::Control{"Label15", Label, 360, 2160, 375, 375, -1, "P", &symbol},
    Ui::Control{"Label13", Label, 765, 2310, 255, 255, -1, "n", &operand},
    Ui::Control{"nP", TextBox, 960, 2265, 495, 285, 26, "", &input, "n de Permutacions", "okP"},
    Ui::Control{"okP", Button, 1560, 2310, 495, 240, 25, "=", &equals, "Calcula Permutacions"},
    Ui::Control{"Perm", TextBox, 2160, 2265, 2175, 285, 24, "", &result, "Resultat de Permutacions"},
    Ui::Control{"Shape3", FormulaBox, 5385, 2175, 1995, 405, -1, "", &formulaBox, "P sub n igual a n factorial"},
    Ui::Control{"Label25", Label, 5430, 2265, 1830, 375, -1, "Pn = n!", &formulaCentred},

    Ui::Control{"Label14", Label, 120, 2625, 5175, 255, -1, "Perm. amb Repetició (PR m,n1,n2...)", &title},
    Ui::Control{"Label17", Label, 195, 2880, 615, 375, -1, "PR", &symbol},
    Ui::Control{"Label18", Label, 765, 3030, 255, 255, -1, "m", &operand},
    Ui::Control{"Label19", Label, 1545, 3030, 255, 255, -1, "n", &operand},
    Ui::Control{"mpr", TextBox, 960, 2985, 495, 285, 30, "", &input, "m de Permutacions amb repetició", "okpr"},
    Ui::Control{"npr", ComboBox, 1680, 2985, 600, 315, 36, "", &input, "Parts n1..nk de Permutacions amb repetició"},
    Ui::Control{"okpr", Button, 2400, 3045, 495, 240, 31, "=", &equals, "Calcula Permutacions amb repetició"},
    Ui::Control{"PR", TextBox, 2925, 3000, 2175, 285, 32, "", &result, "Resultat de Permutacions amb repetició"},
    Ui::Control{"Shape4", FormulaBox, 5385, 2745, 1995, 690, -1, "", &formulaBox, "PR igual a m factorial dividit per n1 factorial per n2 factorial, i així fins a nk factorial"},
    Ui::Control{"Label28", Label, 5460, 2925, 510, 255, -1, "PR =", &formulaCentred},
    Ui::Control{"Label27", Label, 6225, 2790, 810, 255, -1, "m!", &formulaCentred},
    Ui::Control{"Line1", Line, 6045, 3045, 7230, 3045, -1, "", &fractionLine},
    Ui::Control{"Label29", Label, 5910, 3105, 1545, 255, -1, "n1! n2!···nk!", &formulaCentred},

    Ui::Control{"Label12", Label, 120, 3465, 2535, 255, -1, "Combinacions (Cm,n)", &title},
    Ui::Control{"Label11", Label, 360, 3720, 375, 375, -1, "C", &symbol},
    Ui::Control{"Label10", Label, 765, 3870, 255, 255, -1, "m", &operand},
    Ui::Control{"Label9", Label, 1545, 3870, 255, 255, -1, "n", &operand},
    Ui::Control{"mc", TextBox, 960, 3825, 495, 285, 19, "", &input, "m de Combinacions", "okC"},
    Ui::Control{"nc", TextBox, 1680, 3825, 495, 285, 18, "", &input, "n de Combinacions", "okC"},
    Ui::Control{"okC", Button, 2280, 3870, 495, 240, 17, "=", &equals, "Calcula Combinacions"},
    Ui::Control{"Comb", TextBox, 2880, 3825, 2175, 285, 16, "", &result, "Resultat de Combinacions"},
    Ui::Control{"Shape5", FormulaBox, 5385, 3585, 1995, 690, -1, "", &formulaBox, "C igual a m factorial dividit per n factorial per m menys n factorial"},
    Ui::Control{"Label31", Label, 5505, 3765, 510, 255, -1, "C =", &formulaCentred},
    Ui::Control{"Label33", Label, 6300, 3615, 810, 255, -1, "m!", &formulaCentred},
    Ui::Control{"Line2", Line, 6090, 3885, 7275, 3885, -1, "", &fractionLine},
    Ui::Control{"Label32", Label, 5955, 3945, 1545, 255, -1, "n! (m-n)!", &formulaCentred},

    Ui::Control{"Label45", Label, 120, 4320, 4500, 255, -1, "Combinacions amb repetició (CRm,n)", &title},
    Ui::Control{"Label46", Label, 180, 4560, 555, 375, -1, "CR", &symbol},
    Ui::Control{"Label47", Label, 765, 4710, 255, 255, -1, "m", &operand},
    Ui::Control{"Label48", Label, 1545, 4710, 255, 255, -1, "n", &operand},
    Ui::Control{"mcr", TextBox, 960, 4680, 495, 285, 63, "", &input, "m de Combinacions amb repetició", "okCR"},
    Ui::Control{"ncr", TextBox, 1680, 4665, 495, 285, 64, "", &input, "n de Combinacions amb repetició", "okCR"},
    Ui::Control{"okCR", Button, 2295, 4710, 495, 240, 65, "=", &equals, "Calcula Combinacions amb repetició"},
    Ui::Control{"CombR", TextBox, 2880, 4665, 2175, 285, 66, "", &result, "Resultat de Combinacions amb repetició"},
    Ui::Control{"Shape7", FormulaBox, 5400, 4425, 1995, 690, -1, "", &formulaBox, "CR igual a m més n menys 1 factorial dividit per n factorial per m menys 1 factorial"},
    Ui::Control{"Label43", Label, 5505, 4605, 510, 255, -1, "CR =", &formulaCentred},
    Ui::Control{"Label41", Label, 6300, 4455, 810, 255, -1, "(m+n-1)!", &formulaCentred},
    Ui::Control{"Line3", Line, 6090, 4725, 7275, 4725, -1, "", &fractionLine},
    Ui::Control{"Label42", Label, 5940, 4785, 1545, 255, -1, "n! (m-1)!", &formulaCentred},

    Ui::Control{"Label20", Label, 180, 5520, 2925, 375, -1, "Binomi de Newton   (a+b)", &title},
    Ui::Control{"Label21", Label, 2940, 5400, 255, 255, -1, "n", &binomialExponent},
    Ui::Control{"Label22", Label, 3360, 5655, 405, 255, -1, "n =", &operand},
    Ui::Control{"idN", TextBox, 3690, 5595, 375, 285, 39, "", &input, "n del Binomi de Newton", "OkNwt"},
    Ui::Control{"OkNwt", Button, 4200, 5595, 460, 320, 40, "Ok>", &plain, "Llista la fila del Binomi de Newton"},
    Ui::Control{"base", Label, 4830, 5340, 1335, 255, -1, " i       Cn,i", &columnHeading},
    Ui::Control{"LstC", ListBox, 4770, 5595, 1455, 280, 38, "", &list, "Fila del Binomi de Newton"},
    Ui::Control{"Shape6", FormulaBox, 540, 6000, 1980, 555, -1, "", &formulaBox, "a més b elevat a n igual a la suma, per i de 0 a n, de C n i per a elevat a n menys i per b elevat a i"},
    Ui::Control{"Label36", Label, 795, 6015, 240, 375, -1, "Σ", &summation},
    Ui::Control{"Label38", Label, 765, 5970, 270, 180, -1, "n", &sumLimit},
    Ui::Control{"Label37", Label, 765, 6345, 270, 180, -1, "i=0", &sumLimit},
    Ui::Control{"Label35", Label, 600, 6195, 1860, 375, -1, " =      Cn,i · a   · b", &formula},
    Ui::Control{"Label39", Label, 1770, 6090, 270, 180, -1, "n-i", &sumExponent},
    Ui::Control{"Label40", Label, 2115, 6075, 270, 180, -1, "i", &sumExponent},
};
// clang-format on

} // namespace

// The span points to an array that lasts as long as the program, so a caller may keep it. The
// order of the rows is not the tab order: mvr comes first in its section with tab 11, while its
// result box VR has 8.
std::span<const Ui::Control> FTovanControls()
{
    return controls;
}

// Goes from the section to the name of its title label in sectionControls, and from that name to
// the label's caption in the table, so no title is written twice.
QString SectionTitle(Section section)
{
    for (const SectionControlNames &names : sectionControls) {
        if (names.section != section)
            continue;
        for (const Ui::Control &control : controls) {
            // The string_view makes this compare the characters of the names, not the addresses of
            // two literals. The match is exact, capitals included.
            if (std::string_view(names.title) != control.name)
                continue;
            // The captions are UTF-8, as in "repetició". Runs of spaces that only serve the layout
            // shrink to one: "Binomi de Newton   (a+b)" becomes "Binomi de Newton (a+b)", and the
            // row then gets its ⁿ.
            const QString caption = QString::fromUtf8(control.caption).simplified();
            // The row's exponent n is a label of its own, above the title's end.
            return section == Section::Row ? caption + QStringLiteral("ⁿ") : caption;
        }
    }
    // Reached when the section has no entry or its title names no control of the table: the caller
    // gets an empty string, not an error.
    return {};
}

} // namespace Tovan::Calculator
