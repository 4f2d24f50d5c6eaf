// The counting examples that the requests, the exact values and tovan-count
// are all held to: one row for each case, read by each layer's tests.
#pragma once

#include "core/requests.h"

#include <optional>
#include <string>
#include <vector>

namespace Cases {

struct Case {
    std::string tag;
    std::string section; // as tovan-count names it: V, VR, P, PR, C or CR
    std::string m;       // P has no m box: its m is ignored
    // The n box, or PR's lines of the parts list.
    std::vector<std::string> n;
    // The result box's text; empty when the request warns.
    std::string shown;
    // The warning's title; empty when the request succeeds.
    std::string warning;
    // The exact count, with every digit, of a request that succeeds.
    std::string exact;
    // False for what tovan-count cannot be told (a PR without parts).
    bool onCommandLine = true;
    // What refuses a warned request: the operands' checks, or a step of the
    // window's double computation beyond the range of its 16-bit integers or
    // of a double (which tovan-count --exact goes past).
    enum class Limit { Operands, Integers, Double } limit = Limit::Operands;
};

inline const std::string twoPartWarning = "m i n han de ser enters positius\r i m>n";
inline const std::string onePartWarning = "m i n han de ser enters positius";
inline const std::string nWarning = "n ha de ser un enter positiu";
inline const std::string partsWarning = "m,n1..nk han de ser enters positius\r i  n1+..+nk = m";

// Each warning's text, by its title.
inline std::string WarningMessage(const std::string &title)
{
    if (title == "VRm,n")
        return onePartWarning;
    if (title == "Pn" || title == "Binomi de Newton")
        return nWarning;
    if (title == "PRm,n1..nk")
        return partsWarning;
    return twoPartWarning;
}

inline Case Ok(std::string tag, std::string section, std::string m, std::vector<std::string> n,
               std::string shown, std::string exact)
{
    return {std::move(tag),  std::move(section), std::move(m), std::move(n), std::move(shown), {},
            std::move(exact)};
}

inline Case Warns(std::string tag, std::string section, std::string m, std::vector<std::string> n,
                  std::string title)
{
    return {
        std::move(tag), std::move(section), std::move(m), std::move(n), {}, std::move(title), {}};
}

// A warned request whose operands pass their checks.
inline Case Beyond(Case warned, Case::Limit limit)
{
    warned.limit = limit;
    return warned;
}

inline const std::vector<Case> &All()
{
    static const std::vector<Case> cases = [] {
        const std::string twoToThe1023 =
            "89884656743115795386465259539451236680898848947115328636715040578866337902750481566354"
            "23866120376801056005693993569667882939488440720831124642371531973706218888394671243274"
            "26381511098006230470597265414760425028844190753411712314407369565552704136185816752553"
            "42293149119973622969239858152417678164812112068608";
        const std::string factorial170 =
            "725741561530799896739672821112926311471699168129645137654357779890056184340170615785"
            "235074924261745951149099123783852077666602256544275302532890077320751090240043028005"
            "829560396661259965825710439855829425756896631343961226257109494680671120556888045719"
            "3340212661452800000000000000000000000000000000000000000";
        const std::vector<std::string> nineOnes(9, "1");
        std::vector<std::string> tenParts = nineOnes;
        tenParts.push_back("x");
        std::vector<Case> rows{
            Ok("V 5,2", "V", "5", {"2"}, " 20", "20"),
            Ok("V m=n gives n!", "V", "3", {"3"}, " 6", "6"),
            Ok("V 32767,2", "V", "32767", {"2"}, " 1073643522", "1073643522"),
            Ok("V 30,20 rounded", "V", "30", {"20"}, " 7.30965773291973E+25",
               "73096577329197271449600000"),
            Warns("V m<n", "V", "2", {"5"}, "Vm,n"),
            Warns("V n=0", "V", "5", {"0"}, "Vm,n"),
            Beyond(Warns("V 32767,1 overflows 16 bits", "V", "32767", {"1"}, "Vm,n"),
                   Case::Limit::Integers),
            Beyond(Warns("V n=171", "V", "200", {"171"}, "Vm,n"), Case::Limit::Double),

            Ok("VR 2,10", "VR", "2", {"10"}, " 1024", "1024"),
            Ok("VR 1,32767", "VR", "1", {"32767"}, " 1", "1"),
            Ok("VR 2,1023 in exponent form", "VR", "2", {"1023"}, " 8.98846567431158E+307",
               twoToThe1023),
            Beyond(Warns("VR 2,1024 overflows", "VR", "2", {"1024"}, "VRm,n"), Case::Limit::Double),
            Beyond(Warns("VR 32767,69 overflows", "VR", "32767", {"69"}, "VRm,n"),
                   Case::Limit::Double),
            Warns("VR m=0", "VR", "0", {"3"}, "VRm,n"),

            Ok("P 5", "P", "", {"5"}, " 120", "120"),
            Ok("P 5 ignores m", "P", "x", {"5"}, " 120", "120"),
            Ok("P 20", "P", "", {"20"}, " 2.43290200817664E+18", "2432902008176640000"),
            Ok("P 170", "P", "", {"170"}, " 7.25741561530799E+306", factorial170),
            Beyond(Warns("P 171", "P", "", {"171"}, "Pn"), Case::Limit::Double),
            Warns("P 0", "P", "", {"0"}, "Pn"),

            Ok("C 5,2", "C", "5", {"2"}, " 10", "10"),
            Ok("C m=n gives 1", "C", "5", {"5"}, " 1", "1"),
            Ok("C 170,170", "C", "170", {"170"}, " 1", "1"),
            Ok("C n>m gives 0", "C", "2", {"5"}, " 0", "0"),
            Ok("C negative zero shows 0", "C", "1", {"3"}, " 0", "0"),
            Ok("C 24,23 rounds", "C", "24", {"23"}, " 24", "24"),
            // A count is whole: below 1e15 the exact count, where the double
            // has a fraction (96851050941060.0625) or rounds to another whole
            // number (956830951635625.4 for C(118,107)).
            Ok("C 83,71 is whole", "C", "83", {"71"}, " 96851050941060", "96851050941060"),
            Ok("C 118,107 is exact", "C", "118", {"107"}, " 956830951635624", "956830951635624"),
            Ok("C 52,5", "C", "52", {"5"}, " 2598960", "2598960"),
            Ok("C 60,30 rounded", "C", "60", {"30"}, " 1.18264581564861E+17", "118264581564861424"),
            Ok("C 32766,1", "C", "32766", {"1"}, " 32766", "32766"),
            Ok("C with blanks", "C", " 5 ", {"\t2"}, " 10", "10"),
            Beyond(Warns("C 171,170", "C", "171", {"170"}, "Cm,n"), Case::Limit::Double),
            Beyond(Warns("C 32767,1", "C", "32767", {"1"}, "Cm,n"), Case::Limit::Integers),
            Warns("C empty m", "C", "", {"2"}, "Cm,n"),
            Warns("C abc", "C", "abc", {"2"}, "Cm,n"),
            Warns("C 40000", "C", "40000", {"2"}, "Cm,n"),
            Warns("C -3 converts, then fails", "C", "-3", {"2"}, "Cm,n"),

            Ok("CR 16,56 is exact", "CR", "16", {"56"}, " 914734449370024", "914734449370024"),
            Ok("CR 3,2", "CR", "3", {"2"}, " 6", "6"),
            Ok("CR 2,5", "CR", "2", {"5"}, " 6", "6"),
            Ok("CR 1,170", "CR", "1", {"170"}, " 1", "1"),
            Ok("CR 2,169", "CR", "2", {"169"}, " 170", "170"),
            Ok("CR 32766,1", "CR", "32766", {"1"}, " 32766", "32766"),
            Ok("CR with blanks", "CR", " 3 ", {"\t2"}, " 6", "6"),
            Beyond(Warns("CR 32767,1", "CR", "32767", {"1"}, "CRm,n"), Case::Limit::Integers),
            Beyond(Warns("CR 2,170", "CR", "2", {"170"}, "CRm,n"), Case::Limit::Double),

            Ok("PR 5; 2 3", "PR", "5", {"2", "3"}, " 10", "10"),
            Ok("PR 5; 3 2", "PR", "5", {"3", "2"}, " 10", "10"),
            Ok("PR duplicate parts", "PR", "4", {"2", "2"}, " 6", "6"),
            Ok("PR 10; 3 3 4", "PR", "10", {"3", "3", "4"}, " 4200", "4200"),
            Ok("PR nine parts", "PR", "9", nineOnes, " 362880", "362880"),
            Ok("PR blanks around a part", "PR", "5", {" 2 ", "3"}, " 10", "10"),
            Ok("PR 170; 170", "PR", "170", {"170"}, " 1", "1"),
            Ok("PR 170; 1 169", "PR", "170", {"1", "169"}, " 170", "170"),
            Ok("PR 170; 85 85", "PR", "170", {"85", "85"}, " 9.14484184513156E+49",
               "91448418451315549893681152591738975450186892788720"),
            Warns("PR a tenth part", "PR", "9", tenParts, "PRm,n1..nk"),
            Warns("PR ten parts", "PR", "10", std::vector<std::string>(10, "1"), "PRm,n1..nk"),
            Beyond(Warns("PR 171: m! overflows", "PR", "171", {"170", "1"}, "PRm,n1..nk"),
                   Case::Limit::Double),
            Warns("PR sum below m", "PR", "6", {"2", "3"}, "PRm,n1..nk"),
            Warns("PR sum above m", "PR", "4", {"2", "3"}, "PRm,n1..nk"),
            Warns("PR zero part", "PR", "2", {"0", "2"}, "PRm,n1..nk"),
            Warns("PR negative part", "PR", "2", {"-2", "4"}, "PRm,n1..nk"),
            Warns("PR text part", "PR", "3", {"abc", "3"}, "PRm,n1..nk"),
            Warns("PR empty part", "PR", "3", {"", "3"}, "PRm,n1..nk"),
            Warns("PR empty m", "PR", "", {"3"}, "PRm,n1..nk"),
            Warns("PR m=0", "PR", "0", {"3"}, "PRm,n1..nk"),
            Warns("PR m=-1", "PR", "-1", {"3"}, "PRm,n1..nk"),
            Warns("PR sum overflows 16 bits", "PR", "30000", {"20000", "20000"}, "PRm,n1..nk"),
        };
        Case noParts = Warns("PR empty list", "PR", "3", {}, "PRm,n1..nk");
        noParts.onCommandLine = false;
        rows.push_back(noParts);
        return rows;
    }();
    return cases;
}

// The single-result section of a case; nothing for PR.
inline std::optional<Tovan::Section> SectionOf(const Case &row)
{
    using Tovan::Section;
    for (const auto &[name, section] :
         {std::pair{"V", Section::V}, std::pair{"VR", Section::VR}, std::pair{"P", Section::P},
          std::pair{"C", Section::C}, std::pair{"CR", Section::CR}})
        if (row.section == name)
            return section;
    return std::nullopt;
}

} // namespace Cases
