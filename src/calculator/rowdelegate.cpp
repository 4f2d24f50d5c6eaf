#include "calculator/rowdelegate.h"

#include "core/rowfit.h"

#include <QApplication>
#include <QPainter>

namespace Calculator {

namespace {

const QStyle &StyleOf(const QStyleOptionViewItem &item)
{
    return item.widget ? *item.widget->style() : *QApplication::style();
}

} // namespace

RowLineDelegate::RowLineDelegate(int lineHeight, QObject *parent)
    : QStyledItemDelegate(parent), lineHeight(lineHeight)
{
}

QSize RowLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), lineHeight};
}

QString RowLineDelegate::shownText(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QStyle &style = StyleOf(item);
    // The style draws the text inside this rectangle, a margin from each side.
    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const int width =
        style.subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).width() - 2 * margin;
    const QFontMetrics metrics(item.font);
    return QString::fromStdString(
        Tovan::FitRowLine(item.text.toStdString(), [&](const std::string &text) {
            return metrics.horizontalAdvance(QString::fromStdString(text)) <= width;
        }));
}

void RowLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    item.text = shownText(option, index);
    item.textElideMode = Qt::ElideNone;
    StyleOf(item).drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
}

} // namespace Calculator
