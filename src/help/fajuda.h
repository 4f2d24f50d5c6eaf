// The window "Ajuda", opened by F1: for each calculator what it counts, the
// questions that choose it, an example, its formula and its limits, after a
// guide ("Quin recompte he de fer?") whose links lead to a section of the
// main window. The text is the help file of docs/help, compiled in. The
// window does not block the main window; Esc closes it.
#pragma once

#include "core/sections.h"
#include "ui/widgetcolors.h"

#include <QDialog>

class QTextBrowser;
class QUrl;

namespace Tovan {

class FAjuda : public QDialog {
    Q_OBJECT

public:
    // A section that a link of the guide leads to.
    explicit FAjuda(QWidget *parent = nullptr);

    // Shows the help on the given background, brought to the front.
    void showHelp(ColorValue background);
    QString text() const;

    // The help file as the program carries it.
    static QString Source();

signals:
    // A link of the guide was followed: the main window puts the focus in
    // the section's first box.
    void sectionChosen(Section section);

private:
    void follow(const QUrl &link);

    QTextBrowser *page;
};

} // namespace Tovan
