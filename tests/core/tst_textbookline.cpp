// A line of a working as a textbook sets it: operands below and above their
// symbol, superscripts apart, and a chain that breaks only between steps.
#include "core/textbookline.h"

#include <QTest>

using namespace Tovan;

// QVariant can carry the vector only once its type is declared as a metatype, and addColumn and
// QFETCH pass it that way. The macro has to stand at global scope, before the first use as a
// column type.
Q_DECLARE_METATYPE(std::vector<Tovan::TextbookRun>)

namespace Tovan {
// Shown when a comparison fails: each run's script and text.
char *toString(const std::vector<TextbookRun> &runs)
{
    // QCOMPARE reaches this overload by argument-dependent lookup: the vector's element type lies
    // in Tovan, so the function must too. A failure then prints C5,2 as the enumerator's number, a
    // colon and the text of each run, with a bar after it.
    QByteArray text;
    for (const TextbookRun &run : runs)
        text += QByteArray::number(static_cast<int>(run.script)) + ":" + run.text.c_str() + "|";
    // Qt Test releases the returned text with delete[], so it has to be a qstrdup copy that
    // outlives the local QByteArray.
    return qstrdup(text.constData());
}
} // namespace Tovan

namespace {

constexpr auto N = Script::Normal;
constexpr auto L = Script::Lower;
constexpr auto U = Script::Upper;
// Stands in the PR row alone: the semicolon between the lower 11 and the upper 1,4,4,2 belongs to
// neither and gets a run of its own.
constexpr auto J = Script::Joint;
// Powers such as ³ and ⁱ, set apart from Upper, which marks operands that stand above a symbol.
constexpr auto R = Script::Raised;

// A blank that may not end a line.
const std::string nb(noBreakSpace);

} // namespace

// Qt Test calls each slot once for every row that the slot with the same name and the ending _data
// has added.
class tst_TextbookLine : public QObject {
    Q_OBJECT

private slots:
    // The expected runs also fix where a line may break: the blank before = or + stays ordinary
    // and the one after it becomes nb, so a new line starts with its sign. Both blanks around /
    // are nb, which keeps a fraction together.
    void runs_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::vector<TextbookRun>>("runs");
        QTest::newRow("C") << "C52,5 = 52! / (5!·47!)"
                           << std::vector<TextbookRun>{
                                  {N, "C"},
                                  {L, "52,5"},
                                  {N, " =" + nb + "52!" + nb + "/" + nb + "(5!·47!)"}};
        QTest::newRow("PR") << "PR11;1,4,4,2 = 34650"
                            << std::vector<TextbookRun>{{N, "PR"},
                                                        {L, "11"},
                                                        {J, ";"},
                                                        {U, "1,4,4,2"},
                                                        {N, " =" + nb + "34650"}};
        QTest::newRow("VR and a power")
            << "VR5,3 = 5³ = 125"
            << std::vector<TextbookRun>{
                   {N, "VR"}, {L, "5,3"}, {N, " =" + nb + "5"}, {R, "³"}, {N, " =" + nb + "125"}};
        QTest::newRow("CR and P") << "CR5,3 = P10"
                                  << std::vector<TextbookRun>{
                                         {N, "CR"}, {L, "5,3"}, {N, " =" + nb + "P"}, {L, "10"}};
        // A long step keeps its blanks from ending a line.
        QTest::newRow("shortened count")
            << "P170 = 7257415615…0000000000 (307 xifres)"
            << std::vector<TextbookRun>{
                   {N, "P"},
                   {L, "170"},
                   {N, " =" + nb + "7257415615…0000000000" + nb + "(307" + nb + "xifres)"}};
        // Letters count as operands here because a comma joins them: m,n is lowered just as 4,2
        // is.
        QTest::newRow("a section's title")
            << "Combinacions (Cm,n): C4,2"
            << std::vector<TextbookRun>{
                   {N, "Combinacions (C"}, {L, "m,n"}, {N, "): C"}, {L, "4,2"}};
        QTest::newRow("the row, a sum")
            << "(a+b)² = a² + 2ab + b²"
            << std::vector<TextbookRun>{{N, "(a+b)"},
                                        {R, "²"},
                                        {N, " =" + nb + "a"},
                                        {R, "²"},
                                        {N, " +" + nb + "2ab +" + nb + "b"},
                                        {R, "²"}};
        QTest::newRow("a term of the row")
            << "Són 12 termes: C11,i·a¹¹⁻ⁱ·bⁱ." << std::vector<TextbookRun>{{N, "Són 12 termes: C"},
                                                                            {L, "11,i"},
                                                                            {N, "·a"},
                                                                            {R, "¹¹⁻ⁱ"},
                                                                            {N, "·b"},
                                                                            {R, "ⁱ"},
                                                                            {N, "."}};
        // Words and arrangements are no notations.
        QTest::newRow("prose") << "Les 10 agrupacions, Variacions (Vm,n)"
                               << std::vector<TextbookRun>{{N, "Les 10 agrupacions, Variacions (V"},
                                                           {L, "m,n"},
                                                           {N, ")"}};
        // With neither a digit nor a comma after the C, Cab stays plain text, and with no sign in
        // the line its blanks remain ordinary.
        QTest::newRow("arrangements")
            << "3. {a, d}: Cab" << std::vector<TextbookRun>{{N, "3. {a, d}: Cab"}};
    }

    void runs()
    {
        QFETCH(QString, line);
        QFETCH(std::vector<TextbookRun>, runs);
        const std::string text = line.toStdString();
        // The split is compared before the text, since a wrong split could still join up to the
        // right line. PlainText must also turn the blanks that may not end a line back into
        // ordinary ones to match.
        const std::vector<TextbookRun> made = TextbookRuns(text);
        QCOMPARE(made, runs);
        // The runs give the line back, as a copy or a screen reader takes it.
        QCOMPARE(PlainText(made), text);
    }

    // An equals sign alone does not make a chain: the sentence about the terms contains "i = 0..4"
    // and must still be refused.
    void chains_and_sentences_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("chain");
        QTest::newRow("working") << "C5,2 = 10" << true;
        QTest::newRow("row") << "(a+b)⁴ = a⁴ + b⁴" << true;
        QTest::newRow("sentence with =") << "Són 5 termes, un per a cada i = 0..4" << false;
        QTest::newRow("no step") << "Valor exacte: 10" << false;
    }

    void chains_and_sentences()
    {
        QFETCH(QString, line);
        QFETCH(bool, chain);
        QCOMPARE(IsChain(line.toStdString()), chain);
    }
};

QTEST_MAIN(tst_TextbookLine)
#include "tst_textbookline.moc"
