// Test doubles for the modal parts of the windows. Every box the code under
// test shows is recorded; a test takes the boxes it expects, and the shared
// check in each test class's cleanup() fails the test for any box left.
#pragma once

#include "ui/colorchooser.h"
#include "ui/filechooser.h"
#include "ui/messagebox.h"
#include "ui/printdialog.h"
#include "ui/programstarter.h"

#include <QPrinter>

#include <QList>
#include <QStringList>

#include <functional>
#include <utility>

namespace Tovan::Ui {

struct ShownBox {
    QString text;
    QString title;
};

class FakeMessageBox : public Ui::MessageBox {
public:
    QList<bool> answers;              // the answers to the next questions; No when none is left
    std::function<void()> whileShown; // runs inside the box, as a modal loop would

    void warn(const QString &text, const QString &title) override
    {
        shownWarnings.append({text, title});
        if (whileShown)
            whileShown();
    }
    bool ask(const QString &text, const QString &title) override
    {
        shownQuestions.append({text, title});
        if (whileShown)
            whileShown();
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    // The boxes shown since the last take, which the test thereby expects.
    QList<ShownBox> takeWarnings() { return std::exchange(shownWarnings, {}); }
    QList<ShownBox> takeQuestions() { return std::exchange(shownQuestions, {}); }

    // Describes the boxes nobody took: empty when there are none.
    QString unexpected() const
    {
        QStringList boxes;
        for (const ShownBox &box : shownWarnings)
            boxes << QStringLiteral("warning \"%1\": %2").arg(box.title, box.text);
        for (const ShownBox &box : shownQuestions)
            boxes << QStringLiteral("question \"%1\": %2").arg(box.title, box.text);
        return boxes.join(QStringLiteral("; "));
    }

private:
    QList<ShownBox> shownWarnings;
    QList<ShownBox> shownQuestions;
};

// In cleanup(): fails the test when it left a box it did not expect.
#define VERIFY_NO_UNEXPECTED_BOX(messageBox)                                                       \
    QVERIFY2((messageBox).unexpected().isEmpty(),                                                  \
             qPrintable(QStringLiteral("unexpected box: ") + (messageBox).unexpected()))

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

// The print dialog answered with a PDF file at pdfPath, as a user who picks
// "print to file"; an empty path cancels.
class FakePrintDialog : public Ui::PrintDialog {
public:
    QString pdfPath;
    int opened = 0;

    bool setUp(QPrinter &printer, QWidget *) override
    {
        ++opened;
        if (pdfPath.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        // Paper of one size wherever the tests run.
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }
};

class FakeFileChooser : public Ui::FileChooser {
public:
    QString answer;          // empty: the user cancels
    QStringList suggestions; // the names the dialog opened on

    QString saveFileName(QWidget *, const QString &, const QString &suggested,
                         const QString &) override
    {
        suggestions << suggested;
        return answer;
    }
};

} // namespace Tovan::Ui
