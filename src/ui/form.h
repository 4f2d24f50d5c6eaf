// A window's static layout as data: one table of controls, each with its
// name, kind, twips rectangle, tab index, caption and style, from which the
// window's controls are built.
#pragma once

#include "ui/fonts.h"
#include "ui/widgetcolors.h"

#include <QWidget>

#include <optional>
#include <span>

namespace Tovan::Ui {

enum class ControlKind {
    TextBox,      // single-line text box
    Button,       // command button
    ComboBox,     // drop-down combo box with an edit field
    ListBox,      // list box of text lines
    OptionButton, // one of a group of radio buttons
    Label,        // static text
    FormulaBox,   // filled rounded rectangle
    Line,         // straight line: left, top to right, bottom (one of them equal)
    PictureBox,   // a picture at its own size
};

struct Style {
    const char *fontFamily = "MS Sans Serif";
    double fontPoints = 8.25;
    int fontFlags = Regular;
    std::optional<ColorValue> foreColor{}; // the system default when empty
    std::optional<ColorValue> backColor{}; // labels: transparent when empty
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    int lineWidthPixels = 1;
};

struct Control {
    const char *name;
    ControlKind kind;
    int left, top; // twips; a Line runs from (left, top) to (right, bottom)
    int width, height;
    int tabIndex; // -1: takes no focus
    const char *caption;
    const Style *style;
    const char *accessibleName = nullptr; // for a screen reader
    // An input box: the button of its section, which Enter presses; the box
    // shows its whole text where its frame leaves room for it.
    const char *enterPresses = nullptr;
};

// Builds the controls on parent: formula boxes at the bottom, labels and
// lines above them, interactive controls on top, the focus order by tab
// index, and a ring that shows which control has the focus. Labels, boxes
// and lines never take the focus; command buttons take Enter, and so does
// an input box, for its section's button.
void BuildForm(QWidget &parent, std::span<const Control> controls);

// Keeps what is built on form readable on any background that form's
// palette gives it: a caption on the background (not on a formula box, nor
// with a background of its own) whose colour stands less than 4.5:1 apart
// from it (3:1 for text of 14 points bold or 18 points and more) is drawn in
// the nearest colour that does, and a text or combo box whose fill stands
// less than 3:1 apart from it gets an edge in black or white. On
// designBackground every control keeps the design's colours.
void KeepReadable(QWidget &form, std::span<const Control> controls, ColorValue designBackground);

// The twips rectangle of a control as the table gives it.
QRect ControlRect(const Control &control);

// A modeless dialog with a fixed border, no minimize or maximize button, no
// owner and no taskbar entry, whose client area lies at screenTwips on the
// screen. It never keeps the program running once the main window has closed.
void SetUpFixedDialog(QWidget &dialog, const QRect &screenTwips);

} // namespace Tovan::Ui
