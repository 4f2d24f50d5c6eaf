/*
 * Drives ColorChoice through its two uses and checks the state they share, BackColors and Choice.
 * Slot 0 holds the original background and slot 1 the alternative, and Choice says which one is in
 * use. Load sets all of this from the bytes of a file or from their absence; after that Pick
 * changes the alternative, Confirm settles the choice and returns a background, and Fill reports
 * what the dialog shows. The tests are tables of rows, each run on a new object.
 */
#include "core/colorchoice.h"

#include <QTest>

#include <optional>
#include <string>

using Tovan::ColorChoice;

namespace {

// Red is the lowest byte and blue the third, so in decimal red is 255, as in the file rows, and
// blue is 16711680, as in the pick steps.
constexpr Tovan::ColorValue teal = 0x00C0C000;
constexpr Tovan::ColorValue red = 0x000000FF;
constexpr Tovan::ColorValue blue = 0x00FF0000;

// "0" or "1" for each option the dialog selects.
QString Selected(const ColorChoice::DialogView &view)
{
    // "10" means the original is selected, "01" the alternative and "00" neither.
    return QString::number(int(view.selected[0])) + QString::number(int(view.selected[1]));
}

} // namespace

// The colour choice as start-up and the colour dialog drive it, without a
// window: the backgrounds it hands out, and what the dialog shows.
class tst_ColorChoice : public QObject {
    Q_OBJECT

private slots:
    void start_up_data()
    {
        QTest::addColumn<int>("choiceBefore");
        QTest::addColumn<QByteArray>("file"); // "(none)": no file
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("alternative");
        QTest::addColumn<int>("shown");
        // Without a file the alternative falls back to the original colour, so both slots are
        // teal.
        QTest::newRow("no file") << 0 << QByteArray("(none)") << 0 << teal << teal;
        QTest::newRow("red chosen") << 0 << QByteArray(" 1 \r\n 255 \r\n") << 1 << red << red;
        // The file's colour goes to the alternative slot even when choice 0 shows the original.
        QTest::newRow("red kept aside") << 0 << QByteArray("0\n255\n") << 0 << red << teal;
        // The two numbers are taken separately: a missing colour gives teal but leaves the choice
        // at 1.
        QTest::newRow("choice without a colour") << 0 << QByteArray("1\n") << 1 << teal << teal;
        // A first number outside 0..1 becomes 0, and the colour after it is still used.
        QTest::newRow("damaged: first number 7") << 0 << QByteArray("7\n255\n") << 0 << red << teal;
        // 2130706432 is 0x7F000000: it fits in 32 bits, so it can be read as a number, but it
        // isn't accepted as a colour and teal takes its place.
        QTest::newRow("unshowable colour")
            << 0 << QByteArray("1\n2130706432\n") << 1 << teal << teal;
        // With no file the earlier choice is what gets checked: 7 becomes 0 here, while the 1 of
        // the next row stays.
        QTest::newRow("choice 7 from before, no file")
            << 7 << QByteArray("(none)") << 0 << teal << teal;
        QTest::newRow("choice 1 from before, no file")
            << 1 << QByteArray("(none)") << 1 << teal << teal;
    }

    void start_up()
    {
        QFETCH(int, choiceBefore);
        QFETCH(QByteArray, file);
        QFETCH(int, choice);
        QFETCH(int, alternative);
        QFETCH(int, shown);
        ColorChoice colors;
        colors.Choice = std::int16_t(choiceBefore);
        // Blue is expected in no row, so a slot that Load failed to set would show up.
        colors.BackColors = {blue, blue}; // whatever an earlier window left
        // No file is passed as nullopt, which is not the same as a file without content.
        const std::optional<std::string> bytes =
            file == "(none)" ? std::nullopt : std::optional(file.toStdString());
        // Load returns the background to show, and ChosenBackground must give the same one
        // afterwards.
        QCOMPARE(colors.Load(teal, bytes), shown);
        QCOMPARE(int(colors.Choice), choice);
        QCOMPARE(colors.BackColors[0], teal);
        QCOMPARE(colors.BackColors[1], alternative);
        QCOMPARE(colors.ChosenBackground(), shown);
    }

    void the_dialog_data()
    {
        QTest::addColumn<int>("choiceBefore");
        // Blank-separated: "pick=COLOUR", "cancel" (the chooser is
        // cancelled), "ok=0" or "ok=1" (OK with that option selected).
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("alternative");
        // -1 can stand for no OK because none of the colours in these rows is negative.
        QTest::addColumn<int>("background");   // the last OK's, or -1 for none
        QTest::addColumn<QString>("selected"); // as the dialog then opens
        QTest::newRow("opens on the choice") << 1 << "" << 1 << red << -1 << "01";
        // Opening the dialog doesn't correct a choice of 5: it stays, and neither option is
        // selected.
        QTest::newRow("a choice outside 0..1 selects neither") << 5 << "" << 5 << red << -1 << "00";
        // A pick replaces the alternative at once, before any OK; the choice and the selected
        // option stay as they were.
        QTest::newRow("picked, not confirmed") << 0 << "pick=16711680" << 0 << blue << -1 << "10";
        QTest::newRow("picked and confirmed")
            << 0 << "pick=16711680 ok=1" << 1 << blue << blue << "01";
        QTest::newRow("a cancelled chooser keeps the colour")
            << 0 << "cancel ok=1" << 1 << red << red << "01";
        QTest::newRow("back to the original") << 1 << "ok=0" << 0 << red << teal << "10";
        // OK settles an odd choice: 5 turns into 0 and the original background comes back.
        QTest::newRow("OK outside 0..1 is the original") << 5 << "ok=0" << 0 << red << teal << "10";
        QTest::newRow("picked twice, the last counts")
            << 0 << "pick=16711680 pick=65280 ok=1" << 1 << 0x0000FF00 << 0x0000FF00 << "01";
    }

    void the_dialog()
    {
        QFETCH(int, choiceBefore);
        QFETCH(QString, steps);
        QFETCH(int, choice);
        QFETCH(int, alternative);
        QFETCH(int, background);
        QFETCH(QString, selected);
        ColorChoice colors;
        colors.BackColors = {teal, red};
        colors.Choice = std::int16_t(choiceBefore);
        int lastBackground = -1;
        // An empty steps text must give no step at all; without SkipEmptyParts it would give one
        // empty step and end in QFAIL.
        for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
            if (step == "cancel") {
                // The chooser opens on the present alternative, whichever option is in use.
                QCOMPARE(colors.PickerStart(), colors.BackColors[1]);
                // nullopt means that the chooser was cancelled: Pick then returns the alternative
                // unchanged.
                QCOMPARE(colors.Pick(std::nullopt), colors.BackColors[1]);
            } else if (step.startsWith("pick=")) {
                const Tovan::ColorValue picked = step.mid(5).toInt();
                QCOMPARE(colors.Pick(picked), picked);
            } else if (step.startsWith("ok=")) {
                lastBackground = colors.Confirm(step.mid(3) == "1");
            } else {
                // A misspelt step in the table fails the row instead of being passed over.
                QFAIL(qPrintable("unknown step " + step));
            }
        }
        QCOMPARE(int(colors.Choice), choice);
        QCOMPARE(colors.BackColors[0], teal);
        QCOMPARE(colors.BackColors[1], alternative);
        QCOMPARE(lastBackground, background);
        // Fill is read after the last step, so it shows the dialog as it would next open.
        const ColorChoice::DialogView view = colors.Fill();
        QCOMPARE(view.swatches[0], teal);
        QCOMPARE(view.swatches[1], alternative);
        QCOMPARE(Selected(view), selected);
    }

    void captions_by_language_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("captions"); // title|original|alternative|pick|cancel
        QTest::newRow("0 Catalan") << 0 << "Color de fons|Fons original|Fons alternatiu|Triar|Surt";
        QTest::newRow("1 Spanish")
            << 1 << "Color de fondo|Fondo original|Fondo alternativo|Elegir|Salir";
        QTest::newRow("2 English")
            << 2 << "Background color|Original bckg|Alternativ bckg|Select|Cancel";
        // 3 and -1 lie directly beside the table, and the two rows after them are the limits of
        // the 16-bit Language.
        QTest::newRow("3, just past the table") << 3 << "";
        QTest::newRow("-1, just below it") << -1 << "";
        QTest::newRow("32767") << 32767 << "";
        QTest::newRow("-32768") << -32768 << "";
    }

    // A language outside the table has no captions: nothing is read
    // beside it (the sanitizer build would see it).
    void captions_by_language()
    {
        QFETCH(int, language);
        QFETCH(QString, captions);
        ColorChoice colors;
        colors.Language = std::int16_t(language);
        const Tovan::ColorCaptions *found = colors.Fill().captions;
        // Both are pointers, so this asks for the same table entry, or null from both, not just
        // equal texts.
        QCOMPARE(found, Tovan::ColorCaptionsIn(language));
        if (captions.isEmpty()) {
            QVERIFY(!found);
            return;
        }
        // QVERIFY leaves the test on a null pointer, before the captions are read through it.
        QVERIFY(found);
        const QStringList shown{found->title, found->original, found->alternative, found->pick,
                                found->cancel};
        QCOMPARE(shown.join('|'), captions);
    }
};

QTEST_APPLESS_MAIN(tst_ColorChoice)
#include "tst_colorchoice.moc"
