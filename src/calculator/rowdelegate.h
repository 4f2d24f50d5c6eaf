// How the list of the binomial row draws its lines: each exactly one line
// high, the indexes in a column of their own and every count from one place,
// and where the list is too narrow for its lines, their counts shortened so
// that their leading digits and their order of magnitude stay in view, at
// least four significant digits of each, in a pixel size or two less where
// that takes it.
#pragma once

#include "core/rowfit.h"

#include <QFont>
#include <QPointer>
#include <QStyledItemDelegate>

#include <array>
#include <map>
#include <optional>

namespace Tovan::Calculator {

// Where a line of the row keeps its index as written (" 12") and its
// count's text, which the delegate lays out; a line without them is laid
// out as its text.
inline constexpr int rowIndexRole = Qt::UserRole + 1;
inline constexpr int rowCountRole = Qt::UserRole + 2;

class RowLineDelegate : public QStyledItemDelegate {
public:
    RowLineDelegate(int lineHeight, QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Where the text of index is drawn in option's rectangle.
    QRect textRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The text drawn for index in option's rectangle: its index, a blank and
    // its count as shown.
    QString shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The font the row is drawn in, and where its counts start from the
    // left of the text rectangle.
    QFont rowFont(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    int countLeft(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    struct Layout {
        QFont font;
        Tovan::FittedRow row;
    };
    const Layout &layout(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // What each character of a row's texts advances in a font, where the
    // font adjusts no pair of them; none where it does.
    using CharacterAdvances = std::optional<std::array<double, 128>>;
    const CharacterAdvances &advancesIn(const QFont &font) const;

    int lineHeight;
    // By the font's key: a row is drawn in its list's font or a pixel size
    // or two less.
    mutable std::map<QString, CharacterAdvances> advancesByFont;
    // The layout of the row last drawn, and what it was made for.
    mutable QPointer<const QAbstractItemModel> laidOutModel;
    mutable QString laidOutKey;
    mutable Layout laidOut;
};

} // namespace Tovan::Calculator
