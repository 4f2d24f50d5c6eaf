// How the list of the binomial row draws its lines: each exactly one line
// high, and a line too long for the list shortened so that its index, its
// leading digits and its order of magnitude stay in view.
#pragma once

#include <QStyledItemDelegate>

namespace Calculator {

class RowLineDelegate : public QStyledItemDelegate {
public:
    RowLineDelegate(int lineHeight, QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Where the text of index is drawn in option's rectangle.
    QRect textRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The text drawn for index in option's rectangle.
    QString shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    int lineHeight;
};

} // namespace Calculator
