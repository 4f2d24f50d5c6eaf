/*
 * Measures colour contrast by the WCAG formula, picks colours that reach a wanted contrast, and
 * draws a ring around a form's focused control. The application's focusChanged signal drives
 * follow(), which places or hides the ring widget; painting takes black or white, whichever
 * contrasts more with the form's window colour.
 */
#include "ui/focusring.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Tovan::Ui {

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
    // The lighter colour goes on top, so the order of the arguments does not matter: black and
    // white give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableColor(const QColor &design, const QColor &background, double ratio)
{
    const QColor from = design.toRgb();
    if (ContrastRatio(from, background) >= ratio)
        return from;
    // In steps of 1/255 of the way to black or to white: black or white
    // themselves stand 4.58 or more apart from any colour, so one of the two
    // ways reaches any ratio up to that.
    QColor nearest = StandOutColor(background);
    // Negative until some mix reaches the ratio; if none does on either way, the black or white
    // chosen above is returned.
    double nearestDistance = -1;
    for (const QColor &to : {QColor(Qt::black), QColor(Qt::white)})
        for (int step = 1; step <= 255; ++step) {
            const auto mix = [step](int a, int b) {
                return int(std::floor(a + (b - a) * step / 255.0 + 0.5));
            };
            const QColor mixed(mix(from.red(), to.red()), mix(from.green(), to.green()),
                               mix(from.blue(), to.blue()));
            if (ContrastRatio(mixed, background) < ratio)
                continue;
            const double distance = std::pow(mixed.red() - from.red(), 2)
                                    + std::pow(mixed.green() - from.green(), 2)
                                    + std::pow(mixed.blue() - from.blue(), 2);
            if (nearestDistance < 0 || distance < nearestDistance) {
                nearest = mixed;
                nearestDistance = distance;
            }
            // Later steps on this way only lie further from the design colour; the other way is
            // still tried.
            break;
        }
    return nearest;
}

QColor StandOutColor(const QColor &background)
{
    return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

FocusRing::FocusRing(QWidget &form) : QWidget(&form), form(form)
{
    setObjectName(QStringLiteral("focusRing"));
    // The ring's rectangle also covers the control and is raised above it, so clicks have to pass
    // through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *focused) { follow(focused); });
}

QColor FocusRing::color() const
{
    return StandOutColor(form.palette().color(QPalette::Window));
}

void FocusRing::follow(QWidget *focused)
{
    // A combo box's edit field stands for the combo box.
    QWidget *control = focused;
    // Ends at the form's direct child, whose geometry shares the ring's coordinates, or at null
    // when the focus is nowhere, on the form itself or in another window.
    while (control && control->parentWidget() != &form)
        control = control->parentWidget();
    target = control;
    if (!control || control == this) {
        hide();
        return;
    }
    const int margin = ringPixels + gapPixels;
    // Three pixels more on each side: a control at (10, 10) of 80 x 20 gets a ring at (7, 7) of 86
    // x 26.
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

} // namespace Tovan::Ui
