// Tooltips that stay within the screen, however long their text.
#pragma once

#include <QString>

class QWidget;

namespace Tovan::Ui {

// text with its lines broken so that a tooltip over near is no wider than
// a share of near's screen: an exact count has hundreds of digits.
QString ScreenWideTooltip(const QString &text, const QWidget &near);

} // namespace Tovan::Ui
