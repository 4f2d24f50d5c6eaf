#include "ui/tooltips.h"

#include "core/textwrap.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

namespace Tovan::Ui {

namespace {

// The widest a tooltip's line may be, as a share of its screen's width:
// room for the tooltip's frame wherever on the screen it appears.
constexpr double widestLineShare = 0.6;

} // namespace

QString ScreenWideTooltip(const QString &text, const QWidget &near)
{
    const QScreen *screen = near.screen() ? near.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return text;
    const int widest = static_cast<int>(screen->availableGeometry().width() * widestLineShare);
    const QFontMetrics metrics(QToolTip::font());
    return QString::fromStdString(Tovan::WrapText(text.toStdString(), [&](const std::string &line) {
        return metrics.horizontalAdvance(QString::fromStdString(line)) <= widest;
    }));
}

} // namespace Tovan::Ui
