/*
 * Runs the Arrangements walker over small, many-element and huge requests and checks what it
 * yields. Small requests are compared with literal lists through All; whole ranges of them go
 * through WalkThrough, which counts the members, compares neighbours for order and puts each
 * member to a rule given by the test. The member counts are then held against the Exact functions,
 * as decimal digits. The walker starts before its first member, so Next() has to succeed before
 * Text() or Current() is read.
 */
#include "core/arrangements.h"

#include "core/exactengine.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <numeric>
#include <stdexcept>

using namespace Tovan;

// Lets a Section travel in a QVariant, which addColumn<Section> and QFETCH depend on. The macro
// specialises a Qt template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Tovan::Section)

namespace {

// The walker is taken by value, so the loop runs on its own copy. A Next() that is false at once
// leaves an empty list, which is how a request without members is told from C 3,0, whose list
// holds the one text {}.
QStringList All(Arrangements arrangements)
{
    QStringList texts;
    while (arrangements.Next())
        texts << QString::fromStdString(arrangements.Text());
    return texts;
}

// Whether the positions are a member of the section's arrangements of m
// elements: in range, and distinct, increasing or not decreasing as the
// section wants.
bool Valid(Section section, int m, int n, std::span<const int> positions)
{
    if (static_cast<int>(positions.size()) != (section == Section::P ? m : n))
        return false;
    if (std::any_of(positions.begin(), positions.end(), [m](int p) { return p < 0 || p >= m; }))
        return false;
    // One sorted copy answers two questions: equal neighbours betray a repeated element, and a
    // copy equal to the original means the positions do not decrease. {0, 2, 2} is in order but
    // not distinct, so it passes for CR and fails for C; {2, 0} is distinct but out of order, so
    // it passes for V and fails for C.
    std::vector<int> sorted(positions.begin(), positions.end());
    std::sort(sorted.begin(), sorted.end());
    const bool distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    const bool inOrder = std::equal(sorted.begin(), sorted.end(), positions.begin());
    switch (section) {
    case Section::V:
    case Section::P:
        return distinct;
    case Section::VR:
        return true;
    case Section::C:
        return distinct && inOrder;
    case Section::CR:
        return inOrder;
    default: // PR and the row are walked apart
        return false;
    }
}

// The flags start true and are only cleared, so a walk without members leaves both true; the
// member count has to be checked beside them.
struct Walk {
    std::size_t members = 0;
    bool inDictionaryOrder = true; // each text after the one before, so all differ
    bool allValid = true;
};

// Comparing neighbours is enough, because a strict order carries over from pair to pair: if each
// member is greater than the one before, no two in the whole walk are alike. textsInOrder is false
// for elements written as numbers, where "(1, 10)" sorts before "(1, 2)" as text; the positions
// are compared in either case.
Walk WalkThrough(Arrangements arrangements, const std::function<bool(std::span<const int>)> &valid,
                 bool textsInOrder = true)
{
    Walk walk;
    std::string previous;
    std::vector<int> previousPositions;
    while (arrangements.Next()) {
        const std::string text = arrangements.Text();
        const std::span<const int> positions = arrangements.Current();
        // The first member has nothing before it. Both comparisons are strict, so a repeated text
        // or a repeated row of positions clears the flag as well as a step backwards.
        if (walk.members > 0
            && ((textsInOrder && text <= previous)
                || !std::lexicographical_compare(previousPositions.begin(), previousPositions.end(),
                                                 positions.begin(), positions.end())))
            walk.inDictionaryOrder = false;
        if (!valid(positions))
            walk.allValid = false;
        previous = text;
        // The numbers are copied, since a span owns none of them and the next call to Next() may
        // change what it looks at.
        previousPositions.assign(positions.begin(), positions.end());
        ++walk.members;
    }
    return walk;
}

// The expected count by formula: for m = 3 and n = 2, V gives 6, VR 9, C 3 and CR 6.
Exact::Integer ExactCount(Section section, int m, int n)
{
    switch (section) {
    case Section::V:
        return Exact::Variations(m, n);
    case Section::VR:
        return Exact::Power(m, n);
    case Section::P:
        return Exact::Factorial(m);
    case Section::C:
        return Exact::Binomial(m, n);
    case Section::CR:
        return Exact::MultisetCount(m, n);
    default:
        return 0;
    }
}

// Counts compared as their digits, whatever the big-number type.
QString Counted(std::size_t members)
{
    return QString::number(members);
}

QString Decimal(const Exact::Integer &count)
{
    return QString::fromStdString(Exact::Decimal(count));
}

// Every way of writing total as an ordered list of positive parts.
void Compositions(int total, std::vector<int> &prefix, std::vector<std::vector<int>> &all)
{
    // Nothing is left to divide, so the prefix is a complete list. A total of 3 ends here four
    // times, with 1+1+1, 1+2, 2+1 and 3.
    if (total == 0) {
        all.push_back(prefix);
        return;
    }
    for (int part = 1; part <= total; ++part) {
        prefix.push_back(part);
        Compositions(total - part, prefix, all);
        prefix.pop_back();
    }
}

} // namespace

class tst_Arrangements : public QObject {
    Q_OBJECT

private slots:
    void small_lists_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("V 3,2") << Section::V << 3 << 2
                               << QStringList{"ab", "ac", "ba", "bc", "ca", "cb"};
        QTest::newRow("VR 2,3") << Section::VR << 2 << 3 << QStringList{"aaa", "aab", "aba", "abb",
                                                                        "baa", "bab", "bba", "bbb"};
        QTest::newRow("P 3") << Section::P << 0 << 3
                             << QStringList{"abc", "acb", "bac", "bca", "cab", "cba"};
        QTest::newRow("C 4,2") << Section::C << 4 << 2 << QStringList{"{a, b}", "{a, c}", "{a, d}",
                                                                      "{b, c}", "{b, d}", "{c, d}"};
        QTest::newRow("CR 3,2") << Section::CR << 3 << 2
                                << QStringList{"{a, a}", "{a, b}", "{a, c}",
                                               "{b, b}", "{b, c}", "{c, c}"};
        // Too few elements to choose from without repetition is an empty list, not an error.
        QTest::newRow("C 2,5 has none") << Section::C << 2 << 5 << QStringList{};
        QTest::newRow("V 2,5 has none") << Section::V << 2 << 5 << QStringList{};
        QTest::newRow("C 3,0 the empty set") << Section::C << 3 << 0 << QStringList{"{}"};
        QTest::newRow("VR 1,3") << Section::VR << 1 << 3 << QStringList{"aaa"};
    }

    void small_lists()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(QStringList, texts);
        QCOMPARE(All(Arrangements(SectionOf(section), {m, n, {}})), texts);
    }

    void parts_list_the_distinct_words()
    {
        const std::vector<int> twoAndTwo{2, 2};
        QCOMPARE(All(Arrangements(SectionOf(Section::PR), {0, 0, twoAndTwo})),
                 (QStringList{"aabb", "abab", "abba", "baab", "baba", "bbaa"}));
        const std::vector<int> oneAndTwo{1, 2};
        QCOMPARE(All(Arrangements(SectionOf(Section::PR), {0, 0, oneAndTwo})),
                 (QStringList{"abb", "bab", "bba"}));
        const std::vector<int> zeroPart{2, 0};
        QVERIFY_THROWS_EXCEPTION(std::domain_error,
                                 Arrangements(SectionOf(Section::PR), {0, 0, zeroPart}));
    }

    // A coefficient of the row: which factors of (a+b)ⁿ give b, named by
    // their positions, never by the a and b of the binomial.
    void binomial_choices_are_positions_of_factors()
    {
        QCOMPARE(All(Arrangements::BinomialChoices(4, 2)),
                 (QStringList{"{1, 2}: b b a a → a²b²", "{1, 3}: b a b a → a²b²",
                              "{1, 4}: b a a b → a²b²", "{2, 3}: a b b a → a²b²",
                              "{2, 4}: a b a b → a²b²", "{3, 4}: a a b b → a²b²"}));
        QCOMPARE(All(Arrangements::BinomialChoices(3, 1)),
                 (QStringList{"{1}: b a a → a²b", "{2}: a b a → a²b", "{3}: a a b → a²b"}));
        QCOMPARE(All(Arrangements::BinomialChoices(2, 0)), QStringList{"{}: a a → a²"});
        QCOMPARE(All(Arrangements::BinomialChoices(2, 2)), QStringList{"{1, 2}: b b → b²"});
        // Past 26 factors the positions and the term alone.
        Arrangements many = Arrangements::BinomialChoices(30, 1);
        QVERIFY(many.Next());
        QCOMPARE(QString::fromStdString(many.Text()), QStringLiteral("{1} → a²⁹b"));
        // Here more choices than factors throw, unlike C 2,5 above, which lists nothing.
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Arrangements::BinomialChoices(2, 3));
    }

    // From 27 elements on, numbers name them, in numeric order.
    void many_elements_are_numbers_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("last");
        QTest::newRow("V 26,2 still letters") << Section::V << 26 << 2 << "ab"
                                              << "ac"
                                              << "zy";
        QTest::newRow("V 27,2") << Section::V << 27 << 2 << "(1, 2)"
                                << "(1, 3)"
                                << "(27, 26)";
        QTest::newRow("VR 30,2") << Section::VR << 30 << 2 << "(1, 1)"
                                 << "(1, 2)"
                                 << "(30, 30)";
        QTest::newRow("C 27,2") << Section::C << 27 << 2 << "{1, 2}"
                                << "{1, 3}"
                                << "{26, 27}";
        QTest::newRow("CR 27,2") << Section::CR << 27 << 2 << "{1, 1}"
                                 << "{1, 2}"
                                 << "{27, 27}";
    }

    void many_elements_are_numbers()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, last);
        const QStringList texts = All(Arrangements(SectionOf(section), {m, n, {}}));
        // The count comes first: QCOMPARE leaves the test on a mismatch, so the indexing below
        // runs only on a list of the expected length. For V 27,2 that is 27·26 = 702.
        QCOMPARE(Counted(static_cast<std::size_t>(texts.size())),
                 Decimal(ExactCount(section, m, n)));
        QCOMPARE(texts.at(0), first);
        QCOMPARE(texts.at(1), second);
        QCOMPARE(texts.last(), last);
        // Numeric order, which the texts' own order is not: 2 before 10.
        const Walk walk = WalkThrough(
            Arrangements(SectionOf(section), {m, n, {}}),
            [&](std::span<const int> p) { return Valid(section, m, n, p); }, false);
        QVERIFY(walk.inDictionaryOrder);
        QVERIFY(walk.allValid);
    }

    // Four sections by 49 pairs and eight permutations make 204 requests. The pairs with n above m
    // check that V and C yield no member, and VR 7,7 is the longest walk, at 7⁷ = 823543.
    void every_small_request_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        for (Section section : {Section::V, Section::VR, Section::C, Section::CR})
            for (int m = 1; m <= 7; ++m)
                for (int n = 1; n <= 7; ++n)
                    QTest::addRow("%d %d,%d", static_cast<int>(section), m, n) << section << m << n;
        // n stands in both columns: the walker takes the length of a permutation from n, while
        // Valid and ExactCount read it from m.
        for (int n = 1; n <= 8; ++n)
            QTest::addRow("P %d", n) << Section::P << n << n;
    }

    // As many members as the exact count, each after the one before in the
    // dictionary (so no two alike), each a member of the section.
    void every_small_request()
    {
        QFETCH(Section, section);
        QFETCH(int, m);
        QFETCH(int, n);
        const Walk walk =
            WalkThrough(Arrangements(SectionOf(section), {m, n, {}}),
                        [&](std::span<const int> p) { return Valid(section, m, n, p); });
        QCOMPARE(Counted(walk.members), Decimal(ExactCount(section, m, n)));
        QVERIFY(walk.inDictionaryOrder);
        QVERIFY(walk.allValid);
    }

    void every_small_parts_list()
    {
        std::vector<std::vector<int>> lists;
        for (int total = 1; total <= 8; ++total) {
            std::vector<int> prefix;
            Compositions(total, prefix, lists);
        }
        // A total t has 2^(t-1) compositions, so totals 1 to 8 give 1 + 2 + 4 + … + 128 = 255. The
        // check keeps the loop below from running over too few lists.
        QCOMPARE(lists.size(), std::size_t{255});
        for (const std::vector<int> &parts : lists) {
            // A position in a PR word is the index of a part: for the parts 2, 1 the word 0, 0, 1
            // reads aab and is accepted, while 0, 1, 1 is not.
            const Walk walk = WalkThrough(
                Arrangements(SectionOf(Section::PR), {0, 0, parts}),
                [&](std::span<const int> word) {
                    // A word of the multiset: each letter as often as its part.
                    for (std::size_t letter = 0; letter < parts.size(); ++letter)
                        if (std::count(word.begin(), word.end(), static_cast<int>(letter))
                            != parts[letter])
                            return false;
                    return true;
                });
            const int m = std::accumulate(parts.begin(), parts.end(), 0);
            QCOMPARE(Counted(walk.members), Decimal(Exact::Multinomial(m, parts)));
            QVERIFY(walk.inDictionaryOrder);
            QVERIFY(walk.allValid);
        }
    }

    // The state is a few positions whatever the count: the largest requests
    // start at once, and their first members are the smallest words.
    void huge_counts_start_at_once()
    {
        Arrangements permutations(SectionOf(Section::P), {0, 170, {}});
        QVERIFY(permutations.Next());
        QVERIFY(permutations.Next());
        const std::span<const int> second = permutations.Current();
        // The first permutation is 0 to 169 in order and the second swaps its last two, so 169
        // stands before 168. Positions count from 0, the last index being 169.
        QCOMPARE(second[168], 169);
        QCOMPARE(second[169], 168);
        Arrangements variations(SectionOf(Section::V), {32767, 3, {}});
        QVERIFY(variations.Next());
        QVERIFY(variations.Next());
        QCOMPARE(QString::fromStdString(variations.Text()), QStringLiteral("(1, 2, 4)"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error,
                                 Arrangements(SectionOf(Section::C), {-1, 2, {}}));
    }
};

QTEST_APPLESS_MAIN(tst_Arrangements)
#include "tst_arrangements.moc"
