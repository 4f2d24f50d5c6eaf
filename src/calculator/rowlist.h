// The binomial row's list "LstC": shows the row as the calculators listed
// it, each line with its exact coefficient in its tooltip and description.
#pragma once

#include "core/calculators.h"

#include <QList>

class QListWidget;

namespace Tovan::Calculator {

class RowList {
public:
    // Sets the list up: no frame, whole lines, several lines selectable.
    explicit RowList(QListWidget &list);

    // Empties the list and lists the row's lines, at the row's height.
    void show(const Tovan::ListedRow &row);

    // The positions of the selected lines, in the row's order.
    QList<int> selectedPositions() const;

private:
    QListWidget &list;
};

} // namespace Tovan::Calculator
