// The main window's parts list: typing, picking, replacing and deleting parts,
// emptying the list, and PR's request from it.
#include "calculator/ftovan.h"

#include "ftovanfixture.h"

#include <QLineEdit>
#include <QTest>

class tst_FTovanParts : public QObject, private FTovanFixture {
    Q_OBJECT

private slots:
    void init() { setUpMainWindowTest(); }
    void cleanup() { tearDownWindowTest(); }

    void enter_appends_parts_in_typed_order()
    {
        enterPart("3");
        enterPart("2");
        enterPart("3"); // a duplicate is a line of its own
        enterPart("");  // an empty field adds no line
        QCOMPARE(partLines(), (QStringList{"3", "2", "3"}));
        QCOMPARE(parts()->currentText(), QString());
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
        QVERIFY(messageBox.unexpected().isEmpty());
    }

    void a_picked_line_is_replaced_without_a_question()
    {
        enterPart("2");
        enterPart("5");
        QVERIFY(pickPart(1));
        QCOMPARE(window->state().EditIndex, std::int16_t{1});
        QCOMPARE(parts()->currentText(), QStringLiteral("5"));
        keyInParts(Qt::Key_A, Qt::ControlModifier);
        typeInParts("3"); // types over the text, never empties it
        keyInParts(Qt::Key_Return);
        QCOMPARE(partLines(), (QStringList{"2", "3"}));
        QCOMPARE(parts()->currentText(), QString());
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
        QVERIFY(messageBox.unexpected().isEmpty());
        enterPart("4"); // the next Enter appends again
        QCOMPARE(partLines(), (QStringList{"2", "3", "4"}));
    }

    void erasing_a_picked_line_asks_to_delete_it_data()
    {
        QTest::addColumn<int>("picked"); // of the lines 2, 3, 4
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("linesAfter");
        QTest::newRow("yes removes") << 1 << true << QStringList{"2", "4"};
        QTest::newRow("no keeps") << 1 << false << QStringList{"2", "3", "4"};
        QTest::newRow("yes removes the first line") << 0 << true << QStringList{"3", "4"};
        QTest::newRow("yes removes the last line") << 2 << true << QStringList{"2", "3"};
    }

    void erasing_a_picked_line_asks_to_delete_it()
    {
        QFETCH(int, picked);
        QFETCH(bool, yes);
        QFETCH(QStringList, linesAfter);
        const QStringList lines{"2", "3", "4"};
        for (const QString &part : lines)
            enterPart(part);
        messageBox.answers = {yes};
        QVERIFY(pickPart(picked));
        eraseEditField();
        const QList<Tovan::Ui::ShownBox> questions = messageBox.takeQuestions();
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].text, QStringLiteral("Eliminar %1?").arg(lines[picked]));
        QCOMPARE(questions[0].title, QStringLiteral("Confirmar eliminar"));
        QCOMPARE(partLines(), linesAfter);
        QCOMPARE(parts()->currentText(), QString());
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
        enterPart("9"); // either way the next Enter appends
        QCOMPARE(partLines(), linesAfter << "9");
    }

    void erasing_with_no_line_picked_asks_nothing()
    {
        enterPart("3");
        typeInParts("45");
        eraseEditField();
        QVERIFY(messageBox.unexpected().isEmpty());
        QCOMPARE(partLines(), QStringList{"3"});
    }

    void typed_parts_are_neither_completed_nor_picked()
    {
        enterPart("12");
        enterPart("1"); // no completion to "12"
        typeInParts("12");
        keyInParts(Qt::Key_Tab); // focus leaves the field
        parts()->setFocus();
        keyInParts(Qt::Key_Return);
        QCOMPARE(partLines(), (QStringList{"12", "1", "12"}));
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
    }

    void parts_request_from_the_window()
    {
        type("mpr", "10");
        for (const char *part : {"3", "3", "4"})
            enterPart(part);
        press("okpr");
        QVERIFY(messageBox.unexpected().isEmpty());
        QCOMPARE(control<QLineEdit>("PR")->text(), QStringLiteral(" 4200"));

        enterPart("x"); // a fourth line: the sum no longer matches
        press("okpr");
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].text,
                 QStringLiteral("m,n1..nk han de ser enters positius\r i  n1+..+nk = m"));
        QCOMPARE(warnings[0].title, QStringLiteral("PRm,n1..nk"));
        QCOMPARE(control<QLineEdit>("PR")->text(), QStringLiteral(" 4200"));
        QCOMPARE(partLines(), (QStringList{"3", "3", "4", "x"}));
    }

    // The box keeps its name while the user types and after a line is
    // picked; its description says how many parts it holds, and each change
    // to the lines is said as it is made.
    // The box's context menu empties the list after a question; its
    // tooltip lists the parts.
    void the_parts_box_lists_its_parts_and_empties_on_request()
    {
        QCOMPARE(parts()->toolTip(), QStringLiteral("Cap part"));
        QVERIFY(!menuEntries(parts()).value("Buida la llista", true)); // nothing to empty
        enterPart("2");
        enterPart("3");
        QCOMPARE(parts()->toolTip(), QStringLiteral("Parts: 2, 3"));

        messageBox.answers = {false};
        QVERIFY(menuEntries(parts(), "Buida la llista").value("Buida la llista"));
        QList<Tovan::Ui::ShownBox> asked = messageBox.takeQuestions();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Buidar la llista de parts?"));
        QCOMPARE(asked[0].title, QStringLiteral("Confirmar buidar"));
        QCOMPARE(partLines(), (QStringList{"2", "3"}));

        messageBox.answers = {true};
        menuEntries(parts(), "Buida la llista");
        QCOMPARE(messageBox.takeQuestions().size(), 1);
        QCOMPARE(partLines(), QStringList{});
        QCOMPARE(parts()->currentText(), QString());
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
        QCOMPARE(parts()->toolTip(), QStringLiteral("Cap part"));
        QCOMPARE(parts()->accessibleDescription(), QStringLiteral("Cap part"));
        QCOMPARE(heard.last(), QStringLiteral("Llista buidada; Cap part"));

        // The list takes new parts as before.
        enterPart("4");
        QCOMPARE(partLines(), QStringList{"4"});
        QCOMPARE(parts()->toolTip(), QStringLiteral("Parts: 4"));
    }
};

QTEST_MAIN(tst_FTovanParts)
#include "tst_ftovan_parts.moc"
