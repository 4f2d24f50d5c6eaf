#include "calculator/rowdelegate.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

namespace Tovan::Calculator {

namespace {

const QStyle &StyleOf(const QStyleOptionViewItem &item)
{
    return item.widget ? *item.widget->style() : *QApplication::style();
}

// A line takes the whole width of the list's viewport, whatever its own
// text's width.
QStyleOptionViewItem WholeWidth(const QStyleOptionViewItem &option)
{
    QStyleOptionViewItem whole(option);
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        whole.rect.setRight(view->viewport()->rect().right());
    return whole;
}

// The list is narrow: its text keeps one pixel from each side, not the
// style's wider margins, so that a long coefficient keeps more digits.
constexpr int textMargin = 1;

// What a shortened count keeps at the least, and how many pixel sizes less
// than the list's font the row may take for it.
constexpr std::size_t leastDigits = 4;
constexpr int mostPixelsLess = 2;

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
    Q_UNUSED(index);
    return WholeWidth(option).rect.adjusted(textMargin, 0, -textMargin, 0);
}

const RowLineDelegate::Layout &RowLineDelegate::layout(const QStyleOptionViewItem &option,
                                                       const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QAbstractItemModel *model = index.model();
    const int width = textRect(option, index).width();
    const int rows = model ? model->rowCount(index.parent()) : 0;
    const auto lineText = [&](int row) {
        return model->index(row, 0, index.parent()).data(Qt::DisplayRole).toString();
    };
    // The same lines in the same room and font lay out the same; a new row
    // changes its count of lines or its last line.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(width)
                            .arg(rows)
                            .arg(item.font.key(), rows > 0 ? lineText(0) : QString(),
                                 rows > 0 ? lineText(rows - 1) : QString());
    if (laidOutModel == model && laidOutKey == key)
        return laidOut;
    std::vector<Tovan::RowFitLine> lines;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex line = model->index(row, 0, index.parent());
        if (line.data(rowIndexRole).isValid())
            lines.push_back({line.data(rowIndexRole).toString().toStdString(),
                             line.data(rowCountRole).toString().toStdString()});
        else
            lines.push_back({{}, lineText(row).toStdString()});
    }
    if (rows == 0)
        lines.push_back({{}, item.text.toStdString()});
    for (int less = 0; less <= mostPixelsLess; ++less) {
        QFont font = item.font;
        if (less > 0)
            font.setPixelSize(item.font.pixelSize() - less);
        const QFontMetrics metrics(font);
        laidOut = {font, Tovan::FitRow(lines, width, [&](const std::string &text) {
                       return metrics.horizontalAdvance(QString::fromStdString(text));
                   })};
        if (laidOut.row.fewestDigits == 0 || laidOut.row.fewestDigits >= leastDigits
            || item.font.pixelSize() <= 0)
            break;
    }
    laidOutModel = model;
    laidOutKey = key;
    return laidOut;
}

QFont RowLineDelegate::rowFont(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return layout(option, index).font;
}

int RowLineDelegate::countLeft(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return layout(option, index).row.countLeft;
}

QString RowLineDelegate::shownText(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const Tovan::FittedRow &row = layout(option, index).row;
    const auto line = static_cast<std::size_t>(index.model() ? index.row() : 0);
    if (line >= row.counts.size())
        return {};
    if (row.indexes[line].empty())
        return QString::fromStdString(row.counts[line]);
    return QString::fromStdString(row.indexes[line] + " " + row.counts[line]);
}

void RowLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    // The style draws the line's background, selection and focus; the text
    // is drawn here, within textRect.
    QStyleOptionViewItem item(WholeWidth(option));
    initStyleOption(&item, index);
    const Layout &laid = layout(option, index);
    const auto line = static_cast<std::size_t>(index.model() ? index.row() : 0);
    item.text.clear();
    StyleOf(item).drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    if (line >= laid.row.counts.size())
        return;

    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    const QRect text = textRect(option, index);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->save();
    painter->setFont(laid.font);
    painter->setPen(item.palette.color(group, role));
    painter->setClipRect(text);
    const QString count = QString::fromStdString(laid.row.counts[line]);
    if (laid.row.indexes[line].empty()) {
        painter->drawText(text, flags, count);
    } else {
        painter->drawText(text, flags, QString::fromStdString(laid.row.indexes[line]));
        painter->drawText(text.adjusted(laid.row.countLeft, 0, 0, 0), flags, count);
    }
    painter->restore();
}

} // namespace Tovan::Calculator
