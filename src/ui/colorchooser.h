// The system colour chooser, modal, behind an interface so that tests
// answer for it.
#pragma once

#include <QColor>

class QWidget;

namespace Tovan::Ui {

class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    // Opens on initial; the picked colour, or an invalid colour when the
    // user cancels.
    virtual QColor choose(const QColor &initial, QWidget *parent) = 0;
};

class QtColorChooser : public ColorChooser {
public:
    QColor choose(const QColor &initial, QWidget *parent) override;
};

} // namespace Tovan::Ui
