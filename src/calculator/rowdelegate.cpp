#include "calculator/rowdelegate.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The characters of a row's texts: Number text's digits, point, exponent
// and sign, and the blanks between an index and its count.
constexpr std::string_view rowCharacters = " 0123456789.E+-";

// The fonts a delegate keeps the advances of, at most.
constexpr std::size_t mostFonts = 8;

} // namespace

const RowLineDelegate::CharacterAdvances &RowLineDelegate::advancesIn(const QFont &font) const
{
    const QString key = font.key();
    if (const auto known = advancesByFont.find(key); known != advancesByFont.end())
        return known->second;
    if (advancesByFont.size() >= mostFonts)
        advancesByFont.clear();
    // Qt measures a text by shaping it (HarfBuzz) and summing its glyphs'
    // advances. In a font that adjusts no pair of a row's characters (no
    // kerning between them) that sum is the sum of each character's own
    // advance.
    const QFontMetricsF metrics(font);
    std::array<double, 128> advances{};
    for (const char character : rowCharacters)
        advances[static_cast<unsigned char>(character)] =
            metrics.horizontalAdvance(QString(QLatin1Char(character)));
    bool additive = true;
    for (const char first : rowCharacters)
        for (const char second : rowCharacters) {
            const QString pair = QString(QLatin1Char(first)) + QLatin1Char(second);
            additive = additive
                       && metrics.horizontalAdvance(pair)
                              == advances[static_cast<unsigned char>(first)]
                                     + advances[static_cast<unsigned char>(second)];
        }
    return advancesByFont[key] = additive ? CharacterAdvances(advances) : std::nullopt;
}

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
        const CharacterAdvances &characters = advancesIn(font);
        // The fit measures thousands of texts, many of them more than once:
        // a text of the row's characters by their advances, as Qt would
        // measure it, and any other text once, whole.
        std::unordered_map<std::string, int> measured;
        const auto advance = [&](const std::string &text) {
            if (characters && text.find_first_not_of(rowCharacters) == std::string::npos) {
                double sum = 0;
                for (const char character : text)
                    sum += (*characters)[static_cast<unsigned char>(character)];
                // Rounded as Qt rounds the width it sums.
                return static_cast<int>(std::floor(sum + 0.5));
            }
            const auto [place, isNew] = measured.try_emplace(text, 0);
            if (isNew)
                place->second = metrics.horizontalAdvance(QString::fromStdString(text));
            return place->second;
        };
        laidOut = {font, Tovan::FitRow(lines, width, advance)};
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
