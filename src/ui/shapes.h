// The two drawn controls of the forms: a filled rounded rectangle and a
// straight line.
#pragma once

#include "ui/widgetcolors.h"

#include <QWidget>

namespace Tovan::Ui {

class RoundedBox : public QWidget {
    Q_OBJECT

public:
    RoundedBox(ColorValue fill, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorValue fill;
};

// A horizontal or vertical line: the widget's own rectangle, as long as the
// line and as wide as its pen.
class LineShape : public QWidget {
    Q_OBJECT

public:
    LineShape(ColorValue color, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorValue color;
};

} // namespace Tovan::Ui
