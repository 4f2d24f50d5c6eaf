/*
 * Turns a table of controls into live widgets and keeps them legible when the window's palette
 * changes. BuildForm creates the widgets by layer, names and styles them, then runs further passes
 * that look them up by name to wire Enter, space the formula captions and chain the tab order.
 * KeepReadable works on the finished widgets: it looks them up by the same names and takes the
 * colours they have then as the design, so it has to run after BuildForm. Text and combo boxes get
 * their contrast edge through a dynamic property, which one class sets and the other paints.
 */
#include "ui/form.h"

#include "ui/accessibletext.h"
#include "ui/captionfit.h"
#include "ui/controls.h"
#include "ui/eventhook.h"
#include "ui/focusring.h"
#include "ui/shapes.h"
#include "ui/textlimit.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>
#include <vector>

#ifdef Q_OS_WIN
#include <QEvent>

#include <windows.h>
#endif

namespace Tovan::Ui {

namespace {

bool IsEnter(const QKeyEvent &key)
{
    // Keypad Enter arrives with KeypadModifier set, so that one flag is masked out; Enter with
    // Shift, Ctrl or Alt does not count.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A command button that Enter and keypad Enter press while it has the
// focus, as on the platform the forms come from. It never becomes a
// window's default button by that.
class CommandButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (IsEnter(*event)) {
            click();
            // The base class is not called, so the key press stays accepted and does not travel on
            // to the dialog.
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// Enter in an input box presses its section's button, as in a calculator.
void PressOnEnter(QLineEdit &box, QPushButton &button)
{
    OnEvent(box, [&button](QEvent &event) {
        // The type is tested first because the cast holds only for a key event.
        if (event.type() != QEvent::KeyPress || !IsEnter(static_cast<QKeyEvent &>(event)))
            return false;
        button.click();
        return true;
    });
}

constexpr const char *edgeProperty = "tovanEdge";

// A text or combo box that draws an edge around itself where it is given
// one (the edge property, a colour), above its style's frame.
template <class Box> class EdgedBox : public Box {
public:
    using Box::Box;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Box::paintEvent(event);
        // A box without the property yields an invalid colour, so it looks just as its style draws
        // it.
        const QColor edge = this->property(edgeProperty).template value<QColor>();
        if (!edge.isValid())
            return;
        QPainter painter(this);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(Qt::NoBrush);
        // A pen one pixel wide is centred on its path, so the path is moved in by half a pixel to
        // fill exactly the outermost pixels. For a box of 100 by 20 it runs from 0.5 to 99.5
        // across and from 0.5 to 19.5 down.
        painter.drawRect(QRectF(this->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// Drawing layers, bottom first.
int Layer(ControlKind kind)
{
    switch (kind) {
    case ControlKind::FormulaBox:
        return 0;
    case ControlKind::Label:
    case ControlKind::Line:
        return 1;
    default:
        return 2;
    }
}

// Makes the bare widget for one table row; name, rectangle and fonts follow in BuildForm. A new
// ControlKind needs a case here, as BuildForm uses the result at once.
QWidget *Create(const Control &control, QWidget &parent)
{
    const QString caption = QString::fromUtf8(control.caption ? control.caption : "");
    const Style &style = *control.style;
    switch (control.kind) {
    case ControlKind::TextBox: {
        auto *box = new EdgedBox<QLineEdit>(caption, &parent);
        ReadWholeText(*box);
        box->setAlignment(style.alignment | Qt::AlignVCenter);
        LimitTextLength(*box);
        LimitUndoSteps(*box);
        return box;
    }
    case ControlKind::Button: {
        auto *button = new CommandButton(caption, &parent);
        // In a dialog a push button is auto-default from the start, and Enter pressed elsewhere
        // could then set it off.
        button->setAutoDefault(false);
        GiveCaptionRoom(*button);
        return button;
    }
    case ControlKind::ComboBox: {
        auto *combo = new EdgedBox<QComboBox>(&parent);
        // This has to come before lineEdit() is used: a combo box that is not editable has no line
        // edit and returns null.
        combo->setEditable(true);
        LimitTextLength(*combo->lineEdit());
        LimitUndoSteps(*combo->lineEdit());
        return combo;
    }
    case ControlKind::ListBox:
        return new QListWidget(&parent);
    case ControlKind::OptionButton:
        return new QRadioButton(caption, &parent);
    case ControlKind::Label: {
        auto *label = new CaptionLabel(caption, &parent);
        // Otherwise Qt would guess the format, and a caption that looks like markup would be drawn
        // as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(style.alignment | Qt::AlignTop);
        label->setWordWrap(style.wordWrap);
        return label;
    }
    case ControlKind::FormulaBox:
        return new RoundedBox(style.backColor.value_or(threeDLight), &parent);
    case ControlKind::Line:
        return new LineShape(style.foreColor.value_or(0), &parent);
    case ControlKind::PictureBox:
        return new QLabel(&parent);
    }
    return nullptr;
}

// A colour left empty in the style leaves the widget's palette alone. Lines and formula boxes are
// passed over for the colour that Create already gave to their constructors.
void ApplyStyle(QWidget &widget, const Control &control)
{
    const Style &style = *control.style;
    widget.setFont(DesignFont(style.fontFamily, style.fontPoints, style.fontFlags));
    if (style.foreColor && control.kind != ControlKind::Line)
        SetForeColor(widget, *style.foreColor);
    if (style.backColor && control.kind != ControlKind::FormulaBox)
        SetBackColor(widget, *style.backColor);
    if (control.accessibleName)
        widget.setAccessibleName(QString::fromUtf8(control.accessibleName));
}

#ifdef Q_OS_WIN
// Windows gives every window without an owner a taskbar button, except a
// tool window. The dialogs keep their own frame and have no owner, so the
// tool-window style is set on the native window each time it is about to be
// shown (Qt rewrites the styles when it recreates the window).
class NoTaskbarEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            HideFromTaskbar(*static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void HideFromTaskbar(QWidget &window)
    {
        // winId() creates the native window if there is none yet, so there is a handle to set the
        // style on.
        const auto hwnd = reinterpret_cast<HWND>(window.winId());
        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        const LONG_PTR wanted = (style | WS_EX_TOOLWINDOW) & ~LONG_PTR(WS_EX_APPWINDOW);
        // On a later show of the same native window the style is already in place, and the frame
        // need not be worked out again.
        if (style == wanted)
            return;
        const QRect geometry = window.geometry();
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE, wanted);
        // Windows applies a changed frame style only after SWP_FRAMECHANGED; the other flags keep
        // position, size, stacking order and activation as they are.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // The tool-window frame is thinner: the client area keeps its place and size.
        window.setGeometry(geometry);
    }
};
#endif

} // namespace

namespace {

// WCAG 2.1's least contrast for text, and for large text and the edges of
// controls.
constexpr double textContrast = 4.5;
constexpr double largeContrast = 3.0;

bool IsLargeText(const Style &style)
{
    // Bold lowers the limit: 14 points bold is large and needs 3:1, 14 points regular is not and
    // needs 4.5:1.
    return style.fontPoints >= 18 || (style.fontPoints >= 14 && (style.fontFlags & Bold));
}

// Holds the design colours of the captions and adjusts them from there. It is a child of form, so
// its reference to form and the hook's use of this last as long as the form does.
class Readability : public QObject {
public:
    Readability(QWidget &form, std::span<const Control> controls, ColorValue designBackground)
        : QObject(&form), form(form), designBackground(designBackground)
    {
        // The formula boxes are gathered first, since a label may stand before its box in the
        // table.
        std::vector<QRect> boxes;
        for (const Control &control : controls)
            if (control.kind == ControlKind::FormulaBox)
                boxes.push_back(ControlRect(control));
        for (const Control &control : controls) {
            auto *widget = form.findChild<QWidget *>(QLatin1String(control.name));
            if (!widget)
                continue;
            if (control.kind == ControlKind::TextBox || control.kind == ControlKind::ComboBox)
                edged.push_back(widget);
            if (control.kind != ControlKind::Label || control.style->backColor)
                continue;
            // The centre decides where a label belongs, as in BuildForm, so one that juts out over
            // the edge of a box still counts as on it.
            const QPoint centre = ControlRect(control).center();
            if (std::any_of(boxes.begin(), boxes.end(),
                            [&](const QRect &box) { return box.contains(centre); }))
                continue;
            // The colour is stored once, so that each later change starts from the design and not
            // from an already adjusted colour.
            captions.push_back({widget, widget->palette().color(QPalette::WindowText),
                                IsLargeText(*control.style) ? largeContrast : textContrast});
        }
        // apply() changes the palettes of labels, not that of form, so it does not set off this
        // hook again.
        OnEvent(form, [this](QEvent &event) {
            if (event.type() == QEvent::PaletteChange)
                apply();
            return false;
        });
        // No event announces the palette that form already has.
        apply();
    }

private:
    struct Caption {
        QWidget *label;
        QColor design;
        double contrast;
    };
    QWidget &form;
    const ColorValue designBackground;
    std::vector<Caption> captions;
    std::vector<QWidget *> edged;

    void apply()
    {
        const QColor background = form.palette().color(QPalette::Window);
        // On the design background every stored colour is put back and every edge removed, so a
        // change of background can be fully undone.
        const bool design = background == ToQColor(designBackground, form.palette());
        for (const Caption &caption : captions) {
            const QColor color = design
                                     ? caption.design
                                     : ReadableColor(caption.design, background, caption.contrast);
            if (caption.label->palette().color(QPalette::WindowText) == color)
                continue;
            QPalette palette = caption.label->palette();
            palette.setColor(QPalette::WindowText, color);
            caption.label->setPalette(palette);
        }
        for (QWidget *box : edged) {
            const QColor fill = box->palette().color(QPalette::Base);
            // A white box on a white background has a ratio of 1 and gets a black edge; on black
            // the ratio is 21 and it gets none.
            const bool faint = !design && ContrastRatio(fill, background) < largeContrast;
            // Setting an invalid QVariant removes a dynamic property, and reading it then gives an
            // invalid one again, so the comparison below also holds for boxes without an edge.
            const QVariant edge = faint ? QVariant(StandOutColor(background)) : QVariant();
            if (box->property(edgeProperty) != edge) {
                box->setProperty(edgeProperty, edge);
                // Qt does not repaint a widget when a dynamic property changes.
                box->update();
            }
        }
    }
};

} // namespace

void KeepReadable(QWidget &form, std::span<const Control> controls, ColorValue designBackground)
{
    // The form owns the object and deletes it. The table is read only in the constructor, so it
    // need not outlive this call.
    new Readability(form, controls, designBackground);
}

QRect ControlRect(const Control &control)
{
    if (control.kind != ControlKind::Line)
        return TwipsRect(control.left, control.top, control.width, control.height);
    // A line's width and height are its end point; the rectangle covers the
    // pen along the line.
    const int pen = control.style->lineWidthPixels * twipsPerPixel;
    // A line from (600, 900) to (3000, 900) has width 3000 and height 900 in the table: it becomes
    // 2400 wide, and its height of 0 is raised to the pen's.
    return TwipsRect(control.left, control.top, std::max(control.width - control.left, pen),
                     std::max(control.height - control.top, pen));
}

void SetUpFixedDialog(QWidget &dialog, const QRect &screenTwips)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setWindowModality(Qt::NonModal);
    // Qt quits when the last window with this attribute closes; without it an open dialog does not
    // count.
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    dialog.setGeometry(
        TwipsRect(screenTwips.x(), screenTwips.y(), screenTwips.width(), screenTwips.height()));
    // The size is fixed only now, as it is taken from the geometry just set.
    dialog.setFixedSize(dialog.size());
#ifdef Q_OS_WIN
    dialog.installEventFilter(new NoTaskbarEntry(&dialog));
#endif
}

void BuildForm(QWidget &parent, std::span<const Control> controls)
{
    // Pointers into the table are sorted, not the table itself; the stable sort keeps the table's
    // order within a layer.
    std::vector<const Control *> byLayer;
    for (const Control &control : controls)
        byLayer.push_back(&control);
    // Siblings created later are drawn above earlier ones.
    std::stable_sort(byLayer.begin(), byLayer.end(), [](const Control *a, const Control *b) {
        return Layer(a->kind) < Layer(b->kind);
    });

    std::vector<std::pair<int, QWidget *>> focusOrder;
    for (const Control *control : byLayer) {
        QWidget *widget = Create(*control, parent);
        // The later passes and KeepReadable find the widget by this name, so names have to differ
        // within a form.
        widget->setObjectName(QString::fromLatin1(control->name));
        widget->setGeometry(ControlRect(*control));
        ApplyStyle(*widget, *control);
        if (control->tabIndex >= 0)
            focusOrder.emplace_back(control->tabIndex, widget);
        else
            widget->setFocusPolicy(Qt::NoFocus);
    }
    // A separate pass, because a box may be created before the button it presses.
    for (const Control &control : controls)
        if (control.kind == ControlKind::TextBox && control.enterPresses) {
            auto &box = Child<QLineEdit>(parent, control.name);
            PressOnEnter(box, Child<QPushButton>(parent, control.enterPresses));
            FitTextToBox(box);
        }
    // The captions on each formula box keep clear of each other.
    for (const Control &box : controls) {
        if (box.kind != ControlKind::FormulaBox)
            continue;
        // Each formula box gets its own list, made of the labels whose centre lies on it.
        std::vector<CaptionLabel *> onBox;
        for (const Control &control : controls)
            if (control.kind == ControlKind::Label
                && ControlRect(box).contains(ControlRect(control).center()))
                if (auto *label =
                        dynamic_cast<CaptionLabel *>(&Child<QLabel>(parent, control.name)))
                    onBox.push_back(label);
        KeepFormulaCaptionsClear(onBox);
    }
    std::stable_sort(focusOrder.begin(), focusOrder.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // setTabOrder puts the second widget right after the first, so the pairs must run in ascending
    // order. Indexes 7, 0 and 3 are sorted to 0, 3, 7 and linked as 0 to 3, then 3 to 7; gaps do
    // no harm.
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    new FocusRing(parent);
}

} // namespace Tovan::Ui
