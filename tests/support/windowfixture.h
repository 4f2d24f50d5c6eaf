// The main window as the window tests build it: in a fresh, empty current
// directory (no colour file from elsewhere), with the fakes answering for its
// modal parts. A test class derives from it (after QObject), calls
// setUpFixture() in init() and tearDownFixture() in cleanup().
#pragma once

#include "calculator/ftovan.h"
#include "calculator/sectioncontrols.h"
#include "colors/colors.h"
#include "core/sections.h"

#include "fakes.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

Q_DECLARE_METATYPE(Tovan::Section)

class WindowFixture {
protected:
    enum class Shown { No, Exposed, Active };

    // A section's controls by the names the form gives them, as the
    // window's table has them: its m box (none for P and the row), its n box
    // (PR's parts box), its button and the box that shows its result (the
    // row's list).
    using SectionControls = Tovan::Calculator::SectionControlNames;

    static inline const std::map<Tovan::Section, SectionControls> sectionControls = [] {
        std::map<Tovan::Section, SectionControls> bySection;
        for (const SectionControls &controls : Tovan::Calculator::sectionControls)
            bySection.emplace(controls.section, controls);
        return bySection;
    }();

    static const SectionControls &controlsOf(Tovan::Section section)
    {
        return sectionControls.at(section);
    }

    std::unique_ptr<QTemporaryDir> workDir;
    Tovan::Ui::FakeMessageBox messageBox;
    Tovan::Ui::FakeProgramStarter starter;
    Tovan::Ui::FakeColorChooser chooser;
    std::unique_ptr<Tovan::Colors> colors;
    std::unique_ptr<Tovan::FTovan> window;

    // A fresh current directory, fresh fakes and a fresh colour module; the
    // window comes with buildWindow().
    [[nodiscard]] bool setUpFixture()
    {
        workDir = std::make_unique<QTemporaryDir>();
        if (!workDir->isValid() || !QDir::setCurrent(workDir->path()))
            return false;
        messageBox = Tovan::Ui::FakeMessageBox();
        starter = Tovan::Ui::FakeProgramStarter();
        chooser = Tovan::Ui::FakeColorChooser();
        colors = std::make_unique<Tovan::Colors>(chooser, messageBox);
        return true;
    }

    // The main window on the colour module, as the program starts it.
    [[nodiscard]] bool buildWindow(Shown shown = Shown::Active)
    {
        window = std::make_unique<Tovan::FTovan>(messageBox, starter, *colors);
        if (shown == Shown::No)
            return true;
        window->show();
        return shown == Shown::Active ? QTest::qWaitForWindowActive(window.get())
                                      : QTest::qWaitForWindowExposed(window.get());
    }

    // The window and the module go, then the directory; the test's cleanup()
    // then checks that no box was left (VERIFY_NO_UNEXPECTED_BOX).
    void tearDownFixture()
    {
        window.reset();
        colors.reset();
        // No folder goes while it is the current one (Windows keeps it).
        QDir::setCurrent(QDir::tempPath());
        workDir.reset();
    }

    // What cleanup() does in most window tests: the fixture torn down, and no
    // message box shown that the test did not expect.
    void tearDownWindowTest()
    {
        tearDownFixture();
        VERIFY_NO_UNEXPECTED_BOX(messageBox);
    }

    template <class Control = QWidget> Control *control(const char *name)
    {
        auto *found = window->findChild<Control *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // Replaces the text of a box as the user does: select, delete, type.
    void type(const char *box, const QString &text)
    {
        auto *edit = control<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Pairs of a box and its text.
    void typeAll(const QStringList &boxesAndTexts)
    {
        for (int i = 0; i + 1 < boxesAndTexts.size(); i += 2)
            type(qPrintable(boxesAndTexts[i]), boxesAndTexts[i + 1]);
    }

    void press(const char *button) { QTest::mouseClick(control(button), Qt::LeftButton); }
};
