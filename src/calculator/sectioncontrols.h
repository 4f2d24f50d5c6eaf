// The main window's facts of each section, in one table: the names of its
// controls in the form, of the label that is its title, and of its part of
// the help, which the guide's links ("seccio:V") and the links within the
// help ("#V") use. The window binds its controls and follows the help's
// links by it, "Càlcul" heads a working with the title, the web page's
// layout is written from it, and the window tests find a section's
// controls by it.
#pragma once

#include "core/sections.h"

#include <string_view>

namespace Tovan::Calculator {

struct SectionControlNames {
    Section section;
    const char *m;      // null: the section has no m box
    const char *n;      // PR: its parts box
    const char *button; // "=", the row's "Ok>"
    const char *result; // the result box, the row's list
    const char *helpPart;
    const char *title; // the label that holds the section's title
};

// In the window's order.
inline constexpr SectionControlNames sectionControls[] = {
    {Section::V, "mv", "nv", "okV", "V", "V", "Label1"},
    {Section::VR, "mvr", "nvr", "okVR", "VR", "VR", "Label8"},
    {Section::P, nullptr, "nP", "okP", "Perm", "P", "Label16"},
    {Section::PR, "mpr", "npr", "okpr", "PR", "PR", "Label14"},
    {Section::C, "mc", "nc", "okC", "Comb", "C", "Label12"},
    {Section::CR, "mcr", "ncr", "okCR", "CombR", "CR", "Label45"},
    {Section::Row, nullptr, "idN", "OkNwt", "LstC", "binomi", "Label20"},
};

// The box that a link to the section puts the focus in.
constexpr const char *FirstBox(const SectionControlNames &names)
{
    return names.m ? names.m : names.n;
}

// The section whose part of the help is called part; null for none.
constexpr const SectionControlNames *SectionOfHelpPart(std::string_view part)
{
    for (const SectionControlNames &names : sectionControls)
        if (part == names.helpPart)
            return &names;
    return nullptr;
}

} // namespace Tovan::Calculator
