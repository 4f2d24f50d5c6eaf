// The layout and texts that tovan-layout writes for the web page: the
// window's own controls, sections and words, as the program writes them.
#include "ui/qttexts.h"
#include "weblayout/pagelayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Compares the JSON object that PageLayout() returns with expected values written out here, then
// checks that the separate layout program writes the same object to a file. The object is built
// once, in initTestCase(), and the tests only read it. The table-driven tests look up an entry by
// name, turn its JSON into plain strings and lists, and compare these with the columns of their
// _data() function. Qt Test pairs a test with its table by the _data suffix and runs
// initTestCase() first because of its name, so these names must stay as they are.
class TestPageLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void control_data();
    void control();
    void line();
    void sections_data();
    void sections();
    void texts_data();
    void texts();
    void programWritesTheLayout();

private:
    static QJsonObject named(const QJsonArray &array, const QString &key, const QString &name);
    // A member rather than a local, so it exists before initTestCase() builds the layout and lasts
    // until the last test has run.
    const Tovan::Ui::CatalanQtTexts qtTexts;
    // Filled by initTestCase() and shared by the tests, which must leave it unchanged so that
    // their order doesn't matter.
    QJsonObject layout;
};

void TestPageLayout::initTestCase()
{
    // The message boxes' buttons in Qt's Catalan, as the window has them.
    QVERIFY(qtTexts.loaded());
    // Reached only if the check above passes, since QVERIFY returns on failure. Qt Test then skips
    // the test functions, so none of them runs on an empty layout.
    layout = Tovan::WebLayout::PageLayout();
}

// Linear search that returns the first object whose key holds the given name, so of two entries
// with the same name only the first is tested. A missing key reads as an empty string, so the name
// searched for must not be empty.
QJsonObject TestPageLayout::named(const QJsonArray &array, const QString &key, const QString &name)
{
    for (const QJsonValue &value : array)
        if (value.toObject().value(key).toString() == name)
            return value.toObject();
    // An empty object stands for "not found"; control() and sections() check for it before they
    // compare anything.
    return {};
}

void TestPageLayout::control_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    // Five numbers in the order control() collects them. The labels and the formula box expect -1
    // as tab index.
    QTest::addColumn<QList<int>>("geometry"); // left, top, width, height, tab
    QTest::addColumn<QString>("caption");
    // Must match the string control() puts together: family, points, then bold, italic, underline
    // in that order, then the alignment unless it is left.
    QTest::addColumn<QString>("font");   // family, points, flags
    // Two words parted by a space: "null" for a JSON null, the text itself for a string, or
    // "system" and a number for an object.
    QTest::addColumn<QString>("colors"); // fore, back
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("enterPresses");

    QTest::newRow("m of V") << "mv"
                            << "textBox" << QList<int>{960, 600, 495, 285, 2} << ""
                            << "MS Sans Serif 8.25"
                            << "null #ffffc0"
                            << "m de Variacions"
                            << "okV";
    QTest::newRow("n of C") << "nc"
                            << "textBox" << QList<int>{1680, 3825, 495, 285, 18} << ""
                            << "MS Sans Serif 8.25"
                            << "null #ffffc0"
                            << "n de Combinacions"
                            << "okC";
    QTest::newRow("= of VR") << "okVR"
                             << "button" << QList<int>{2295, 1485, 495, 240, 9} << "="
                             << "MS Sans Serif 12"
                             << "null null"
                             << "Calcula Variacions amb repetició"
                             << "";
    QTest::newRow("result of CR") << "CombR"
                                  << "textBox" << QList<int>{2880, 4665, 2175, 285, 66} << ""
                                  << "MS Sans Serif 8.25 bold center"
                                  << "null null"
                                  << "Resultat de Combinacions amb repetició"
                                  << "";
    QTest::newRow("parts box") << "npr"
                               << "comboBox" << QList<int>{1680, 2985, 600, 315, 36} << ""
                               << "MS Sans Serif 8.25"
                               << "null #ffffc0"
                               << "Parts n1..nk de Permutacions amb repetició"
                               << "";
    QTest::newRow("Ok>") << "OkNwt"
                         << "button" << QList<int>{4200, 5595, 460, 320, 40} << "Ok>"
                         << "MS Sans Serif 8.25"
                         << "null null"
                         << "Llista la fila del Binomi de Newton"
                         << "";
    // Exercises the whole font string: all three flags and an alignment, in the order control()
    // appends them.
    QTest::newRow("heading") << "Label34"
                             << "label" << QList<int>{5595, 60, 1515, 330, -1} << "Fórmules"
                             << "Comic Sans MS 12 bold italic underline center"
                             << "#000080 null"
                             << ""
                             << "";
    QTest::newRow("PR title") << "Label14"
                              << "label" << QList<int>{120, 2625, 5175, 255, -1}
                              << "Perm. amb Repetició (PR m,n1,n2...)"
                              << "Verdana 9.75 bold"
                              << "#800000 null"
                              << ""
                              << "";
    // The back colour is an object here: {"system": 15} becomes "system15".
    QTest::newRow("power's exponent") << "Label26"
                                      << "label" << QList<int>{6585, 1350, 420, 240, -1} << "n"
                                      << "MS Sans Serif 8.25 bold"
                                      << "#c04000 system15"
                                      << ""
                                      << "";
    // Takes no tab stop, yet has an accessible name, which spells the formula out in words.
    QTest::newRow("formula box of C")
        << "Shape5"
        << "formulaBox" << QList<int>{5385, 3585, 1995, 690, -1} << ""
        << "MS Sans Serif 8.25"
        << "null null"
        << "C igual a m factorial dividit per n factorial per m menys n factorial"
        << "";
}

void TestPageLayout::control()
{
    QFETCH(QString, name);
    const QJsonObject control = named(layout.value("controls").toArray(), "name", name);
    // Stops a misspelt or dropped control here with its name in the message, instead of at a
    // comparison with an empty kind.
    QVERIFY2(!control.isEmpty(), qPrintable(name));
    QTEST(control.value("kind").toString(), "kind");
    // toInt() gives 0 for a missing key or a number with a fraction, so a label without a tabIndex
    // fails against -1 rather than passing unnoticed.
    const QList<int> geometry{control.value("left").toInt(), control.value("top").toInt(),
                              control.value("width").toInt(), control.value("height").toInt(),
                              control.value("tabIndex").toInt()};
    QTEST(geometry, "geometry");
    QTEST(control.value("caption").toString(), "caption");
    const QJsonObject style = control.value("style").toObject();
    // QString::number() drops trailing zeros, so 8.25 points gives "8.25" and 12 gives "12", as
    // the table writes them.
    QString font = style.value("fontFamily").toString() + ' '
                   + QString::number(style.value("points").toDouble());
    // A missing flag reads as false, so the layout may leave out a flag that is off.
    for (const char *flag : {"bold", "italic", "underline"})
        if (style.value(flag).toBool())
            font += QLatin1Char(' ') + QLatin1String(flag);
    // Left is the one alignment not spelt out in the table. A missing alignment is not "left": it
    // would add a lone space and fail the row.
    if (style.value("alignment").toString() != "left")
        font += ' ' + style.value("alignment").toString();
    QTEST(font, "font");
    // Tells the three forms of a colour apart. A missing colour is undefined, not null, so it
    // gives an empty string and fails against "null".
    const auto colorText = [](const QJsonValue &color) {
        if (color.isObject())
            return QStringLiteral("system%1").arg(color.toObject().value("system").toInt());
        return color.isNull() ? QStringLiteral("null") : color.toString();
    };
    QTEST(colorText(style.value("foreColor")) + ' ' + colorText(style.value("backColor")),
          "colors");
    QTEST(control.value("accessibleName").toString(), "accessibleName");
    QTEST(control.value("enterPresses").toString(), "enterPresses");
}

void TestPageLayout::line()
{
    // A line is described by its two ends instead of a size. With top and bottom both 3885 this
    // one is horizontal, and runs from 6090 to 7275.
    const QJsonObject line = named(layout.value("controls").toArray(), "name", "Line2");
    QCOMPARE(line.value("kind").toString(), "line");
    QCOMPARE(line.value("left").toInt(), 6090);
    QCOMPARE(line.value("right").toInt(), 7275);
    QCOMPARE(line.value("top").toInt(), 3885);
    QCOMPARE(line.value("bottom").toInt(), 3885);
    // Asks for the key itself, because reading a missing width would give 0 just as a written 0
    // would.
    QVERIFY(!line.contains("width"));
    const QJsonObject window = layout.value("window").toObject();
    QCOMPARE(window.value("title").toString(), "Ravelda");
    QCOMPARE(window.value("width").toInt(), 7590);
    QCOMPARE(window.value("height").toInt(), 7020);
    QCOMPARE(window.value("background").toString(), "#00c0c0");
}

void TestPageLayout::sections_data()
{
    QTest::addColumn<QString>("section");
    // An empty string marks a box the section doesn't have: "P" has no m box and "PR" no n box.
    QTest::addColumn<QStringList>("controls"); // m, n, button, result
    QTest::addColumn<QString>("warningTitle");
    QTest::newRow("V") << "V" << QStringList{"mv", "nv", "okV", "V"} << "Vm,n";
    QTest::newRow("P") << "P" << QStringList{"", "nP", "okP", "Perm"} << "Pn";
    QTest::newRow("PR") << "PR" << QStringList{"mpr", "", "okpr", "PR"} << "PRm,n1..nk";
    QTest::newRow("CR") << "CR" << QStringList{"mcr", "ncr", "okCR", "CombR"} << "CRm,n";
    QTest::newRow("row") << "row" << QStringList{"", "idN", "OkNwt", "LstC"} << "Binomi de Newton";
}

void TestPageLayout::sections()
{
    QFETCH(QString, section);
    const QJsonObject names = named(layout.value("sections").toArray(), "section", section);
    QVERIFY2(!names.isEmpty(), qPrintable(section));
    const QStringList controls{names.value("mBox").toString(), names.value("nBox").toString(),
                               names.value("button").toString(),
                               names.value("resultBox").toString()};
    QTEST(controls, "controls");
    QTEST(names.value("warningTitle").toString(), "warningTitle");
    // Counts all the sections, including those without a row in the table, so adding or removing
    // one means changing this number.
    QCOMPARE(layout.value("sections").toArray().size(), 7);
}

// The group is a key at the top of the layout and the key is looked up inside it. Texts are
// compared exactly, including the two spaces in the about caption.
void TestPageLayout::texts_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("warning's button") << "texts"
                                      << "warningButton"
                                      << "D'acord";
    QTest::newRow("yes") << "texts"
                         << "yes"
                         << "Sí";
    // The layout carries {part} unreplaced, so the braces and the word between them are part of
    // the expected text.
    QTest::newRow("remove a part") << "texts"
                                   << "removePartQuestion"
                                   << "Eliminar {part}?";
    QTest::newRow("its title") << "texts"
                               << "removePartTitle"
                               << "Confirmar eliminar";
    QTest::newRow("empty the list") << "texts"
                                    << "emptyPartsList"
                                    << "Buida la llista";
    QTest::newRow("show the working") << "texts"
                                      << "showCalculation"
                                      << "Mostra el càlcul…";
    QTest::newRow("outcome") << "texts"
                             << "result"
                             << "Resultat: {value}";
    QTest::newRow("part added") << "texts"
                                << "partAdded"
                                << "Part afegida: {part}; {count}";
    QTest::newRow("about's caption") << "about"
                                     << "title"
                                     << "Quant a  Tovan";
    QTest::newRow("version") << "about"
                             << "version"
                             << "Versió 1.0.0";
    QTest::newRow("description") << "about"
                                 << "description"
                                 << "Càlcul variacions, permutacions, combinacions...";
    QTest::newRow("colour's title") << "color"
                                    << "title"
                                    << "Color de fons";
    QTest::newRow("pick") << "color"
                          << "pick"
                          << "Triar";
}

void TestPageLayout::texts()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    // A missing group or key reads as an empty string, which fails since no row expects an empty
    // text.
    QTEST(layout.value(group).toObject().value(key).toString(), "text");
}

// Runs the built program as a separate process, which doesn't share this test's Qt texts and has
// to arrive at the same Catalan layout by itself.
void TestPageLayout::programWritesTheLayout()
{
    // Deletes the folder and the written file when the test returns, also after a failed check.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("layout.json");
    QProcess program;
    // TOVAN_LAYOUT_PROGRAM is a macro that must expand to a string literal, as QStringLiteral
    // takes nothing else. The output path is the only argument.
    program.start(QStringLiteral(TOVAN_LAYOUT_PROGRAM), {file});
    // False if the program couldn't start or is still running after 30 seconds.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(written.readAll(), &error);
    // Checked before the comparison, so broken JSON is reported as a parse error and not as a
    // differing layout.
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Compares keys and values at every depth; the order of keys in the file and its white space
    // don't count, but the order within arrays does.
    QCOMPARE(document.object(), layout);
}

// Starts a QCoreApplication, so the test needs no display. The .moc include below is needed
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
