// Room for captions whose font's line is taller than the design gave its
// control, as the design's fonts can be where the system substitutes them
// (wine's "MS Sans Serif" has a line of 16 pixels at 8.25 points, Windows'
// 13). The controls keep their design rectangles; only where the caption is
// laid out inside them changes, so that no row of its pixels is cut off.
#pragma once

#include <QLabel>
#include <QProxyStyle>

#include <vector>

class QLineEdit;
class QPushButton;

namespace Tovan::Ui {

// The style of the command buttons: the caption of a button too short for
// its font's line uses the button's whole height inside its one-pixel
// border, instead of the frame's width of blank that styles keep.
class CaptionRoomStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

// Gives button the shared CaptionRoomStyle.
void GiveCaptionRoom(QPushButton &button);

// Widens a button that a layout places (not one of a design's fixed
// rectangles) so that its contents hold the pixels its caption paints,
// found by drawing it: a bitmap font at a size it lacks (wine's "MS Sans
// Serif") paints wider than its measures, and the style clips a caption
// measured too wide for the contents to them, so that "Imprimeix…" lost
// its first letter.
void FitButtonToCaption(QPushButton &button);

// The pixels a text paints when laid out in box with these alignment and
// wrap flags, not clipped to it: from its highest to its lowest and its
// leftmost to its rightmost visibly painted pixel, drawn at the screen's
// device pixel ratio and given in logical pixels. Found by drawing it, so that it
// is exact for outline and bitmap fonts alike. Empty for a blank text.
QRect InkRect(const QFont &font, const QRect &box, int flags, const QString &text,
              qreal devicePixelRatio = 1);

// A label of a window's design, that keeps its caption inside it. It fits
// its caption as it is first painted, when its font, size and text are set
// and its font is loaded anyway (fitting as the form is built would load
// every font before the window is on the screen); fitCaption() fits it at
// once:
// - a single-line caption whose font's line is taller than the label, and
//   whose letters therefore run below it, is centred in the label's height
//   instead of hanging from its top; a first letter that reaches left of
//   the label moves right;
// - a wrapped caption whose lines do not fit has them closer together,
//   never touching, with its first letters at the label's top, and where
//   that is not enough a pixel size or two less.
// The label's rectangle stays.
class CaptionLabel : public QLabel {
public:
    using QLabel::QLabel;
    void fitCaption();
    // Where the font's measures put the caption, a little larger than its
    // pixels.
    QRect measuredCaption() const;
    // The pixels the caption paints, where the label paints them.
    QRect captionInk() const;
    // True when the label lays its caption out itself, not as QLabel does.
    bool drawsItself() const { return lineStep != 0 || shift != QPoint() || !drawnText.isEmpty(); }
    // Moves the caption by offset pixels from where its layout puts it.
    void shiftCaption(QPoint offset);
    QPoint captionShift() const { return shift; }
    // Draws shown in place of the caption, which stays the label's text
    // (empty: the caption itself).
    void drawInstead(const QString &shown);
    QString shownCaption() const { return drawnText.isEmpty() ? text() : drawnText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool fitted = false;
    bool painted = false;
    int lineStep = 0; // 0: QLabel's own layout
    int lift = 0;     // blank rows above the first line's letters
    QPoint shift;     // from where the layout puts the caption
    QString drawnText;

    void fitLine();
    void fitLines();
    // Its caption changed: painted again if it has been painted.
    void updateIfPainted();
    void drawLines(QPainter &painter) const;
};

// The captions of one formula box kept clear of each other's letters, as the
// first of them is painted: a symbol with limits above and below it (Σ)
// moves, or where it must, shrinks a pixel size or two, to keep a blank row
// from each; an exponent (a smaller caption over a formula's line) stands in
// a gap of the line's letters, a blank column from them, moved within its
// label where it has to, and where no gap is wide enough the line's blanks
// grow a little until one is. The labels' rectangles stay.
void KeepFormulaCaptionsClear(const std::vector<CaptionLabel *> &labels);

// An input box that shows its whole text where its text margins and its
// frame leave room for it: a text too wide for the box at its font takes
// the margins down to a pixel beside the frame, then the narrow cut of the
// font, then a pixel size or two less, as much as it needs and no more. A
// text that does not fit even so scrolls, as in any text box. The box's
// rectangle stays, and so does its font for every text that fits it.
void FitTextToBox(QLineEdit &box);

// The width of the line that box lays its text out in, inside its frame and
// its text margins; a text of w pixels shows whole when w + 1 (the cursor)
// fits.
int TextLineWidth(const QLineEdit &box);

} // namespace Tovan::Ui
