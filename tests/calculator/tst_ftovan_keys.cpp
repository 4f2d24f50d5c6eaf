// The main window from the keyboard and its menus: the tab order, Enter and
// Escape, F10 and the menus, Info, and the focus ring.
#include "calculator/ftovan.h"
#include "colors/fcolor.h"
#include "ui/focusring.h"
#include "ui/programstarter.h"
#include "ui/widgetcolors.h"

#include "ftovanfixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A batch file "Info.bat" at path that creates the file marker when it runs:
// a real batch file on Windows, a shell script elsewhere.
bool WriteBatchFile(const QString &path, const QString &marker)
{
    // Returns false when the file can't be opened or its permissions can't be set, so callers wrap
    // the call in QVERIFY. An existing file at path is overwritten, because WriteOnly truncates.
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
#ifdef Q_OS_WIN
    script.write(QStringLiteral("@echo off\r\ntype nul > \"%1\"\r\n")
                     .arg(QDir::toNativeSeparators(marker))
                     .toLocal8Bit());
#else
    // The single quotes keep the shell from splitting or expanding the marker path. A relative
    // marker is created in whatever directory the script runs in, which the current-directory test
    // makes use of.
    script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
#endif
    // Closing flushes the buffered text to disk, so the script is complete before anything can run
    // it.
    script.close();
    // Outside Windows a file without the execute bit can't be started by name, and a test would
    // then fail for the wrong reason.
    return script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                 | QFileDevice::ExeOwner);
}

} // namespace

// QObject has to be the first base for moc. The fixture is inherited privately and supplies
// window, messageBox, starter, colors and the helpers control(), type() and press(). Each private
// slot is a test, except init, cleanup and the slots ending in _data, which fill the table for the
// test of the same name.
class tst_FTovanKeys : public QObject, private FTovanFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and again around each data row. The
    // tests count on what it leaves behind: a visible window, the focus in a box, empty boxes and
    // nothing started yet.
    void init() { setUpMainWindowTest(); }
    void cleanup() { tearDownWindowTest(); }

    // Walks the whole tab chain by object name. The 27 names start and end with "mv", so 26 Tab
    // presses also prove that the chain closes on itself without a stray stop.
    void tab_runs_in_the_design_order()
    {
        const QStringList expected = {"mv",    "nv",   "okV",  "V",    "VR",    "okVR", "nvr",
                                      "mvr",   "Comb", "okC",  "nc",   "mc",    "Perm", "okP",
                                      "nP",    "mpr",  "okpr", "PR",   "npr",   "LstC", "idN",
                                      "OkNwt", "mcr",  "ncr",  "okCR", "CombR", "mv"};
        // The first entry is wherever the focus stands after init, so the comparison also checks
        // that the window opens with the focus in "mv". A focus widget must exist here, since it
        // is dereferenced directly.
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            // The combo box's edit field stands for the combo box.
            if (focus && focus->parentWidget() == parts())
                focus = parts();
            visited << (focus ? focus->objectName() : QStringLiteral("(none)"));
        }
        // Comparing the complete list once, rather than at each step, lets a failure report the
        // position at which the order departs from the design.
        QCOMPARE(visited, expected);
    }

    // Result boxes take no Enter, and Esc presses nothing anywhere.
    void result_boxes_and_escape_press_nothing()
    {
        // QSignalSpy is a QObject and can't be copied, while QList needs copyable elements, hence
        // the shared pointers.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            QVERIFY(!button->isDefault());
            spies << std::make_shared<QSignalSpy>(button, &QPushButton::clicked);
        }
        for (const char *box : {"V", "Comb"}) {
            // Return and Enter are different key codes, the main key and the keypad one, so a
            // handler could take one and miss the other. Both are sent to each box.
            type(box, "5");
            QTest::keyClick(control(box), Qt::Key_Return);
            QTest::keyClick(control(box), Qt::Key_Enter, Qt::KeypadModifier);
        }
        for (const char *box : {"mv", "nv", "V", "mc", "idN"}) {
            type(box, "5");
            QTest::keyClick(control(box), Qt::Key_Escape);
        }
        // The spies have been counting since before the first key, so one zero per button covers
        // the four Enter presses and the five Escapes together.
        for (const auto &spy : spies)
            QCOMPARE(spy->count(), 0);
        QVERIFY(messageBox.unexpected().isEmpty());
    }

    // Each row names a box, the one button its Enter must press, and which Enter key to use. The
    // eleven boxes with two keys each give 22 rows, and the values must be streamed in the order
    // of the columns.
    void enter_in_an_operand_box_presses_its_sections_button_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("keypad");
        const std::pair<const char *, const char *> boxes[] = {
            {"mv", "okV"},   {"nv", "okV"},   {"mvr", "okVR"}, {"nvr", "okVR"},
            {"nP", "okP"},   {"mpr", "okpr"}, {"mc", "okC"},   {"nc", "okC"},
            {"mcr", "okCR"}, {"ncr", "okCR"}, {"idN", "OkNwt"}};
        for (const auto &[box, button] : boxes) {
            QTest::addRow("%s, Enter", box) << box << button << false;
            QTest::addRow("%s, keypad Enter", box) << box << button << true;
        }
    }

    // As in a calculator; the focus stays in the box.
    void enter_in_an_operand_box_presses_its_sections_button()
    {
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(bool, keypad);
        // One spy per button, not just for the expected one, so that an Enter reaching a second
        // section is caught too.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QPushButton *pushButton : window->findChildren<QPushButton *>())
            spies << std::make_shared<QSignalSpy>(pushButton, &QPushButton::clicked);
        QWidget *edit = control(qPrintable(box));
        edit->setFocus();
        QTest::keyClick(edit, keypad ? Qt::Key_Enter : Qt::Key_Return,
                        keypad ? Qt::KeypadModifier : Qt::NoModifier);
        // findChildren gives the buttons in the same order as in the loop above as long as none is
        // created or destroyed in between, so taking the spies from the front pairs each with its
        // own button.
        for (QPushButton *pushButton : window->findChildren<QPushButton *>())
            QCOMPARE(spies.takeFirst()->count(), pushButton->objectName() == button ? 1 : 0);
        // A single warning shows that the click got through to the section's computation, and did
        // so once.
        QCOMPARE(messageBox.takeWarnings().size(), 1); // every box is empty
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // The whole path from key to result. 32767 * 32766 = 1073643522, and the expected text begins
    // with a space, which is part of what the box shows. For idN, 4 gives five rows in the list.
    void enter_computes_from_the_boxes()
    {
        type("mv", "32767");
        type("nv", "2");
        QTest::keyClick(control("nv"), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>("V")->text(), QStringLiteral(" 1073643522"));
        type("idN", "4");
        QTest::keyClick(control("idN"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(control<QListWidget>("LstC")->count(), 5);
    }

    void a_pasted_cell_reads_as_its_number_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::newRow("LF") << "10\n";
        QTest::newRow("CR LF") << "10\r\n";
    }

    // As a spreadsheet's cell is copied, with a line break after it.
    void a_pasted_cell_reads_as_its_number()
    {
        QFETCH(QString, clip);
        QGuiApplication::clipboard()->setText(clip);
        auto *n = control<QLineEdit>("nP");
        n->setFocus();
        QTest::keyClick(n, Qt::Key_V, Qt::ControlModifier);
        // The box keeps the line break, so it is the reading of the number on the button press
        // that has to accept it, not the paste that drops it.
        QCOMPARE(n->text(), clip);
        press("okP");
        QVERIFY(messageBox.unexpected().isEmpty());
        // 10! = 3628800, so both digits of the pasted 10 were read.
        QCOMPARE(control<QLineEdit>("Perm")->text(), QStringLiteral(" 3628800"));
    }

    void an_input_box_keeps_the_undo_steps_of_its_latest_edits_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("an operand box") << "mc";
        QTest::newRow("the parts' field") << "npr";
    }

    // Qt would keep an undo step of every edit for as long as the window
    // lives: after 200 edits a box forgets the earlier steps, and keeps its
    // cursor where it was.
    void an_input_box_keeps_the_undo_steps_of_its_latest_edits()
    {
        QFETCH(QString, box);
        // "npr" is an editable combo box, and its undo history belongs to the line edit inside it.
        // The other box is a line edit itself.
        QLineEdit *edit = box == "npr" ? control<QComboBox>("npr")->lineEdit()
                                       : control<QLineEdit>(qPrintable(box));
        edit->setFocus();
        // keyClicks sends one key per character, so this makes 199 separate edits, one short of
        // the limit.
        QTest::keyClicks(edit, QString(199, QLatin1Char('1')));
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_2); // the 200th edit
        // The cursor was moved to the front before the 200th edit, so position 1 means that
        // dropping the history left it just after the 2 and did not send it to the end of the
        // text.
        QCOMPARE(edit->cursorPosition(), 1);
        QTest::keyClick(edit, Qt::Key_3);
        QCOMPARE(edit->text(), "23" + QString(199, QLatin1Char('1')));
        // 400 undos are more than the 201 edits made, so the loop runs until no step is left. Only
        // the 3, typed after the limit was reached, can be taken back. Had the history been kept
        // whole, the box would end up empty.
        for (int i = 0; i < 400; ++i)
            edit->undo();
        QCOMPARE(edit->text(), "2" + QString(199, QLatin1Char('1')));
    }

    void a_focused_button_takes_enter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("keypad");
        // The rows come from the fixture's section table, so a section added there is tested here
        // as well.
        for (const auto &[section, controls] : sectionControls) {
            QTest::addRow("%s, Enter", controls.button) << controls.button << false;
            QTest::addRow("%s, keypad Enter", controls.button) << controls.button << true;
        }
    }

    // With every box empty, each press ends in its section's warning.
    void a_focused_button_takes_enter()
    {
        QFETCH(QString, button);
        QFETCH(bool, keypad);
        auto *pushButton = control<QPushButton>(qPrintable(button));
        QSignalSpy clicked(pushButton, &QPushButton::clicked);
        // The key goes to the focused button itself, unlike the operand box test, where the box
        // has to pass it on.
        pushButton->setFocus();
        if (keypad)
            QTest::keyClick(pushButton, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(pushButton, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QVERIFY(!pushButton->isDefault());
    }

    // Keys go where the window system sends them: to the open menu, or
    // else to the focus widget.
    void f10_takes_the_keyboard_to_the_menu_bar()
    {
        QMenuBar *bar = window->menuBar();
        // QTest delivers a key to exactly the widget it is given and does not reroute it as the
        // window system would, so the target has to be chosen anew for each key.
        const auto keyToMenus = [](Qt::Key key) {
            QWidget *popup = QApplication::activePopupWidget();
            QTest::keyClick(popup ? popup : QApplication::focusWidget(), key);
        };
        QTest::keyClick(control("mv"), Qt::Key_F10);
        // The menu may open only once events have been processed, so these checks poll instead of
        // looking once.
        QTRY_COMPARE(bar->activeAction(), bar->actions().at(0));
        QTRY_VERIFY(bar->actions().at(0)->menu()->isVisible());
        QCOMPARE(QApplication::focusWidget(), bar);
        keyToMenus(Qt::Key_Escape); // closes the menu
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // No popup is open by now, so this Escape goes to the menu bar, which holds the focus. It
        // takes two Escapes to get back to the box.
        keyToMenus(Qt::Key_Escape); // leaves the menu bar
        QTRY_COMPARE(QApplication::focusWidget(), control("mv"));

        QTest::keyClick(control("mv"), Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        keyToMenus(Qt::Key_Right); // on to "Color"
        QTRY_COMPARE(bar->activeAction(), bar->actions().at(1));
        // "Color" has no menu of its own, so Return on it triggers the action directly and opens
        // the colour dialog.
        keyToMenus(Qt::Key_Return);
        QTRY_VERIFY(colors->dialog() && colors->dialog()->isVisible());
        // The dialog is now the active window, so the question goes to the main window instead of
        // QApplication: its own remembered focus must already be "mv" again, not the menu bar.
        QCOMPARE(window->focusWidget(), control("mv"));
    }

    // F10 opens "Info" on its first entry: Enter runs it.
    void f10_highlights_the_first_menu_entry()
    {
        QTest::keyClick(control("mv"), Qt::Key_F10);
        QMenu *info = window->menuBar()->actions().at(0)->menu();
        QTRY_VERIFY(info->isVisible());
        // Checked before any arrow key is sent, so the highlight can only come from F10 itself.
        QCOMPARE(info->activeAction(), window->findChild<QAction *>("OpInfo"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        QCOMPARE(starter.started, QStringList{"Info.bat"});
        QTRY_COMPARE(QApplication::focusWidget(), control("mv"));
    }

    void menu_commands_give_the_focus_back_data()
    {
        QTest::addColumn<bool>("warns");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Info's warning closed") << true << "nc";
        QTest::newRow("Info without a warning") << false << "mpr";
    }

    // After a menu command, and after a warning that it shows, the control
    // that had the focus before F10 has it again, and takes the next digit.
    void menu_commands_give_the_focus_back()
    {
        QFETCH(bool, warns);
        QFETCH(QString, focused);
        // A start that fails is what makes the Info command show its warning.
        starter.succeeds = !warns;
        // The warning takes the focus while it is open, as a modal box does.
        messageBox.whileShown = [] {
            QWidget box;
            box.setWindowModality(Qt::ApplicationModal);
            auto *ok = new QPushButton(QStringLiteral("D'acord"), &box);
            box.show();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            ok->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), ok);
        };
        auto *before = control<QLineEdit>(qPrintable(focused));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *info = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(info);
        // The entry is picked explicitly, so this test doesn't depend on which one F10 highlights.
        info->setActiveAction(window->findChild<QAction *>("OpInfo"));
        QTest::keyClick(info, Qt::Key_Return);
        QCOMPARE(starter.started, QStringList{"Info.bat"});
        QCOMPARE(messageBox.takeWarnings().size(), warns ? 1 : 0);
        // The window system gives the window back its activation once the
        // box has gone, after the command has ended.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), before);
        // Sent to whatever has the focus, not to the box by name, so the digit arrives only if the
        // focus really is back. The box was empty, hence exactly "7".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(before->text(), QStringLiteral("7"));
    }

    void shift_f10_opens_the_rows_context_menu()
    {
        type("idN", "4");
        press("OkNwt");
        auto *list = control<QListWidget>("LstC");
        list->setFocus();
        list->setCurrentRow(2);
        QStringList offered;
        // The timer is set before the key is sent, because a context menu that runs its own event
        // loop holds keyClick until it closes. The timer fires inside that loop, notes the entries
        // and closes the menu. If no menu appears, offered stays empty and the check below fails.
        QTimer::singleShot(0, [&offered] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (const QAction *action : menu->actions())
                    offered << action->text();
                menu->close();
            }
        });
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(offered.contains("Copia la fila"));
    }

    void the_focused_control_is_plainly_ringed_data()
    {
        QTest::addColumn<int>("background");
        QTest::addColumn<QColor>("shown"); // the background as painted
        // The int holds blue, green and red from the high byte to the low: 0x00C0C000 is blue 192,
        // green 192, red 0, and 0x000000FF is pure red.
        QTest::newRow("teal, the design") << 0x00C0C000 << QColor(0, 192, 192);
        QTest::newRow("red") << 0x000000FF << QColor(255, 0, 0);
        QTest::newRow("navy") << 0x00800000 << QColor(0, 0, 128);
    }

    // The ring stands out at least 3:1 from the background around it, and
    // the control keeps its own look and place.
    void the_focused_control_is_plainly_ringed()
    {
        QFETCH(int, background);
        QFETCH(QColor, shown);
        Tovan::Ui::SetBackColor(*window, background);
        auto *ring = window->findChild<Tovan::Ui::FocusRing *>();
        QVERIFY(ring);
        // A mix of boxes, buttons, the combo box and the list, since each kind of widget draws its
        // own frame and focus mark.
        for (const char *name : {"mv", "okV", "V", "npr", "okC", "LstC", "CombR"}) {
            QWidget *focused = control(name);
            // Place and palette are recorded before the focus arrives, so the comparisons below
            // catch a control that is moved or recoloured to show it.
            const QRect place = focused->geometry();
            const QPalette look = focused->palette();
            focused->setFocus();
            QTRY_VERIFY2(ring->isVisible(), name);
            // The ring must reach at least two pixels beyond the control on all four sides.
            QVERIFY2(ring->geometry().contains(place.adjusted(-2, -2, 2, 2)), name);
            QCOMPARE(focused->geometry(), place);
            QCOMPARE(focused->palette(), look);
            // As painted: the ring's top edge and the background just above it.
            const QImage painted = focused->parentWidget()->grab().toImage();
            const QPoint onRing(ring->geometry().center().x(), ring->geometry().top());
            const QColor ringColor = painted.pixelColor(onRing);
            const QColor around = painted.pixelColor(onRing - QPoint(0, 2));
            QCOMPARE(around, shown);
            QVERIFY2(
                Tovan::Ui::ContrastRatio(ringColor, around) >= 3.0,
                qPrintable(
                    QStringLiteral("%1: %2 on %3").arg(name, ringColor.name(), around.name())));
        }
        window->menuBar()->setFocus(); // focus off the form: no ring
        QTRY_VERIFY(!ring->isVisible());
    }

    void menus_are_the_designs()
    {
        const QList<QAction *> bar = window->menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QStringLiteral("Info"));
        QVERIFY(bar[0]->menu());
        const QList<QAction *> items = bar[0]->menu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->objectName(), QStringLiteral("OpInfo"));
        QCOMPARE(items[0]->text(), QStringLiteral("Info"));
        QCOMPARE(items[1]->objectName(), QStringLiteral("quant"));
        QCOMPARE(items[1]->text(), QStringLiteral("Quant a..."));
        QCOMPARE(bar[1]->objectName(), QStringLiteral("OpColor"));
        QCOMPARE(bar[1]->text(), QStringLiteral("Color"));
        // With no submenu, a click or Enter on "Color" triggers it at once.
        QVERIFY(!bar[1]->menu());
        // The entries are plain ones: no shortcut, no '&' mnemonic, no check mark, and none greyed
        // out or hidden.
        for (QAction *action : {bar[0], bar[1], items[0], items[1]}) {
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(!action->text().contains('&'));
            QVERIFY(!action->isCheckable());
            QVERIFY(action->isEnabled() && action->isVisible());
        }
    }

    void info_starts_the_batch_file_by_its_bare_name()
    {
        window->findChild<QAction *>("OpInfo")->trigger();
        QCOMPARE(starter.started, QStringList{"Info.bat"});
        QVERIFY(messageBox.unexpected().isEmpty());

        // With the start failing, the same command must show one warning that names the file, and
        // the window must stay open.
        starter.succeeds = false;
        window->findChild<QAction *>("OpInfo")->trigger();
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings[0].text.contains("Info.bat"));
        QVERIFY(window->isVisible());
    }

    void info_runs_a_real_batch_file_on_the_path()
    {
        QTemporaryDir bin;
        const QString marker = bin.filePath("ran");
        QVERIFY(WriteBatchFile(bin.filePath("Info.bat"), marker));
        // This local starter hides the fixture's recording one, so the file is really run. It is
        // declared before realWindow and therefore outlives it.
        Tovan::Ui::QtProgramStarter starter;
        Tovan::FTovan realWindow(messageBox, starter, *colors);
        realWindow.show();
        const QByteArray oldPath = qgetenv("PATH");
        // The temporary directory goes first so that its Info.bat is found before any other. The
        // old path stays behind it because the shell script still needs to find touch.
        qputenv("PATH", QDir::toNativeSeparators(bin.path()).toLocal8Bit()
                            + QDir::listSeparator().toLatin1() + oldPath);
        realWindow.findChild<QAction *>("OpInfo")->trigger();
        // Restored right after the trigger and ahead of the checks, since a failing check returns
        // from the function and would leave the changed path to later tests. The lookup therefore
        // has to happen within trigger().
        qputenv("PATH", oldPath);
        // The batch file runs in a process of its own, so its marker can appear some time after
        // the trigger.
        QTRY_VERIFY(QFile::exists(marker));
        QVERIFY(messageBox.unexpected().isEmpty());
        QVERIFY(realWindow.isVisible());
    }

    void info_warns_when_nothing_starts()
    {
#ifdef Q_OS_WIN
        QSKIP("cmd.exe itself always starts; only it finds out, later, that Info.bat is missing");
#else
        QTemporaryDir empty;
        Tovan::Ui::QtProgramStarter starter;
        Tovan::FTovan realWindow(messageBox, starter, *colors);
        realWindow.show();
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", empty.path().toLocal8Bit()); // no Info.bat anywhere
        realWindow.findChild<QAction *>("OpInfo")->trigger();
        qputenv("PATH", oldPath);
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        // The whole text is compared, including the carriage return between its two sentences.
        QCOMPARE(warnings[0].text,
                 QStringLiteral("No s'ha pogut iniciar \"Info.bat\".\rF1 obre l'ajuda."));
        QCOMPARE(warnings[0].title, QStringLiteral("Info"));
        QVERIFY(realWindow.isVisible()); // the program goes on
#endif
    }

    void a_batch_file_in_the_current_directory_is_not_run()
    {
#ifdef Q_OS_WIN
        QSKIP("a command shell on Windows looks in the current directory first, as Windows users "
              "expect of a bare name");
#else
        // The marker is a relative name, so a script that did run would leave it in its working
        // directory, where the check below looks for it.
        QVERIFY(WriteBatchFile(QDir::current().filePath("Info.bat"), "ran-from-cwd"));
        const QByteArray oldPath = qgetenv("PATH");
        // With no usable directory on the path, the current directory is the only place where
        // Info.bat could still be found.
        qputenv("PATH", "/nonexistent");
        Tovan::Ui::QtProgramStarter starter;
        QVERIFY(!starter.start("Info.bat"));
        qputenv("PATH", oldPath);
        // A script started by mistake would run alongside the test, so it gets time to leave its
        // marker before the marker's absence counts.
        QTest::qWait(200);
        QVERIFY(!QFile::exists("ran-from-cwd"));
        QFile::remove("Info.bat");
#endif
    }

    void the_focus_ring_is_two_pixels_one_pixel_out_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("ring"); // pixels of the form
        // The ring's rectangle lies three pixels outside the control on each side, two of ring and
        // one of gap. For "mv", 64 - 3 = 61 and 40 - 3 = 37, and the size grows by six to 39x25.
        QTest::newRow("mv at 64,40 33x19") << "mv" << QRect(61, 37, 39, 25);
        QTest::newRow("okC at 152,258 33x16") << "okC" << QRect(149, 255, 39, 22);
        QTest::newRow("LstC at 318,373 97x19") << "LstC" << QRect(315, 370, 103, 25);
    }

    // Along the top edge: two pixels of ring, one of background, then the
    // control.
    void the_focus_ring_is_two_pixels_one_pixel_out()
    {
        QFETCH(QString, name);
        QFETCH(QRect, ring);
        auto *focusRing = window->findChild<Tovan::Ui::FocusRing *>();
        QWidget *focused = control(qPrintable(name));
        focused->setFocus();
        QTRY_VERIFY(focusRing->isVisible());
        QCOMPARE(focusRing->geometry(), ring);
        const QImage painted = focused->parentWidget()->grab().toImage();
        // The middle column and middle row keep the samples away from the corners, where two edges
        // meet.
        const int x = ring.center().x();
        const QColor background(0, 192, 192);
        // For "mv" the ring's top is 37, so going down: row 36 is background, 37 and 38 are ring,
        // 39 is the gap, and the control starts at 40.
        QCOMPARE(painted.pixelColor(x, ring.top() - 1), background);
        QCOMPARE(painted.pixelColor(x, ring.top()), focusRing->color());
        QCOMPARE(painted.pixelColor(x, ring.top() + 1), focusRing->color());
        QCOMPARE(painted.pixelColor(x, ring.top() + 2), background);
        QCOMPARE(painted.pixelColor(ring.left() + 1, ring.center().y()), focusRing->color());
        QCOMPARE(painted.pixelColor(ring.left() + 2, ring.center().y()), background);
        // QRect's bottom() and right() are the last pixels inside the rectangle, so these samples
        // lie on the ring's outer edge and not beyond it.
        QCOMPARE(painted.pixelColor(x, ring.bottom()), focusRing->color());
        QCOMPARE(painted.pixelColor(ring.right(), ring.center().y()), focusRing->color());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, and it has to come after the class.
QTEST_MAIN(tst_FTovanKeys)
#include "tst_ftovan_keys.moc"
