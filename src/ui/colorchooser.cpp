#include "ui/colorchooser.h"

#ifdef Q_OS_WIN
#include <QWidget>

#include <windows.h>

#include <commdlg.h>

#include <array>
#else
#include <QColorDialog>
#endif

namespace Tovan::Ui {

#ifdef Q_OS_WIN
// Qt 6.4's Windows plugin draws its own colour dialog rather than the
// system's, so the common colour dialog is called directly.
QColor QtColorChooser::choose(const QColor &initial, QWidget *parent)
{
    // The custom colours the user defines stay for the whole run, as the
    // system's own programs keep them.
    static std::array<COLORREF, 16> customColors = [] {
        std::array<COLORREF, 16> white;
        white.fill(RGB(255, 255, 255));
        return white;
    }();
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = parent ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
    chooser.rgbResult = RGB(initial.red(), initial.green(), initial.blue());
    chooser.lpCustColors = customColors.data();
    chooser.Flags = CC_RGBINIT | CC_ANYCOLOR;
    if (!ChooseColorW(&chooser))
        return QColor();
    return QColor(GetRValue(chooser.rgbResult), GetGValue(chooser.rgbResult),
                  GetBValue(chooser.rgbResult));
}
#else
QColor QtColorChooser::choose(const QColor &initial, QWidget *parent)
{
    return QColorDialog::getColor(initial, parent);
}
#endif

} // namespace Tovan::Ui
