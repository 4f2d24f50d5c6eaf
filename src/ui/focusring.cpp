#include "ui/focusring.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Ui {

namespace {

constexpr int ringPixels = 2;
constexpr int gapPixels = 1; // between the control and the ring

double RelativeLuminance(const QColor &color)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
           + 0.0722 * linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

FocusRing::FocusRing(QWidget &form) : QWidget(&form), form(form)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *focused) { follow(focused); });
}

QColor FocusRing::color() const
{
    const QColor background = form.palette().color(QPalette::Window);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

void FocusRing::follow(QWidget *focused)
{
    // A combo box's edit field stands for the combo box.
    QWidget *control = focused;
    while (control && control->parentWidget() != &form)
        control = control->parentWidget();
    target = control;
    if (!control || control == this) {
        hide();
        return;
    }
    const int margin = ringPixels + gapPixels;
    setGeometry(control->geometry().adjusted(-margin, -margin, margin, margin));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    // The ring alone: the frame between the outer edge and the inner one.
    QPainterPath ring;
    ring.addRect(rect());
    ring.addRect(rect().adjusted(ringPixels, ringPixels, -ringPixels, -ringPixels));
    ring.setFillRule(Qt::OddEvenFill);
    QPainter(this).fillPath(ring, color());
}

} // namespace Ui
