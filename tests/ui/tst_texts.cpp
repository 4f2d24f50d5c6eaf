/*
 * Checks the Catalan sentences that Tovan::Ui::Texts builds for a change to the parts, for their
 * tooltip and for the note on an exact count. The first test runs once for each row of the
 * function with the same name plus _data; the others compare fixed inputs directly. The appless
 * main creates no application object, so code that needs one cannot be tested here.
 */
#include "core/partslist.h"
#include "ui/texts.h"

#include <QTest>

#include <string>
#include <vector>

class tst_Texts : public QObject {
    Q_OBJECT

private slots:
    void changes_read_as_a_screen_reader_hears_them_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("heard");
        // The change goes through the table as an int and is cast back to the enum in the test.
        // The count is the one after the change, so the last removal has 0.
        const int added = int(Tovan::PartChange::Added);
        QTest::newRow("the first") << added << "3" << 1 << "Part afegida: 3; 1 part";
        QTest::newRow("a second") << added << "2" << 2 << "Part afegida: 2; 2 parts";
        QTest::newRow("an empty one") << added << "" << 3 << "Part buida afegida; 3 parts";
        QTest::newRow("replaced") << int(Tovan::PartChange::Replaced) << "4" << 2
                                  << "Part canviada: 4; 2 parts";
        QTest::newRow("the last removed")
            << int(Tovan::PartChange::Removed) << "4" << 0 << "Part eliminada: 4; Cap part";
        QTest::newRow("emptied") << int(Tovan::PartChange::Emptied) << "" << 0
                                 << "Llista buidada; Cap part";
    }

    void changes_read_as_a_screen_reader_hears_them()
    {
        QFETCH(int, change);
        QFETCH(QString, part);
        QFETCH(int, count);
        QFETCH(QString, heard);
        QCOMPARE(Tovan::Ui::Texts::PartChanged(Tovan::PartChange(change), part, count), heard);
    }

    void the_parts_tooltip_lists_them_in_order()
    {
        QCOMPARE(Tovan::Ui::Texts::PartsList({}), QStringLiteral("Cap part"));
        // An empty part keeps its place and its separator, so the text ends in a comma and a
        // blank.
        QCOMPARE(Tovan::Ui::Texts::PartsList({"2", "3", ""}), QStringLiteral("Parts: 2, 3, "));
    }

    // Only a shown text that differs from the exact count is called rounded.
    void the_exact_note_says_whether_the_shown_text_rounds()
    {
        // The leading blank of the shown text is no difference.
        QCOMPARE(Tovan::Ui::Texts::ExactNote("2598960", " 2598960"),
                 QStringLiteral("Valor exacte: 2598960"));
        QCOMPARE(Tovan::Ui::Texts::ExactNote("1307674368000000", " 1.307674368E+15"),
                 QStringLiteral("Valor exacte: 1307674368000000 (el valor mostrat és arrodonit)"));
    }
};

QTEST_APPLESS_MAIN(tst_Texts)
#include "tst_texts.moc"
