#include "calculator/rowlist.h"

#include "calculator/rowdelegate.h"
#include "core/binomialrow.h"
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

// Where a row line keeps its exact count.
constexpr int exactRole = Qt::UserRole;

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
        const QString text = QString::fromStdString(line.text);
        auto *item = new QListWidgetItem(text, &list);
        // Read with its meaning: "i 1: 8", not "1 8".
        const Tovan::RowLineParts parts = Tovan::ParseRowLine(line.text);
        item->setData(
            Qt::AccessibleTextRole,
            Ui::Texts::RowLine(QString::fromStdString(std::string(parts.index)).trimmed(),
                               QString::fromStdString(std::string(parts.count)).trimmed()));
        // The whole line, for what the list's width cuts short, and its
        // exact coefficient.
        QString whole = text;
        if (!line.exact.empty()) {
            whole += QLatin1Char('\n')
                     + Ui::Texts::ExactNote(
                         QString::fromStdString(line.exact),
                         QString::fromStdString(std::string(Tovan::ParseRowLine(line.text).count)));
            item->setData(exactRole, QString::fromStdString(line.exact));
        }
        item->setToolTip(line.exact.empty() ? whole : Ui::ScreenWideTooltip(whole, list));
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
