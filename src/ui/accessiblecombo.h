// An editable combo box that keeps its accessible name. Qt on Linux gives
// an editable combo box the text of its edit field as its name, so a
// screen reader entering the box after a line was picked hears that line
// ("4") where it should hear what the box is for.
#pragma once

class QComboBox;

namespace Tovan::Ui {

// combo's name stays its accessibleName(); the edit field's text is its
// value, and its accessibleDescription() its description.
void KeepAccessibleName(QComboBox &combo);

} // namespace Tovan::Ui
