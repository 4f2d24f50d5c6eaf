#include "calculator/rowlist.h"

#include "calculator/rowdelegate.h"
#include "core/binomialrow.h"
#include "core/numbertext.h"
#include "ui/texts.h"
#include "ui/tooltips.h"
#include "ui/twips.h"

#include <QListWidget>

#include <algorithm>

namespace Tovan::Calculator {

namespace {

// The binomial row shows min(n+1, 6) whole lines in a list 225 twips a line
// high: with no frame around the list, each line takes exactly its share, so
// no line shows in part.
constexpr int rowLinePixels = Ui::TwipsToPixels(Tovan::binomialRowLineTwips);

// Where a row line keeps its exact count, and its whole text with it, beside
// the index and count that the delegate fits.
constexpr int exactRole = Qt::UserRole;
constexpr int wholeRole = rowCountRole + 1;
static_assert(exactRole != rowIndexRole && exactRole != rowCountRole);

// A line of the row, whose tooltip is made as it is shown: broken to the
// screen's width, a tooltip of hundreds of digits takes a thousand
// measures of its text, too many to make for every line of a row at once.
class RowLineItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;

    QVariant data(int role) const override
    {
        if (role != Qt::ToolTipRole)
            return QListWidgetItem::data(role);
        const QString whole = QListWidgetItem::data(wholeRole).toString();
        if (QListWidgetItem::data(exactRole).isNull() || !listWidget())
            return whole;
        return Ui::ScreenWideTooltip(whole, *listWidget());
    }
};

} // namespace

RowList::RowList(QListWidget &list) : list(list)
{
    list.setFrameShape(QFrame::NoFrame);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setUniformItemSizes(true);
    list.setItemDelegate(new RowLineDelegate(rowLinePixels, &list));
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void RowList::show(const Tovan::ListedRow &row)
{
    list.clear();
    if (row.heightTwips)
        list.resize(list.width(), Ui::TwipsToPixels(*row.heightTwips));
    for (const Tovan::ListedLine &line : row.lines) {
        const QString text = QString::fromStdString(Tovan::RowLineText(line));
        const QString count = QString::fromStdString(line.countText);
        auto *item = new RowLineItem(text, &list);
        item->setData(rowIndexRole, QString::fromStdString(Tovan::NumberText(line.index)));
        item->setData(rowCountRole, count);
        // Read with its meaning: "i 1: 8", not "1 8".
        item->setData(
            Qt::AccessibleTextRole,
            Ui::Texts::RowLine(QString::fromStdString(Tovan::NumberText(line.index)).trimmed(),
                               count.trimmed()));
        // The whole line, for what the list's width cuts short, and its
        // exact coefficient.
        QString whole = text;
        if (!line.exact.empty()) {
            whole +=
                QLatin1Char('\n') + Ui::Texts::ExactNote(QString::fromStdString(line.exact), count);
            item->setData(exactRole, QString::fromStdString(line.exact));
        }
        item->setData(wholeRole, whole);
        item->setData(Qt::AccessibleDescriptionRole, whole);
    }
}

QList<int> RowList::selectedPositions() const
{
    QList<int> selected;
    for (const QListWidgetItem *item : list.selectedItems())
        selected << list.row(item);
    std::sort(selected.begin(), selected.end());
    return selected;
}

} // namespace Tovan::Calculator
