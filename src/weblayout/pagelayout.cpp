/*
 * Turns the window's tables of controls, sections and texts into one JSON object, so that the page
 * takes them from the same source as the window. PageLayout() puts the object together from
 * helpers that each make one part: ControlsJson() with a style for each control, SectionJson() for
 * the link between a section and its boxes, and TextsJson() for the wording. Texts that hold a
 * value are made with a marker such as {part} in its place, for the page to fill in.
 */
#include "weblayout/pagelayout.h"

#include "about/fquant.h"
#include "about/version.h"
#include "calculator/ftovanform.h"
#include "calculator/sectioncontrols.h"
#include "core/colorchoice.h"
#include "core/partslist.h"
#include "core/sections.h"
#include "ui/texts.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <cstdint>
#include <string_view>

namespace Tovan::WebLayout {

namespace {

// Place markers in the texts that take a value, which the page fills in.
const QString part = QStringLiteral("{part}");
// Unlike {part}, this can't be handed to functions that take an int: TextsJson() mostly makes the
// text for a sample number and then swaps this in.
const QString count = QStringLiteral("{count}");
const QString value = QStringLiteral("{value}");

// The names are the page's words for the kinds, so a change here must be made there too. The
// switch has no default, which lets compilers warn of a kind without a case; a value outside the
// cases gives an empty string.
QString KindName(Ui::ControlKind kind)
{
    switch (kind) {
    case Ui::ControlKind::TextBox:
        return QStringLiteral("textBox");
    case Ui::ControlKind::Button:
        return QStringLiteral("button");
    case Ui::ControlKind::ComboBox:
        return QStringLiteral("comboBox");
    case Ui::ControlKind::ListBox:
        return QStringLiteral("listBox");
    case Ui::ControlKind::OptionButton:
        return QStringLiteral("optionButton");
    case Ui::ControlKind::Label:
        return QStringLiteral("label");
    case Ui::ControlKind::FormulaBox:
        return QStringLiteral("formulaBox");
    case Ui::ControlKind::Line:
        return QStringLiteral("line");
    case Ui::ControlKind::PictureBox:
        return QStringLiteral("pictureBox");
    }
    return {};
}

// A colour as CSS writes it, or a system colour by its index, which the
// page's style sheet gives its colour.
QJsonValue ColorJson(const std::optional<ColorValue> &value)
{
    // No colour is null, which keeps it apart from black, "#000000".
    if (!value)
        return QJsonValue::Null;
    const auto bits = static_cast<std::uint32_t>(*value);
    // The sign marks a system colour, and the low byte is its index: the bits 0x8000000F give
    // {"system": 15}.
    if (*value < 0)
        return QJsonObject{{QStringLiteral("system"), static_cast<int>(bits & 0xFFu)}};
    // The lowest byte is red and comes first in CSS, so the order turns round: 0x123456 becomes
    // "#563412". Each part is padded to two digits, or 5 would come out as one digit and shift the
    // rest.
    return QStringLiteral("#%1%2%3")
        .arg(bits & 0xFFu, 2, 16, QLatin1Char('0'))
        .arg((bits >> 8) & 0xFFu, 2, 16, QLatin1Char('0'))
        .arg((bits >> 16) & 0xFFu, 2, 16, QLatin1Char('0'));
}

QString AlignmentName(Qt::Alignment alignment)
{
    // The flags are tested one by one, as an alignment may hold a vertical flag as well. Whatever
    // is neither centred nor right counts as left.
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// The font flags are bits of one value, so each is masked out into a boolean of its own. The two
// colours may each be null, an object or a string, as ColorJson() gives them.
QJsonObject StyleJson(const Ui::Style &style)
{
    return {
        {QStringLiteral("fontFamily"), QString::fromUtf8(style.fontFamily)},
        {QStringLiteral("points"), style.fontPoints},
        {QStringLiteral("bold"), (style.fontFlags & Ui::Bold) != 0},
        {QStringLiteral("italic"), (style.fontFlags & Ui::Italic) != 0},
        {QStringLiteral("underline"), (style.fontFlags & Ui::Underline) != 0},
        {QStringLiteral("foreColor"), ColorJson(style.foreColor)},
        {QStringLiteral("backColor"), ColorJson(style.backColor)},
        {QStringLiteral("alignment"), AlignmentName(style.alignment)},
        {QStringLiteral("wordWrap"), style.wordWrap},
        {QStringLiteral("lineWidthPixels"), style.lineWidthPixels},
    };
}

// A null pointer becomes JSON null, while an empty text stays an empty string, so the page can
// tell the two apart.
QJsonValue Optional(const char *text)
{
    return text ? QJsonValue(QString::fromUtf8(text)) : QJsonValue(QJsonValue::Null);
}

QJsonArray ControlsJson(std::span<const Ui::Control> controls)
{
    // The array keeps the table's order; the tab order is a member of its own, tabIndex.
    QJsonArray array;
    for (const Ui::Control &control : controls) {
        QJsonObject object{
            {QStringLiteral("name"), QString::fromUtf8(control.name)},
            {QStringLiteral("kind"), KindName(control.kind)},
            {QStringLiteral("left"), control.left},
            {QStringLiteral("top"), control.top},
            {QStringLiteral("tabIndex"), control.tabIndex},
            {QStringLiteral("caption"), QString::fromUtf8(control.caption)},
            {QStringLiteral("style"), StyleJson(*control.style)},
            {QStringLiteral("accessibleName"), Optional(control.accessibleName)},
            {QStringLiteral("enterPresses"), Optional(control.enterPresses)},
        };
        // A line runs from its left, top to a right, bottom.
        if (control.kind == Ui::ControlKind::Line) {
            // For a line the width and height fields hold the end point itself: left 100 and width
            // 500 mean a line that ends at 500, not at 600. The other names keep the page from
            // adding them to left and top.
            object.insert(QStringLiteral("right"), control.width);
            object.insert(QStringLiteral("bottom"), control.height);
        } else {
            object.insert(QStringLiteral("width"), control.width);
            object.insert(QStringLiteral("height"), control.height);
        }
        array.append(object);
    }
    return array;
}

QString FromView(std::string_view text)
{
    // A string_view need not end in a zero byte, so its size is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QJsonObject SectionJson(const Calculator::SectionControlNames &names)
{
    // The rule supplies the name and the warning, the names table the controls; names.section ties
    // the two together. A box the section doesn't have is written as null.
    const SectionRule &rule = SectionOf(names.section);
    // PR's n is its parts box, which the page sets up apart.
    const char *nBox = rule.reads.parts ? nullptr : names.n;
    return {
        {QStringLiteral("section"), FromView(rule.name)},
        {QStringLiteral("mBox"), Optional(names.m)},
        {QStringLiteral("nBox"), Optional(nBox)},
        {QStringLiteral("button"), QString::fromUtf8(names.button)},
        {QStringLiteral("resultBox"), QString::fromUtf8(names.result)},
        {QStringLiteral("warningTitle"), FromView(rule.warning.title)},
        {QStringLiteral("warningMessage"), FromView(rule.warning.message)},
    };
}

// The name of the box that holds the parts list.
QString PartsBoxName()
{
    // Takes the first section whose rule reads parts; its n names the box. This is the name that
    // SectionJson() leaves out of nBox. If no section reads parts, the name is empty.
    for (const Calculator::SectionControlNames &names : Calculator::sectionControls)
        if (SectionOf(names.section).reads.parts)
            return QString::fromUtf8(names.n);
    return {};
}

// A message box's button as Qt's Catalan catalogue words it, without its
// access key's ampersand.
QString ButtonText(const char *english)
{
    // The English text is the key of the lookup, so it must be given with its ampersand, as in
    // "&Yes". The ampersand is removed from the result, where it may stand before another letter.
    // With no translation found, translate() returns the key, and "&Yes" becomes "Yes".
    return QCoreApplication::translate("QPlatformTheme", english).remove(QLatin1Char('&'));
}

// Calls the window's own text functions, so a wording changed there reaches the page when the
// layout is next written.
QJsonObject TextsJson()
{
    using namespace Ui::Texts;
    // The sample number 2 brings out the plural, and replace() changes every "2" it finds, so
    // these wordings must hold no other. In the text parts, {count} stands for the number alone.
    // In partAdded, partReplaced, partRemoved and listEmptied it stands for the whole phrase,
    // number and noun, so that noParts, onePart or parts can be put there. If "2 parts" were
    // worded otherwise in PartChanged(), the replacement would find nothing and the sample number
    // would stay in the text.
    return {
        {QStringLiteral("warningButton"), ButtonText("OK")},
        {QStringLiteral("yes"), ButtonText("&Yes")},
        {QStringLiteral("no"), ButtonText("&No")},
        {QStringLiteral("infoMenu"), InfoMenu()},
        {QStringLiteral("aboutCommand"), AboutCommand()},
        {QStringLiteral("colorCommand"), ColorCommand()},
        {QStringLiteral("helpTitle"), HelpTitle()},
        {QStringLiteral("close"), Close()},
        {QStringLiteral("copyExactValue"), CopyExactValue()},
        {QStringLiteral("showCalculation"), ShowCalculation()},
        {QStringLiteral("copyRow"), CopyRow()},
        {QStringLiteral("copySelectedLines"), CopySelectedLines()},
        {QStringLiteral("copyExactRow"), CopyExactRow()},
        {QStringLiteral("emptyPartsList"), EmptyPartsList()},
        {QStringLiteral("removePartQuestion"), PartsQuestionText(PartsQuestion::RemovePart, part)},
        {QStringLiteral("removePartTitle"), PartsQuestionTitle(PartsQuestion::RemovePart)},
        {QStringLiteral("emptyListQuestion"), PartsQuestionText(PartsQuestion::EmptyList, part)},
        {QStringLiteral("emptyListTitle"), PartsQuestionTitle(PartsQuestion::EmptyList)},
        {QStringLiteral("noParts"), PartsCount(0)},
        {QStringLiteral("onePart"), PartsCount(1)},
        {QStringLiteral("parts"), PartsCount(2).replace(QStringLiteral("2"), count)},
        {QStringLiteral("partAdded"),
         PartChanged(PartChange::Added, part, 2).replace(QStringLiteral("2 parts"), count)},
        {QStringLiteral("partReplaced"),
         PartChanged(PartChange::Replaced, part, 2).replace(QStringLiteral("2 parts"), count)},
        {QStringLiteral("partRemoved"),
         PartChanged(PartChange::Removed, part, 2).replace(QStringLiteral("2 parts"), count)},
        {QStringLiteral("listEmptied"),
         PartChanged(PartChange::Emptied, part, 0).replace(PartsCount(0), count)},
        {QStringLiteral("exactNote"), ExactNote(value, value)},
        {QStringLiteral("exactNoteRounded"), ExactNote(value, QStringLiteral("-"))},
        {QStringLiteral("result"), Result(value)},
        {QStringLiteral("rowResult"), RowResult(2).replace(QStringLiteral("2"), count)},
        {QStringLiteral("rowLine"), RowLine(QStringLiteral("{index}"), QStringLiteral("{count}"))},
        {QStringLiteral("calculationTitle"), CalculationTitle()},
        {QStringLiteral("copyAll"), CopyAll()},
        {QStringLiteral("print"), PrintCommand()},
        {QStringLiteral("save"), SaveCommand()},
        // The problem ("C52,5") is the page's to put in, as the window does.
        {QStringLiteral("calculationFileName"),
         CalculationFileName(QStringLiteral("{problem}"), QStringLiteral("txt"))},
    };
}

QJsonObject ColorDialogJson()
{
    // All the captions but OK come from this entry; OK is written out below.
    const ColorCaptions &captions = *ColorCaptionsIn(0);
    return {
        {QStringLiteral("title"), QString::fromUtf8(captions.title)},
        {QStringLiteral("original"), QString::fromUtf8(captions.original)},
        {QStringLiteral("alternative"), QString::fromUtf8(captions.alternative)},
        {QStringLiteral("pick"), QString::fromUtf8(captions.pick)},
        {QStringLiteral("cancel"), QString::fromUtf8(captions.cancel)},
        {QStringLiteral("ok"), QStringLiteral("OK")},
    };
}

QJsonObject AboutJson()
{
    QJsonObject about{
        {QStringLiteral("title"), AboutTitle()},
        {QStringLiteral("applicationTitle"), QString::fromLatin1(About::applicationTitle)},
        {QStringLiteral("version"), AboutVersion()},
    };
    // The texts are found by control name among the form's controls, and the others are passed
    // over. A control renamed in that table would drop its member from the object without any
    // error.
    for (const Ui::Control &control : FQuantControls()) {
        const QString name = QString::fromUtf8(control.name);
        if (name == QStringLiteral("lblDescription"))
            about.insert(QStringLiteral("description"), QString::fromUtf8(control.caption));
        else if (name == QStringLiteral("lblDisclaimer"))
            about.insert(QStringLiteral("disclaimer"), QString::fromUtf8(control.caption));
        else if (name == QStringLiteral("cmdOK"))
            about.insert(QStringLiteral("ok"), QString::fromUtf8(control.caption));
    }
    return about;
}

} // namespace

QJsonObject PageLayout()
{
    QJsonArray sections;
    // Keeps the order of sectionControls, one object for each entry.
    for (const Calculator::SectionControlNames &names : Calculator::sectionControls)
        sections.append(SectionJson(names));
    // The window's width and height are in twips, while a style's lineWidthPixels is in pixels, so
    // the page can't scale both alike. The member names are what the page reads by, and a renamed
    // one must be changed on both sides.
    return {
        {QStringLiteral("window"),
         QJsonObject{
             {QStringLiteral("name"), QStringLiteral("FTovan")},
             {QStringLiteral("title"), QString::fromUtf8(Calculator::windowTitle)},
             {QStringLiteral("width"), Calculator::clientWidthTwips},
             {QStringLiteral("height"), Calculator::clientHeightTwips},
             {QStringLiteral("background"), ColorJson(Calculator::designBackground)},
             {QStringLiteral("partsBox"), PartsBoxName()},
         }},
        {QStringLiteral("controls"), ControlsJson(Calculator::FTovanControls())},
        {QStringLiteral("sections"), sections},
        {QStringLiteral("texts"), TextsJson()},
        {QStringLiteral("color"), ColorDialogJson()},
        {QStringLiteral("about"), AboutJson()},
    };
}

} // namespace Tovan::WebLayout
