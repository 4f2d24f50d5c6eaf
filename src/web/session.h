// The calculators of one page, as the web front end reaches them: the
// core's Calculators, PR's parts list under the core's PartsListEditor, and
// the table of sections, each answer a JSON text (web/core.js parses them).
// A question of the parts list goes back to the page, which asks it and
// answers by a second call, so that the page keeps no rule of its own.
#pragma once

#include "core/calculators.h"
#include "core/partslist.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Web {

// The texts of a section's boxes as the page hands them; without parts of
// its own, PR reads the session's parts list.
struct PageTexts {
    std::string m;
    std::string n;
    std::vector<std::string> parts;
    bool ownParts = false; // parts holds the page's lines
};

class Session {
public:
    Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Every section in the window's order: [{id, name, title, reads}].
    std::string sections() const;

    // A press of the section's "=" ("Ok>" for "Row"): {ok, shown, exact,
    // cause, warning, rowListed}; null for a section id that is none.
    std::string press(std::string_view section, const PageTexts &texts);
    bool showsCurrent(std::string_view section, std::string_view boxText,
                      const PageTexts &texts) const;
    // The exact count of the operands, with every digit, past the double
    // range too (tovan-count --exact), leaving the calculators as they are:
    // {ok, exact, cause, warning}; null for the row, which has one per line.
    std::string exactCount(std::string_view section, const PageTexts &texts) const;

    int rowLength() const;
    // The list's height in twips as the latest "Ok>" sized it; -1 while the
    // design's height holds.
    int rowHeightTwips() const;
    // [{index, text, count, exact}] of the lines first … first+count-1.
    std::string rowLines(int first, int count) const;
    std::string rowTable(bool exact, const std::vector<int> &positions) const;
    bool rowHasExactCounts() const;

    // rowLine < 0: none. Null when the box no longer shows its count.
    std::string calculation(std::string_view section, std::string_view boxText,
                            const PageTexts &texts, int rowLine) const;
    std::string arrangements(std::string_view section, std::string_view boxText,
                             const PageTexts &texts, double first, int count, int rowLine) const;
    std::string calculationText(std::string_view section, std::string_view boxText,
                                const PageTexts &texts, int rowLine) const;

    // The parts list: {lines, editText, editIndex, change, question}.
    std::string parts();
    std::string pick(int index);
    std::string enter(const std::string &editText);
    std::string edited(const std::string &editText);
    std::string emptyList();
    std::string answer(bool yes);

private:
    class PartsBox : public PartLines {
    public:
        std::vector<std::string> items;
        std::string edit;
        std::optional<PartChange> change;
        std::string changed; // the part the change concerns

        int count() const override { return static_cast<int>(items.size()); }
        std::string line(int index) const override;
        std::string editText() const override { return edit; }
        void append(const std::string &text) override;
        void replace(int index, const std::string &text) override;
        void remove(int index) override;
        void removeAll() override;
        void clearEditField() override { edit.clear(); }
    };
    // An operation of the editor that asks before it deletes.
    enum class Asking { None, Edited, EmptyList };

    OperandTexts operandTexts(const PageTexts &texts) const;
    const ShownCount *current(std::string_view section, std::string_view boxText,
                              const PageTexts &texts) const;
    // Runs the operation; a question stops it before anything changed.
    std::string run(Asking operation, std::optional<bool> answer);
    std::string partsState();

    Calculators calculators;
    // The arrangements of the count whose pages the page shows, for the
    // next page to go on from the last.
    mutable std::optional<ArrangementPages> pages;
    PartsBox box;
    std::optional<bool> reply;          // the answer the editor gets this time
    std::optional<PartsQuestion> asked; // the question that stopped the operation
    std::string askedPart;
    Asking waiting = Asking::None; // the operation that waits for answer()
    PartsListEditor editor;
};

} // namespace Tovan::Web
