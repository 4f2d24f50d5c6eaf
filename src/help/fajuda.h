// The window "Ajuda", opened by F1: for each calculator what it counts, the
// questions that choose it, an example, its formula and its limits, after a
// guide ("Quin recompte he de fer?") whose links lead to a section of the
// main window. The text is the help file of docs/help, compiled in. It is a
// window of its own beside the main window, so that either can be in front;
// Esc closes it.
#pragma once

#include "ui/widgetcolors.h"

#include <QDialog>
#include <QPointer>

class QTextEdit;
class QUrl;

namespace Tovan {

namespace Ui {
class Announcer;
} // namespace Ui

class FAjuda : public QDialog {
    Q_OBJECT

public:
    // beside: the window it opens beside, which neither owns it nor keeps
    // it in front of itself.
    explicit FAjuda(QWidget *beside = nullptr);

    // Shows the help on the given background, brought to the front.
    void showHelp(ColorValue background);
    QString text() const;

    // The help file as the program carries it.
    static QString Source();

signals:
    // A link of the guide to a section was followed: "seccio:V" gives
    // "V", the name of the section's part of the help.
    void sectionLinkFollowed(const QString &helpPart);

private:
    void follow(const QUrl &link);

    QPointer<QWidget> beside;
    Ui::Announcer *announcer;
    QTextEdit *page;
};

} // namespace Tovan
