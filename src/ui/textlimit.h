// The longest text an input box holds. A box that held whatever is pasted
// would lay out and keep undo steps for every character of it: ten million
// digits froze the window for a minute. The limit lies far above any number
// a box can take, and a longer text is cut visibly, never into a number:
// its end becomes "…", so the section's warning still comes for it.
#pragma once

class QLineEdit;

namespace Tovan::Ui {

// Characters a box keeps of a longer text, before the "…".
inline constexpr int longestBoxText = 1000;

void LimitTextLength(QLineEdit &box);

// Qt keeps an undo step for every edit of a box for as long as the box
// lives: typed operands, press after press, held on to memory all day. A
// box forgets its undo steps each time it has kept those of this many
// edits, so that undo still goes back over the latest ones.
inline constexpr int mostUndoneEdits = 200;

void LimitUndoSteps(QLineEdit &box);

} // namespace Tovan::Ui
