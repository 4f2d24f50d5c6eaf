// The main window to a screen reader: what each request tells its button, the
// parts box's name and announcements, the formulas as words, every control's
// name.
#include "calculator/ftovan.h"

#include "ftovanfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Each test drives the window through the fixture by typing operands and pressing buttons, then
// reads back what assistive technology would get. Two channels are compared: the announcements
// collected in `heard`, which pass once, and the names, descriptions and roles held by the
// widgets, read through QAccessible. Warnings and questions go through the fixture's `messageBox`,
// which a test has to drain or answer itself. Functions ending in `_data` supply the rows for the
// test of the same name, and the columns are fetched by name, so a renamed column must change in
// both places.
class tst_FTovanAccessibility : public QObject, private FTovanFixture {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every data row, not just once per function, so no row
    // may count on what an earlier one typed or announced.
    void init() { setUpMainWindowTest(); }
    void cleanup() { tearDownWindowTest(); }

    void each_request_tells_its_button_what_it_did_data()
    {
        using Tovan::Section;
        // In the warning rows, `said` is expected only as the button's description, because the
        // test wants no announcement there. The results can be checked by hand: V 5,2 is 5 × 4 =
        // 20; PR is 10! / (3! 3! 4!) = 3628800 / 864 = 4200; row n=4 has lines for i from 0 to 4,
        // hence 5. P 170 is the largest factorial that still fits in a double.
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("m"); // where the section has an m box
        QTest::addColumn<QString>("n"); // where it has an n box: not PR
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("said");
        QTest::newRow("V 5,2") << Section::V << "5"
                               << "2" << QStringList{} << "Resultat: 20";
        QTest::newRow("V warns") << Section::V << "2"
                                 << "5" << QStringList{} << "Vm,n";
        QTest::newRow("P 170") << Section::P << ""
                               << "170" << QStringList{} << "Resultat: 7.25741561530799E+306";
        QTest::newRow("PR 10; 3 3 4") << Section::PR << "10"
                                      << "" << QStringList{"3", "3", "4"} << "Resultat: 4200";
        QTest::newRow("PR warns") << Section::PR << "10"
                                  << "" << QStringList{"3"} << "PRm,n1..nk";
        QTest::newRow("row n=4") << Section::Row << ""
                                 << "4" << QStringList{} << "Resultat: la fila té 5 línies";
        QTest::newRow("row warns") << Section::Row << ""
                                   << "0" << QStringList{} << "Binomi de Newton";
    }

    // The pressed button keeps the focus. A result is said once, as it
    // comes; a warning box speaks for itself. The button's description
    // keeps either, for when the focus comes back to it (the end-to-end
    // test hears all of it through a real screen reader).
    void each_request_tells_its_button_what_it_did()
    {
        QFETCH(Tovan::Section, section);
        QFETCH(QString, m);
        QFETCH(QString, n);
        QFETCH(QStringList, parts);
        QFETCH(QString, said);
        const SectionControls &controls = controlsOf(section);
        // A section without an m box has a null `m` here, so the row's empty text is never typed.
        // For n the section itself is tested instead, as PR takes parts.
        if (controls.m)
            type(controls.m, m);
        if (section != Tovan::Section::PR)
            type(controls.n, n);
        for (const QString &part : parts)
            enterPart(part);
        auto *pressed = control<QPushButton>(controls.button);
        // Entering a part is announced too, so the PR rows would otherwise carry their "Part
        // afegida" messages into the comparison below.
        heard.clear();
        press(controls.button);
        // Whether a warning came is taken from the run, not from the row. A result row that warned
        // by mistake would pass the next check with nothing heard, but then has to match its
        // "Resultat" text in the description.
        const bool warned = !messageBox.takeWarnings().isEmpty();
        QCOMPARE(heard, warned ? QStringList{} : QStringList{said});
        QCOMPARE(pressed->accessibleDescription(), said);
        // The widget's property and the accessible interface are separate ways to the same text; a
        // screen reader uses the second, so both have to agree.
        QCOMPARE(QAccessible::queryAccessibleInterface(pressed)->text(QAccessible::Description),
                 said);
    }

    void an_operand_change_clears_what_the_button_kept_data()
    {
        using Tovan::Section;
        // Every row must give a result at the first press. The PR rows use m 5 because the test
        // enters the parts 3 and 2, which add up to it.
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("m");       // where the section has an m box
        QTest::addColumn<QString>("n");       // where it has an n box: not PR
        QTest::addColumn<QString>("changed"); // "m", "n", or "part": one more part
        QTest::newRow("V m") << Section::V << "5"
                             << "2"
                             << "m";
        QTest::newRow("V n") << Section::V << "5"
                             << "2"
                             << "n";
        QTest::newRow("VR n") << Section::VR << "5"
                              << "2"
                              << "n";
        QTest::newRow("P n") << Section::P << ""
                             << "5"
                             << "n";
        QTest::newRow("C m") << Section::C << "5"
                             << "2"
                             << "m";
        QTest::newRow("CR n") << Section::CR << "5"
                              << "2"
                              << "n";
        QTest::newRow("PR m") << Section::PR << "5"
                              << ""
                              << "m";
        QTest::newRow("PR parts") << Section::PR << "5"
                                  << ""
                                  << "part";
        QTest::newRow("row n") << Section::Row << ""
                               << "4"
                               << "n";
    }

    // Coming back to "=" after an operand changed reads no outcome that no
    // longer holds; another section's outcome stays.
    void an_operand_change_clears_what_the_button_kept()
    {
        QFETCH(Tovan::Section, section);
        QFETCH(QString, m);
        QFETCH(QString, n);
        QFETCH(QString, changed);
        // V is worked out first, as 6 with n 1, which gives 6. For the other sections this is the
        // outcome that must survive all the typing that follows; for the V rows it is simply
        // replaced.
        const SectionControls &v = controlsOf(Tovan::Section::V);
        type(v.m, "6");
        type(v.n, "1");
        press(v.button);
        const SectionControls &controls = controlsOf(section);
        if (controls.m)
            type(controls.m, m);
        if (section != Tovan::Section::PR)
            type(controls.n, n);
        // The parts go in for every section, though only PR uses them. They have to come before
        // the press, since a new part would clear the PR outcome that the test is about to check.
        enterPart("3");
        enterPart("2");
        auto *pressed = control<QPushButton>(controls.button);
        press(controls.button);
        // Makes sure there is something to clear: without this, a button that never kept an
        // outcome would pass the empty checks below.
        QVERIFY(pressed->accessibleDescription().startsWith("Resultat: "));
        // Nothing is pressed after the change, so the edit alone has to clear the description. The
        // 7 differs from every operand in the rows.
        if (changed == "part")
            enterPart("1");
        else
            type(changed == "m" ? controls.m : controls.n, "7");
        QCOMPARE(pressed->accessibleDescription(), QString());
        QCOMPARE(QAccessible::queryAccessibleInterface(pressed)->text(QAccessible::Description),
                 QString());
        if (section != Tovan::Section::V)
            QCOMPARE(control(v.button)->accessibleDescription(), QStringLiteral("Resultat: 6"));
    }

    void the_parts_box_tells_a_screen_reader_what_it_holds()
    {
        const QString name = QStringLiteral("Parts n1..nk de Permutacions amb repetició");
        const auto box = [this] { return QAccessible::queryAccessibleInterface(parts()); };
        QCOMPARE(box()->text(QAccessible::Description), QStringLiteral("Cap part"));
        // The 3 is typed but not yet entered. The box must keep its fixed name at this point
        // rather than take on the text being edited.
        typeInParts("3");
        QCOMPARE(box()->text(QAccessible::Name), name);
        // The edit field is an accessible object of its own and is where the focus lands, so it
        // needs the same name as the box around it.
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(parts()->lineEdit());
        QCOMPARE(field->text(QAccessible::Name), name);
        keyInParts(Qt::Key_Return);
        enterPart("2");
        QCOMPARE(heard, (QStringList{"Part afegida: 3; 1 part", "Part afegida: 2; 2 parts"}));

        QVERIFY(pickPart(0));
        QCOMPARE(box()->text(QAccessible::Name), name);
        QCOMPARE(box()->text(QAccessible::Value), QStringLiteral("3"));
        QCOMPARE(box()->text(QAccessible::Description), QStringLiteral("2 parts"));
        // Selecting all first makes the 4 replace the picked 3; typed beside it, it would make
        // another number. Return then changes that part in place, so the count stays at 2.
        keyInParts(Qt::Key_A, Qt::ControlModifier);
        typeInParts("4");
        keyInParts(Qt::Key_Return);
        QCOMPARE(heard.last(), QStringLiteral("Part canviada: 4; 2 parts"));

        // The answer has to be ready before the field is erased, because erasing a picked part
        // asks for confirmation. With yes, the 4 goes and only the 2 is left.
        messageBox.answers = {true};
        QVERIFY(pickPart(0));
        eraseEditField();
        QCOMPARE(messageBox.takeQuestions().size(), 1);
        QCOMPARE(heard.last(), QStringLiteral("Part eliminada: 4; 1 part"));
        QCOMPARE(box()->text(QAccessible::Description), QStringLiteral("1 part"));
        // Two parts added, one changed and one removed make four messages, so picking a part or
        // typing in the field must announce nothing by itself.
        QCOMPARE(heard.size(), 4);
    }

    // Keeping its name, the box is still a combo box to a screen reader:
    // its list and edit field, the field as its focus, the list opened by
    // its action.
    void the_parts_box_is_still_a_combo_box()
    {
        // QComboBox does not open an empty list, so the menu action below needs at least one part.
        enterPart("3");
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(parts());
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->childCount(), 2);
        QCOMPARE(box->child(0)->object(), parts()->view());
        QCOMPARE(box->child(1)->object(), parts()->lineEdit());
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(parts()->lineEdit());
        // The tree has to agree in both directions: the field names the box as its parent, and the
        // box finds the field at index 1, after the list.
        QCOMPARE(field->parent(), box);
        QCOMPARE(box->indexOfChild(field), 1);
        QCOMPARE(box->focusChild(), field);
        QVERIFY(!box->state().expanded);
        box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(QTest::qWaitForWindowExposed(parts()->view()->window()));
        QVERIFY(box->state().expanded);
        // The same action closes the list when it is open. Hiding may take a few turns of the
        // event loop, hence the wait.
        box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(QTest::qWaitFor([this] { return !parts()->view()->isVisible(); }));
    }

    void formula_boxes_read_as_words_data()
    {
        // The box numbers do not follow the order of the rows: CR is read from Shape7 and the
        // binomial from Shape6.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("words");
        QTest::newRow("V") << "Shape1"
                           << "V igual a m per m menys 1, i així fins a m menys n més 1";
        QTest::newRow("VR") << "Shape2"
                            << "VR igual a m elevat a n";
        QTest::newRow("P") << "Shape3"
                           << "P sub n igual a n factorial";
        QTest::newRow("PR") << "Shape4"
                            << "PR igual a m factorial dividit per n1 factorial per n2 factorial, "
                               "i així fins a nk factorial";
        QTest::newRow("C") << "Shape5"
                           << "C igual a m factorial dividit per n factorial per m menys n "
                              "factorial";
        QTest::newRow("CR") << "Shape7"
                            << "CR igual a m més n menys 1 factorial dividit per n factorial per m "
                               "menys 1 factorial";
        QTest::newRow("binomial") << "Shape6"
                                  << "a més b elevat a n igual a la suma, per i de 0 a n, de C n i "
                                     "per a elevat a n menys i per b elevat a i";
    }

    void formula_boxes_read_as_words()
    {
        QFETCH(QString, box);
        QFETCH(QString, words);
        QAccessibleInterface *read =
            QAccessible::queryAccessibleInterface(control(qPrintable(box)));
        QVERIFY(read);
        // The role matters as much as the words: the formula has to be presented as text to read.
        QCOMPARE(read->role(), QAccessible::StaticText);
        QCOMPARE(read->text(QAccessible::Name), words);
    }

    // Each line of the row reads with its meaning: the index after "i",
    // then the count.
    void a_row_line_reads_with_its_index_data()
    {
        // The line number equals i, since the row starts at i 0. The counts are binomial
        // coefficients: for n 200, i 3 it is 200 × 199 × 198 / 6 = 1313400.
        QTest::addColumn<QString>("n");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("read");
        QTest::newRow("n 8, i 1") << "8" << 1 << "i 1: 8";
        QTest::newRow("n 8, i 0") << "8" << 0 << "i 0: 1";
        QTest::newRow("n 12, i 6") << "12" << 6 << "i 6: 924";
        QTest::newRow("n 200, i 3") << "200" << 3 << "i 3: 1313400";
    }

    void a_row_line_reads_with_its_index()
    {
        QFETCH(QString, n);
        QFETCH(int, line);
        QFETCH(QString, read);
        type("idN", n);
        press("OkNwt");
        messageBox.takeWarnings(); // n 200 stops where the double ends
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(control("LstC"));
        QVERIFY(list);
        QAccessibleInterface *item = list->child(line);
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), read);
    }

    // Shift+F10 opens a context menu on its first command that can run, so
    // that a screen reader says the menu and the command: the row's "Copia
    // la fila", the result box's first that its text allows.
    void a_context_menu_opens_on_its_first_command_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("first"); // its name, where it has one
        QTest::newRow("result box") << "V"
                                    << "";
        QTest::newRow("row") << "LstC"
                             << "copyRow";
    }

    void a_context_menu_opens_on_its_first_command()
    {
        QFETCH(QString, box);
        QFETCH(QString, first);
        // Both boxes are filled before either menu is opened, because the commands that can run
        // depend on what a box holds.
        typeAll({"mv", "5", "nv", "2", "idN", "4"});
        press("okV");
        press("OkNwt");
        QWidget *focused = control(qPrintable(box));
        focused->setFocus();
        QStringList before; // the commands above the chosen one that could run
        QString chosen;
        // The timer is set before the key is sent, because a menu that runs its own event loop
        // would keep keyClick from returning. The lambda only collects into `before` and `chosen`:
        // a QVERIFY inside it would leave the lambda, not the test. If no menu is open, `chosen`
        // stays empty and the test fails below.
        QTimer::singleShot(100, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (QAction *active = menu->activeAction()) {
                chosen = active->objectName().isEmpty() ? active->text() : active->objectName();
                for (QAction *command : menu->actions()) {
                    if (command == active)
                        break;
                    // Separators count as enabled actions in Qt, so they have to be left out by
                    // name or they would be taken for skipped commands.
                    if (command->isEnabled() && !command->isSeparator())
                        before << command->text();
                }
                // A disabled choice is reported through the same list, so one check covers both
                // ways of opening on the wrong command.
                if (!active->isEnabled())
                    before << QStringLiteral("(the chosen one cannot run)");
            }
            menu->close();
        });
        QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(!chosen.isEmpty());
        QVERIFY2(before.isEmpty(), qPrintable(before.join(", ")));
        if (!first.isEmpty())
            QCOMPARE(chosen, first);
    }

    void every_control_has_its_own_accessible_name()
    {
        QStringList names;
        QWidget *form = control("mv")->parentWidget();
        for (QWidget *widget : form->findChildren<QWidget *>()) {
            // findChildren goes down through all levels, so the inner pieces of a compound
            // control, such as the edit field of the parts box, are left out here by their parent.
            if (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() != form)
                continue;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            names << widget->accessibleName();
        }
        // The first count fixes how many controls take the focus, the second shows that no two
        // share a name. A control added to the form changes both numbers.
        QCOMPARE(names.size(), 26);
        names.removeDuplicates();
        QCOMPARE(names.size(), 26);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// after it for the test to link.
QTEST_MAIN(tst_FTovanAccessibility)
#include "tst_ftovan_accessibility.moc"
