/*
 * Answers the page's calls from one set of calculators and one parts list. Calls about a shown
 * count go through current(), which finds the section and asks the calculators for the count that
 * belongs to the box text and operands. Calls on the parts list set the edit text if they bring
 * one, let the editor work on the box, which notes its latest change, and report through
 * partsState(). A question leaves the editor as an exception: run() notes the operation that was
 * stopped, and answer() runs it again with the reply.
 */
#include "web/session.h"

#include "core/binomialrow.h"
#include "core/exactengine.h"
#include "core/exactvalues.h"
#include "core/requests.h"
#include "core/sections.h"
#include "web/json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tovan::Web {

namespace {

// The page names a section as tovan-count does, with a capital first
// letter: "V", "VR", "Row".
std::string IdOf(const SectionRule &rule)
{
    std::string id(rule.name);
    // Only a small ASCII letter is raised, so an id does not depend on the locale, and an empty
    // name stays empty.
    if (!id.empty() && id.front() >= 'a' && id.front() <= 'z')
        id.front() = static_cast<char>(id.front() - 'a' + 'A');
    return id;
}

// Compares whole ids, capital included: for a rule named "vr" the id "VR" matches and "vr" does
// not. An unknown id gives nullopt, which the callers turn into "null" or a null pointer.
std::optional<Section> SectionNamed(std::string_view id)
{
    for (const SectionRule &rule : Sections())
        if (IdOf(rule) == id)
            return rule.section;
    return std::nullopt;
}

std::string_view CauseName(Cause cause)
{
    switch (cause) {
    case Cause::None:
        return "None";
    case Cause::Operands:
        return "Operands";
    case Cause::IntegerStep:
        return "IntegerStep";
    case Cause::DoubleRange:
        return "DoubleRange";
    }
    return "None";
}

std::string_view ChangeName(PartChange change)
{
    switch (change) {
    case PartChange::Added:
        return "Added";
    case PartChange::Replaced:
        return "Replaced";
    case PartChange::Removed:
        return "Removed";
    case PartChange::Emptied:
        return "Emptied";
    }
    return "Added";
}

std::optional<int> RowLineOf(int rowLine)
{
    return rowLine < 0 ? std::nullopt : std::optional<int>(rowLine);
}

// The outcome's members: ok, cause and warning.
void WriteOutcome(Json &json, const Outcome &outcome)
{
    // Writes members only, so the caller must have an object open and must close it. The member ok
    // is true exactly when there is no warning, and warning is then null.
    const std::optional<Warning> &warning = outcome.warning;
    json.key("ok").value(!warning).key("cause").value(CauseName(outcome.cause)).key("warning");
    if (warning)
        json.beginObject()
            .key("title")
            .value(warning->title)
            .key("message")
            .value(warning->message)
            .endObject();
    else
        json.null();
}

// Tells whether two counts have the same arrangements and text, by value: arrangements() keeps its
// own pages between calls and needs to know whether they still belong to the count shown.
bool SameCount(const ShownCount &a, const ShownCount &b)
{
    return a.section == b.section && a.operands.m == b.operands.m && a.operands.n == b.operands.n
           && a.operands.parts == b.operands.parts && a.shown == b.shown;
}

// What stops an operation of the editor at its question.
struct Question {};

} // namespace

// The editor is the last member declared, so box and calculators exist when it is given them. Its
// callback captures this, which stays valid because a Session can't be copied. With a reply set,
// the callback returns it; without one, it notes the question and its part and throws, since the
// page can only answer in a later call.
Session::Session()
    : editor(box, calculators.state(), [this](PartsQuestion question, const std::string &part) {
          if (reply)
              return *reply;
          asked = question;
          askedPart = part;
          throw Question{};
      })
{
    // No line is picked as the window starts.
    calculators.state().EditIndex = -1;
}

std::string Session::sections() const
{
    Json json;
    json.beginArray();
    for (const SectionRule &rule : Sections()) {
        json.beginObject()
            .key("id")
            .value(IdOf(rule))
            .key("name")
            .value(rule.name)
            .key("title")
            .value(rule.warning.title)
            .key("reads")
            .beginObject()
            .key("m")
            .value(rule.reads.m)
            .key("parts")
            .value(rule.reads.parts)
            .key("n")
            .value(rule.reads.n)
            .endObject()
            .endObject();
    }
    return json.endArray().text();
}

OperandTexts Session::operandTexts(const PageTexts &texts) const
{
    // Parts the page sends count only with ownParts set; otherwise the editor's lines stand in,
    // whatever texts.parts holds.
    return {texts.m, texts.n, texts.ownParts ? texts.parts : editor.lines()};
}

std::string Session::press(std::string_view id, const PageTexts &texts)
{
    const std::optional<Section> section = SectionNamed(id);
    if (!section)
        return "null";
    // The press works on the session's own calculators, so later calls see its result. An unknown
    // section has returned before this and changes nothing.
    const Press press = calculators.press(*section, operandTexts(texts));
    Json json;
    json.beginObject().key("shown").value(press.shown).key("exact").value(press.exact);
    WriteOutcome(json, press.outcome);
    return json.key("rowListed").value(press.rowListed).endObject().text();
}

std::string Session::exactCount(std::string_view id, const PageTexts &texts) const
{
    const std::optional<Section> section = SectionNamed(id);
    // A rule without a count function has no single number to give, so it is answered like an
    // unknown section.
    if (!section || !SectionOf(*section).count)
        return "null";
    const SectionRule &rule = SectionOf(*section);
    // CheckRequest gets this state to fill in place of the session's, and the operands are read
    // back from it. That is what leaves the calculators as they are.
    CalculatorState scratch;
    const Outcome checked = CheckRequest(rule, operandTexts(texts), scratch);
    Json json;
    json.beginObject().key("exact");
    if (checked.warning)
        json.value("");
    else
        json.value(ExactCount(rule, OperandsOf(rule, scratch)));
    WriteOutcome(json, checked);
    return json.endObject().text();
}

const ShownCount *Session::current(std::string_view id, std::string_view boxText,
                                   const PageTexts &texts) const
{
    const std::optional<Section> section = SectionNamed(id);
    if (!section)
        return nullptr;
    return calculators.current(*section, boxText, operandTexts(texts));
}

bool Session::showsCurrent(std::string_view id, std::string_view boxText,
                           const PageTexts &texts) const
{
    return current(id, boxText, texts) != nullptr;
}

int Session::rowLength() const
{
    return static_cast<int>(calculators.row().lines.size());
}

int Session::rowHeightTwips() const
{
    // An unset height becomes -1, so that the answer stays a plain integer.
    return calculators.row().heightTwips.value_or(-1);
}

std::string Session::rowLines(int first, int count) const
{
    const std::vector<ListedLine> &lines = calculators.row().lines;
    Json json;
    json.beginArray();
    const auto size = static_cast<std::int64_t>(lines.size());
    // Clamped in 64 bits, so begin plus count can't overflow an int. With 10 lines, first 8 and
    // count 5 give begin 8 and end 13, cut to 10: two lines. A negative first starts at 0, and a
    // negative count gives an empty array.
    const std::int64_t begin = std::clamp<std::int64_t>(first, 0, size);
    const std::int64_t end = std::clamp<std::int64_t>(begin + std::max(count, 0), 0, size);
    // The index written is the line's place in the whole row, not in this answer.
    for (std::int64_t i = begin; i < end; ++i) {
        const ListedLine &line = lines[static_cast<std::size_t>(i)];
        json.beginObject()
            .key("index")
            .value(i)
            .key("text")
            .value(RowLineText(line))
            .key("count")
            .value(line.countText)
            .key("exact")
            .value(line.exact)
            .endObject();
    }
    return json.endArray().text();
}

std::string Session::rowTable(bool exact, const std::vector<int> &positions) const
{
    return calculators.rowTable(positions, exact);
}

bool Session::rowHasExactCounts() const
{
    return calculators.rowHasExactCounts();
}

std::string Session::calculation(std::string_view id, std::string_view boxText,
                                 const PageTexts &texts, int rowLine) const
{
    const ShownCount *count = current(id, boxText, texts);
    if (!count)
        return "null";
    const CalculationHead head = CalculationHeadOf(*count, RowLineOf(rowLine));
    Json json;
    json.beginObject().key("lines").strings(head.lines).key("arrangementsTotal");
    // The total goes out as decimal digits in a string: a number in the page is a double, which
    // can't hold every whole number past 2^53.
    if (head.arrangements)
        json.value(Exact::Decimal(*head.arrangements));
    else
        json.null();
    return json.key("arrangementsListed").value(head.listed).endObject().text();
}

std::string Session::arrangements(std::string_view id, std::string_view boxText,
                                  const PageTexts &texts, double first, int count,
                                  int rowLine) const
{
    const ShownCount *shown = current(id, boxText, texts);
    // Written as !(first >= 0) so that NaN is refused too: every comparison with NaN is false.
    // This must come before the conversion to an unsigned integer, which is undefined for NaN and
    // negative values.
    if (!shown || !(first >= 0) || count <= 0)
        return "[]";
    // A page's first arrangement, from the page's number: a whole number
    // below 2^53.
    const auto from = static_cast<std::uint64_t>(std::min(std::floor(first), 9007199254740992.0));
    const std::optional<int> line = RowLineOf(rowLine);
    // The pages are kept from call to call and built anew only when the count or the row line
    // differs. Both are compared, as both went into building them. The member is mutable because
    // this method is const.
    if (!pages || !SameCount(pages->count(), *shown) || pages->rowLine() != line)
        pages.emplace(*shown, line);
    return Json().strings(pages->page(from, static_cast<std::uint64_t>(count))).text();
}

std::string Session::calculationText(std::string_view id, std::string_view boxText,
                                     const PageTexts &texts, int rowLine) const
{
    const ShownCount *count = current(id, boxText, texts);
    if (!count)
        return "null";
    std::string text;
    // Every line gets its newline, the last one too.
    for (const std::string &line : CalculationLines(*count, RowLineOf(rowLine)))
        text.append(line).append("\n");
    return Json().value(text).text();
}

std::string Session::PartsBox::line(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return items[static_cast<std::size_t>(index)];
}

// Like the other methods that alter the items, it notes the change and its part for partsState().
// Only the latest is kept, so an operation that makes two changes reports the second.
void Session::PartsBox::append(const std::string &text)
{
    items.push_back(text);
    change = PartChange::Added;
    changed = text;
}

void Session::PartsBox::replace(int index, const std::string &text)
{
    // An index outside the list does nothing and leaves the noted change as it was.
    if (index < 0 || index >= count())
        return;
    items[static_cast<std::size_t>(index)] = text;
    change = PartChange::Replaced;
    changed = text;
}

void Session::PartsBox::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    // The text is copied before the erase, for afterwards the index means the next line or none.
    changed = items[static_cast<std::size_t>(index)];
    items.erase(items.begin() + index);
    change = PartChange::Removed;
}

void Session::PartsBox::removeAll()
{
    items.clear();
    change = PartChange::Emptied;
    changed.clear();
}

// Reports the list as it stands and changes nothing. The members change and question are null when
// there is none, so each caller must first clear what belongs to an earlier call.
std::string Session::partsState()
{
    Json json;
    json.beginObject()
        .key("lines")
        .strings(box.items)
        .key("editText")
        .value(box.edit)
        .key("editIndex")
        .value(int(calculators.state().EditIndex))
        .key("change");
    if (box.change)
        json.beginObject()
            .key("kind")
            .value(ChangeName(*box.change))
            .key("part")
            .value(box.changed)
            .endObject();
    else
        json.null();
    json.key("question");
    if (asked)
        json.beginObject()
            .key("kind")
            .value(*asked == PartsQuestion::RemovePart ? "RemovePart" : "EmptyList")
            .key("part")
            .value(askedPart)
            .endObject();
    else
        json.null();
    return json.endObject().text();
}

std::string Session::run(Asking operation, std::optional<bool> answer)
{
    // All traces of the previous call go first, so that the answer tells only of this run. The
    // operation was passed by value, so clearing waiting does not lose it when answer() passes
    // waiting itself.
    box.change.reset();
    asked.reset();
    reply = answer;
    waiting = Asking::None;
    try {
        if (operation == Asking::Edited)
            editor.edited();
        else
            editor.emptyList();
    } catch (const Question &) {
        // Both operations ask before they change anything.
        waiting = operation;
    }
    // A reply holds for one run. Left set, it would answer the next operation's question without
    // the page being asked.
    reply.reset();
    return partsState();
}

std::string Session::parts()
{
    // Clears the change but not the question: one still waiting is reported again, and answer()
    // still works.
    box.change.reset();
    return partsState();
}

std::string Session::pick(int index)
{
    // A pick gives up a waiting question, so an answer that comes later finds nothing to run.
    box.change.reset();
    asked.reset();
    waiting = Asking::None;
    // As the window's combo box: the picked line's text goes to the edit
    // field.
    box.edit = box.line(index);
    // Any index outside the list reaches the editor as -1, no line picked; the edit text has
    // become empty by then, as line() gives an empty text for it.
    editor.pick(index >= 0 && index < box.count() ? index : -1);
    return partsState();
}

std::string Session::enter(const std::string &editText)
{
    // As in pick(), a waiting question is given up before the editor acts on the new text.
    box.change.reset();
    asked.reset();
    waiting = Asking::None;
    box.edit = editText;
    editor.enter();
    return partsState();
}

std::string Session::edited(const std::string &editText)
{
    // The text stays in the box when a question stops the run, so answer() can repeat the
    // operation without being sent it again.
    box.edit = editText;
    return run(Asking::Edited, std::nullopt);
}

std::string Session::emptyList()
{
    return run(Asking::EmptyList, std::nullopt);
}

std::string Session::answer(bool yes)
{
    // With nothing waiting, as on a second answer to the same question, the list stays as it is
    // and only its state is returned.
    if (waiting == Asking::None) {
        box.change.reset();
        asked.reset();
        return partsState();
    }
    // Runs the whole operation from its start, this time with the reply at hand. A no goes to the
    // editor as well, which decides what follows from it.
    return run(waiting, yes);
}

} // namespace Tovan::Web
