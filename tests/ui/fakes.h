// Test doubles for the modal parts of the windows. Every box the code under
// test shows is recorded; an unexpected one fails the test at its check.
#pragma once

#include "ui/colorchooser.h"
#include "ui/messagebox.h"
#include "ui/programstarter.h"

#include <QList>
#include <QStringList>

#include <functional>

struct ShownBox {
    QString text;
    QString title;
};

class FakeMessageBox : public Ui::MessageBox {
public:
    QList<ShownBox> warnings;
    QList<ShownBox> questions;
    QList<bool> answers;              // the answers to the next questions; No when none is left
    std::function<void()> whileShown; // runs inside the box, as a modal loop would

    void warn(const QString &text, const QString &title) override
    {
        warnings.append({text, title});
        if (whileShown)
            whileShown();
    }
    bool ask(const QString &text, const QString &title) override
    {
        questions.append({text, title});
        if (whileShown)
            whileShown();
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    bool nothingShown() const { return warnings.isEmpty() && questions.isEmpty(); }
    void clear()
    {
        warnings.clear();
        questions.clear();
    }
};

class FakeProgramStarter : public Ui::ProgramStarter {
public:
    QStringList started;
    bool succeeds = true;

    bool start(const QString &bareName) override
    {
        started << bareName;
        return succeeds;
    }
};

class FakeColorChooser : public Ui::ColorChooser {
public:
    QList<QColor> offered; // the initial colours the chooser opened on
    QColor answer;         // invalid: the user cancels

    QColor choose(const QColor &initial, QWidget *) override
    {
        offered << initial;
        return answer;
    }
};
