#include "ui/form.h"

#include "ui/captionfit.h"
#include "ui/focusring.h"
#include "ui/shapes.h"
#include "ui/textlimit.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>
#include <vector>

#ifdef Q_OS_WIN
#include <QEvent>

#include <windows.h>
#endif

namespace Ui {

namespace {

// A command button that Enter and keypad Enter press while it has the
// focus, as on the platform the forms come from. It never becomes a
// window's default button by that.
class CommandButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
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

QWidget *Create(const Control &control, QWidget &parent)
{
    const QString caption = QString::fromUtf8(control.caption ? control.caption : "");
    const Style &style = *control.style;
    switch (control.kind) {
    case ControlKind::TextBox: {
        auto *box = new QLineEdit(caption, &parent);
        box->setAlignment(style.alignment | Qt::AlignVCenter);
        LimitTextLength(*box);
        return box;
    }
    case ControlKind::Button: {
        auto *button = new CommandButton(caption, &parent);
        button->setAutoDefault(false);
        GiveCaptionRoom(*button);
        return button;
    }
    case ControlKind::ComboBox: {
        auto *combo = new QComboBox(&parent);
        combo->setEditable(true);
        LimitTextLength(*combo->lineEdit());
        return combo;
    }
    case ControlKind::ListBox:
        return new QListWidget(&parent);
    case ControlKind::OptionButton:
        return new QRadioButton(caption, &parent);
    case ControlKind::Label: {
        auto *label = new CaptionLabel(caption, &parent);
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
        const auto hwnd = reinterpret_cast<HWND>(window.winId());
        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        const LONG_PTR wanted = (style | WS_EX_TOOLWINDOW) & ~LONG_PTR(WS_EX_APPWINDOW);
        if (style == wanted)
            return;
        const QRect geometry = window.geometry();
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE, wanted);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // The tool-window frame is thinner: the client area keeps its place and size.
        window.setGeometry(geometry);
    }
};
#endif

} // namespace

QRect ControlRect(const Control &control)
{
    if (control.kind != ControlKind::Line)
        return TwipsRect(control.left, control.top, control.width, control.height);
    // A line's width and height are its end point; the rectangle covers the
    // pen along the line.
    const int pen = control.style->lineWidthPixels * twipsPerPixel;
    return TwipsRect(control.left, control.top, std::max(control.width - control.left, pen),
                     std::max(control.height - control.top, pen));
}

void SetUpFixedDialog(QWidget &dialog, const QRect &screenTwips)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setWindowModality(Qt::NonModal);
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    dialog.setGeometry(
        TwipsRect(screenTwips.x(), screenTwips.y(), screenTwips.width(), screenTwips.height()));
    dialog.setFixedSize(dialog.size());
#ifdef Q_OS_WIN
    dialog.installEventFilter(new NoTaskbarEntry(&dialog));
#endif
}

void BuildForm(QWidget &parent, std::span<const Control> controls)
{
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
        widget->setObjectName(QString::fromLatin1(control->name));
        widget->setGeometry(ControlRect(*control));
        ApplyStyle(*widget, *control);
        if (control->tabIndex >= 0)
            focusOrder.emplace_back(control->tabIndex, widget);
        else
            widget->setFocusPolicy(Qt::NoFocus);
    }
    std::stable_sort(focusOrder.begin(), focusOrder.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    new FocusRing(parent);
}

} // namespace Ui
