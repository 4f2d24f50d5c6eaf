#include "ui/shapes.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace Tovan::Ui {

namespace {

// A screen reader meets a formula box as one text: its accessible name reads
// the formula in words, where the labels on it are scattered pieces.
QAccessibleInterface *FormulaBoxAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String("Tovan::Ui::RoundedBox") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
}

} // namespace

RoundedBox::RoundedBox(ColorValue fill, QWidget *parent) : QWidget(parent), fill(fill)
{
    static const bool installed = [] {
        QAccessible::installFactory(FormulaBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(ToQColor(fill, palette()));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The corners' radius of the classic rounded-rectangle shape: a tenth of
    // the shorter side.
    const qreal radius = std::min(box.width(), box.height()) / 10.0 + 4.0;
    painter.drawRoundedRect(box, radius, radius);
}

LineShape::LineShape(ColorValue color, QWidget *parent) : QWidget(parent), color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color, palette()));
}

} // namespace Tovan::Ui
