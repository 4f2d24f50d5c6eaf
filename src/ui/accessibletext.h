// A text box as a screen reader reads it. Qt's own interface for a line
// edit gives every offset a text attribute run that ends where it starts;
// Orca joins those runs into one that ends before the last character, and
// so speaks " 31187520" for a box that shows " 311875200".
#pragma once

class QLineEdit;

namespace Tovan::Ui {

// box's text runs, as a screen reader asks for them, cover its whole text;
// everything else is as Qt gives it.
void ReadWholeText(QLineEdit &box);

} // namespace Tovan::Ui
