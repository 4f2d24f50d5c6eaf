#include "ui/widgetcolors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QWidget>

#include <array>

namespace Tovan::Ui {

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The standard system colour indices, each on the nearest palette role.
constexpr std::array<SystemColor, systemColorCount> systemColors{{
    {QPalette::Active, QPalette::Mid},             // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},     // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Mid},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tooltip background
}};

constexpr const char *backColorProperty = "tovanBackColor";

// The role that paints a control's background: the text area of text, combo
// and list boxes (a combo box's edit field takes it from the combo box), the
// face of anything else.
QPalette::ColorRole FillRole(const QWidget &widget)
{
    if (qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QComboBox *>(&widget)
        || qobject_cast<const QAbstractItemView *>(&widget))
        return QPalette::Base;
    return widget.backgroundRole();
}

} // namespace

QColor ToQColor(ColorValue value, const QPalette &palette)
{
    if (!IsShowableColor(value))
        return {};
    if (value < 0) {
        const SystemColor &system = systemColors[static_cast<std::uint32_t>(value) & 0xFFu];
        return palette.color(system.group, system.role);
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor ToQColor(ColorValue value)
{
    return ToQColor(value, QApplication::palette());
}

ColorValue FromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

void SetBackColor(QWidget &widget, ColorValue value)
{
    const QColor color = ToQColor(value, widget.palette());
    if (!color.isValid())
        return;
    widget.setProperty(backColorProperty, value);
    // A main window's background is that of its client area, below the menu
    // bar, which keeps the system's colours.
    QWidget *painted = &widget;
    if (auto *mainWindow = qobject_cast<QMainWindow *>(&widget);
        mainWindow && mainWindow->centralWidget())
        painted = mainWindow->centralWidget();
    QPalette palette = painted->palette();
    palette.setColor(FillRole(*painted), color); // every colour group, disabled included
    painted->setPalette(palette);
    // A combo box draws its own frame around the edit field.
    painted->setAutoFillBackground(!qobject_cast<QComboBox *>(painted));
}

ColorValue BackColor(const QWidget &widget)
{
    const QVariant stored = widget.property(backColorProperty);
    if (stored.isValid())
        return stored.value<ColorValue>();
    return FromQColor(widget.palette().color(QPalette::Window));
}

void SetForeColor(QWidget &widget, ColorValue value)
{
    const QColor color = ToQColor(value, widget.palette());
    if (!color.isValid())
        return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget.setPalette(palette);
}

} // namespace Tovan::Ui
