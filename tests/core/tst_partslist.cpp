/*
 * Plays short scripts of user events against a PartsListEditor and compares the lines, the
 * questions asked and the picked index left at the end. The editor works on the parts box through
 * the PartLines interface, here backed by a plain vector and a string, so no window is needed. The
 * box and the calculator state belong to the test and are passed to the editor, which also gets a
 * callback that answers its questions from the row's script.
 */
#include "core/partslist.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// The parts box as plain lines and an edit field.
class Lines : public Tovan::PartLines {
public:
    std::vector<std::string> lines;
    std::string edit;

    int count() const override { return static_cast<int>(lines.size()); }
    // at() throws on an index outside the list, so a stale index from the editor ends the test
    // instead of reading past the end.
    std::string line(int index) const override { return lines.at(static_cast<std::size_t>(index)); }
    std::string editText() const override { return edit; }
    void append(const std::string &text) override { lines.push_back(text); }
    void replace(int index, const std::string &text) override
    {
        lines.at(static_cast<std::size_t>(index)) = text;
    }
    void remove(int index) override { lines.erase(lines.begin() + index); }
    void removeAll() override { lines.clear(); }
    void clearEditField() override { edit.clear(); }
};

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

class tst_PartsList : public QObject {
    Q_OBJECT

private slots:
    // A sequence of events, one a letter each, with its operand:
    //   t TEXT  the user types TEXT into the edit field (it replaces what was there)
    //   e       Enter
    //   p N     the user picks line N
    //   x       the user empties the edit field
    //   c       the user asks to empty the list
    // and the answers given to the questions, in order (y or n).
    void events_change_the_lines_as_the_user_expects_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<int>("editIndex");

        const QStringList three{"t 3", "e", "t 2", "e", "t 5", "e"};
        QTest::newRow("parts append in typed order")
            << three << "" << QStringList{"3", "2", "5"} << QStringList{} << -1;
        QTest::newRow("an empty field adds no line")
            << QStringList{"e"} << "" << QStringList{} << QStringList{} << -1;
        // The operand begins after the letter and one blank, so this event types a single blank.
        QTest::newRow("blanks add no line") << three + QStringList{"t  ", "e"} << ""
                                            << QStringList{"3", "2", "5"} << QStringList{} << -1;
        // The questions as the fake below records them; the window words them.
        const QString emptyQuestion = QStringLiteral("empty the list");
        QTest::newRow("yes empties the list") << three + QStringList{"p 1", "c"} << "y"
                                              << QStringList{} << QStringList{emptyQuestion} << -1;
        // Refusing to empty the list keeps EditIndex at 1, while refusing to remove a line,
        // further down, resets it to -1.
        QTest::newRow("no keeps the list and the pick")
            << three + QStringList{"p 1", "c"} << "n" << QStringList{"3", "2", "5"}
            << QStringList{emptyQuestion} << 1;
        QTest::newRow("an empty list asks nothing")
            << QStringList{"c"} << "" << QStringList{} << QStringList{} << -1;
        QTest::newRow("a picked line is replaced without a question")
            << three + QStringList{"p 1", "t 7", "e"} << "" << QStringList{"3", "7", "5"}
            << QStringList{} << -1;
        // The question quotes the line's own text: the edit field is already empty when the editor
        // asks, yet the question names 3.
        QTest::newRow("deleting the first line")
            << three + QStringList{"p 0", "x"} << "y" << QStringList{"2", "5"}
            << QStringList{"remove 3"} << -1;
        QTest::newRow("deleting a middle line")
            << three + QStringList{"p 1", "x"} << "y" << QStringList{"3", "5"}
            << QStringList{"remove 2"} << -1;
        QTest::newRow("deleting the last line")
            << three + QStringList{"p 2", "x"} << "y" << QStringList{"3", "2"}
            << QStringList{"remove 5"} << -1;
        QTest::newRow("no keeps the line and forgets the pick")
            << three + QStringList{"p 1", "x"} << "n" << QStringList{"3", "2", "5"}
            << QStringList{"remove 2"} << -1;
        QTest::newRow("emptying with no line picked asks nothing")
            << three + QStringList{"t 4", "x"} << "" << QStringList{"3", "2", "5"} << QStringList{}
            << -1;
        QTest::newRow("a typed text keeps the pick")
            << three + QStringList{"p 2", "t 9"} << "" << QStringList{"3", "2", "5"}
            << QStringList{} << 2;
        // With the pick gone after the removal, 8 becomes a new line at the end; a pick left at 0
        // would have made it overwrite 2.
        QTest::newRow("after a deletion Enter appends")
            << three + QStringList{"p 0", "x", "t 8", "e"} << "y" << QStringList{"2", "5", "8"}
            << QStringList{"remove 3"} << -1;
    }

    void events_change_the_lines_as_the_user_expects()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, answers);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, questions);
        QFETCH(int, editIndex);

        Lines box;
        Tovan::CalculatorState state;
        // Index 0 is a real line, so no pick is written as -1.
        state.EditIndex = -1;
        QStringList asked;
        Tovan::PartsListEditor editor(
            box, state, [&](Tovan::PartsQuestion question, const std::string &part) {
                asked << (question == Tovan::PartsQuestion::RemovePart
                              ? QStringLiteral("remove ") + QString::fromStdString(part)
                              : QStringLiteral("empty the list"));
                // The question just recorded finds its answer by position. When the answers run
                // out the reply is no, so an unexpected question removes nothing and still shows
                // up in the comparison of questions.
                const auto answer = asked.size() - 1;
                return answer < answers.size() && answers[answer] == 'y';
            });
        for (const QString &event : events) {
            const QString operand = event.mid(2);
            switch (event.at(0).toLatin1()) {
            case 't':
                // edited() carries no text, so the field must hold the new one before the call.
                box.edit = operand.toStdString();
                editor.edited();
                break;
            case 'e':
                editor.enter();
                break;
            case 'p':
                // The picked line's text enters the field without a call of edited(), so filling
                // the field after a pick does not count as typing.
                editor.pick(operand.toInt());
                box.edit = box.line(operand.toInt());
                break;
            case 'x':
                // An emptied field with a line picked is a request to remove that line; with no
                // pick it asks nothing.
                box.edit.clear();
                editor.edited();
                break;
            case 'c':
                editor.emptyList();
                break;
            default:
                QFAIL(qPrintable("no such event: " + event));
            }
        }
        QStringList got;
        for (const std::string &line : editor.lines())
            got << QString::fromStdString(line);
        QCOMPARE(got, lines);
        QCOMPARE(asked, questions);
        QCOMPARE(int(state.EditIndex), editIndex);
    }
};

QTEST_APPLESS_MAIN(tst_PartsList)
#include "tst_partslist.moc"
