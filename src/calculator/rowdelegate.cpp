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

// The list is narrow: its text keeps one pixel from each side, not the
// style's wider margins, so that a long coefficient keeps more digits.
constexpr int textMargin = 1;

} // namespace

RowLineDelegate::RowLineDelegate(int lineHeight, QObject *parent)
    : QStyledItemDelegate(parent), lineHeight(lineHeight)
{
}

QSize RowLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), lineHeight};
}

QRect RowLineDelegate::textRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    return StyleOf(item)
        .subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget)
        .adjusted(textMargin, 0, -textMargin, 0);
}

QString RowLineDelegate::shownText(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const int width = textRect(option, index).width();
    const QFontMetrics metrics(item.font);
    return QString::fromStdString(
        Tovan::FitRowLine(item.text.toStdString(), [&](const std::string &text) {
            return metrics.horizontalAdvance(QString::fromStdString(text)) <= width;
        }));
}

void RowLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    // The style draws the line's background, selection and focus; the text
    // is drawn here, within textRect.
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = shownText(option, index);
    item.text.clear();
    StyleOf(item).drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, role));
    painter->drawText(textRect(option, index),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace Calculator
