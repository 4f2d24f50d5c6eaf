// A ring around the control that has the keyboard focus. The style's own
// focus frame is faint on a coloured background; the ring is black or white,
// whichever stands out more from the window's background, and it changes
// neither the control's colours nor its geometry.
#pragma once

#include <QPointer>
#include <QWidget>

namespace Tovan::Ui {

class FocusRing : public QWidget {
    Q_OBJECT

public:
    // The ring follows the focus among the controls built on form.
    explicit FocusRing(QWidget &form);

    QColor color() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(QWidget *focused);

    QWidget &form;
    QPointer<QWidget> target;
};

// How far two colours stand apart for the eye, from 1 (the same) to 21
// (black on white), as accessibility guidelines measure it.
double ContrastRatio(const QColor &a, const QColor &b);

// The colour nearest to design that stands at least ratio apart from
// background: design itself where it does, else design mixed with black or
// with white, as little as it takes, whichever comes out nearer to design.
QColor ReadableColor(const QColor &design, const QColor &background, double ratio);

// Black or white, whichever stands out more from background.
QColor StandOutColor(const QColor &background);

} // namespace Tovan::Ui
