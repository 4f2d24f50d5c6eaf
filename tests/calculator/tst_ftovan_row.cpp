// The main window's binomial row: its list's size, its lines as painted, their
// tooltips, its warnings and its copies.
#include "calculator/ftovan.h"
#include "calculator/rowdelegate.h"

#include "ftovanfixture.h"

#include <QClipboard>
#include <QFontInfo>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

// Asks for rows through idN and OkNwt and reads the list LstC in two ways: item()->text() is the
// full line, while shownLine() is what the delegate makes of it in the list's narrow width. The
// fixture's rowDelegate(), rowOption() and rowIndex() give the delegate and the arguments it needs
// for a line, so the tests can ask it for its font, its text rectangle and the place where counts
// begin.
class tst_FTovanRow : public QObject, private FTovanFixture {
    Q_OBJECT

private slots:
    void init() { setUpMainWindowTest(); }
    void cleanup() { tearDownWindowTest(); }

    // Heights are in twips, 15 to a pixel, and a line takes 225 of them, or 15 pixels. n = 4 has 5
    // lines: 5·225 = 1125. From n = 5 on the height stays at 6 lines, 1350 twips or 90 pixels.
    void binomial_row_fits_its_list_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("heightTwips");
        QTest::addColumn<int>("visibleLines");
        QTest::newRow("n=1") << 1 << 450 << 2;
        QTest::newRow("n=2") << 2 << 675 << 3;
        QTest::newRow("n=3") << 3 << 900 << 4;
        QTest::newRow("n=4") << 4 << 1125 << 5;
        QTest::newRow("n=5") << 5 << 1350 << 6;
        QTest::newRow("n=6") << 6 << 1350 << 6;
        QTest::newRow("n=10") << 10 << 1350 << 6;
    }

    void binomial_row_fits_its_list()
    {
        QFETCH(int, n);
        QFETCH(int, heightTwips);
        QFETCH(int, visibleLines);
        auto *list = control<QListWidget>("LstC");
        type("idN", QString::number(n));
        press("OkNwt");
        QVERIFY(messageBox.unexpected().isEmpty());
        // i runs from 0 to n, so there is one line more than n.
        QCOMPARE(list->count(), n + 1);
        QCOMPARE(list->height() * 15, heightTwips);
        QCOMPARE(list->width(), 97);
        // The first and last counts of a row are 1, C(n, 0) and C(n, n), so the full text of these
        // two lines is known for each n.
        QCOMPARE(list->item(0)->text(), QStringLiteral(" 0       1"));
        QCOMPARE(list->item(n)->text(), QStringLiteral(" %1       1").arg(n));
        // The first min(n+1, 6) lines are wholly visible and tall enough for
        // their text; no further line shows in part.
        const QRect viewport = list->viewport()->rect();
        for (int i = 0; i <= n; ++i) {
            const QRect line = list->visualItemRect(list->item(i));
            const bool shown = i < visibleLines;
            // A visible line must lie wholly in the viewport, give or take one pixel at its right
            // edge; a line past the limit must not touch it at all, so no cut line peeks in at the
            // bottom.
            QVERIFY2(shown ? viewport.contains(line.adjusted(0, 0, -1, 0))
                           : !viewport.intersects(line),
                     qPrintable(QStringLiteral("line %1 at %2..%3 of %4")
                                    .arg(i)
                                    .arg(line.top())
                                    .arg(line.bottom())
                                    .arg(viewport.height())));
            QVERIFY(line.height() >= list->fontMetrics().height());
        }
        // n = 5 fills its 6 places exactly and needs no scroll bar; n = 6 has a seventh line and
        // gets one.
        QCOMPARE(list->verticalScrollBar()->isVisible(), n + 1 > visibleLines);
    }

    void the_rows_lines_at_the_lists_width_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("shown");
        QTest::newRow("n=60, short: whole") << 60 << 3 << " 3 34220";
        QTest::newRow("n=60, whole after one blank") << 60 << 8 << " 8 2558620845";
        QTest::newRow("n=60, 11 digits rounded") << 60 << 9 << " 9 1.4783E+10";
        // C(60, 11) = 342700125300. Five digits would give 3.4270, and the trailing zero is
        // dropped.
        QTest::newRow("n=60, 12 digits rounded") << 60 << 11 << " 11 3.427E+11";
        QTest::newRow("n=60, 15 digits rounded") << 60 << 43 << " 43 3.8722E+14";
        QTest::newRow("n=60, exponent") << 60 << 27 << " 27 8.8005E+16";
        QTest::newRow("n=83, plain with a fraction") << 83 << 71 << " 71 9.6851E+13";
        QTest::newRow("n=170, 8 digits whole") << 170 << 4 << " 4 33585370";
        // One digit fewer than the rows of n = 60 keep. The counts of a row start at one common
        // place, to the right of its widest index, and here the indexes reach three digits.
        QTest::newRow("n=170, exponent") << 170 << 85 << " 85 9.145E+49";
        QTest::newRow("n=170, three-digit index") << 170 << 100 << " 100 6.492E+48";
        QTest::newRow("n=1000, three-digit exponent") << 1000 << 100 << " 100 6.385E+139";
    }

    // Lines as the list paints them, in its real width beside its scroll
    // bar, with its font: for the fonts the window is designed with.
    void the_rows_lines_at_the_lists_width()
    {
        QFETCH(int, n);
        QFETCH(int, i);
        QFETCH(QString, shown);
        type("idN", QString::number(n));
        press("OkNwt");
        // Taken and not checked: the other rows leave nothing here to take.
        messageBox.takeWarnings(); // n = 1000 stops at i = 103
        // The lines were measured beside a scroll bar that leaves 83 pixels,
        // in Liberation Sans as Linux draws it: ten digits 61 pixels wide and
        // six blanks 18.
        auto *list = control<QListWidget>("LstC");
        // The scroll bar takes its width from the viewport, so the lines have their final room
        // just once it is visible.
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        const QFontMetrics metrics(list->font());
        // Gathers the font, the viewport's width and two text widths in one string, so a single
        // comparison tells whether this machine draws as the expected lines assume, and the skip
        // message can say what it found.
        const QString measured = QStringLiteral("%1 in %2 pixels, digits %3 and blanks %4 wide")
                                     .arg(QFontInfo(list->font()).family())
                                     .arg(list->viewport()->width())
                                     .arg(metrics.horizontalAdvance("0123456789"))
                                     .arg(metrics.horizontalAdvance("      "));
        // The expected texts hold for these widths alone. With another font the delegate may
        // rightly keep more or fewer digits, so the row is skipped, not failed.
        if (measured
            != QStringLiteral("Liberation Sans in 83 pixels, digits 61 and blanks 18 wide"))
            QSKIP(qPrintable(QStringLiteral("these lines were measured elsewhere; here: ")
                             + measured));
        QCOMPARE(shownLine(i), shown);
    }

    void every_line_keeps_four_digits_and_its_exponent_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("lines");
        QTest::newRow("n=10, short") << 10 << 11;
        QTest::newRow("n=60") << 60 << 61;
        QTest::newRow("n=83, long plain numbers") << 83 << 84;
        QTest::newRow("n=170, exponents") << 170 << 171;
        QTest::newRow("n=1000, three-digit exponents, up to the warning") << 1000 << 104;
    }

    // Every line of the row as the list paints it, in its real width beside
    // its scroll bar: within the delegate's text rectangle, the index, and
    // from one place for the whole row its count, whole where every count
    // fits there, else rounded to 4 significant digits or more (or shown
    // whole), exponent included.
    void every_line_keeps_four_digits_and_its_exponent()
    {
        QFETCH(int, n);
        QFETCH(int, lines);
        type("idN", QString::number(n));
        press("OkNwt");
        QCOMPARE(messageBox.takeWarnings().size(), n > 170 ? 1 : 0);
        auto *list = control<QListWidget>("LstC");
        QCOMPARE(list->count(), lines);
        QCOMPARE(list->width(), 97);
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        // Taken from the first line as the place for the whole row; the loop checks that each line
        // gives the same one.
        const int countLeft = rowDelegate().countLeft(rowOption(0), rowIndex(0));
        const QFontMetrics metrics(rowDelegate().rowFont(rowOption(0), rowIndex(0)));
        // The delegate may draw in a smaller font to make room, but by no more than 2 pixels.
        QVERIFY(rowDelegate().rowFont(rowOption(0), rowIndex(0)).pixelSize()
                >= list->font().pixelSize() - 2);
        bool allWhole = true;
        for (int i = 0; i < list->count(); ++i) {
            // Filled in by shownLine() with the rectangle the line's text has to stay in.
            QRect room;
            const QString shown = shownLine(i, &room);
            const QString full = list->item(i)->text();
            // The index with a blank on each side, which both texts of the line start with.
            // Cutting off its length leaves the count: " 3       34220" gives "34220" after
            // trimming, and " 3 34220" gives it at once.
            const QString index = QStringLiteral(" %1 ").arg(i);
            const QString count = full.mid(index.size()).trimmed();
            const QString shownCount = shown.mid(index.size());
            const QString where = QStringLiteral("line %1 \"%2\" shown as \"%3\" from %4 in %5 px")
                                      .arg(i)
                                      .arg(full, shown)
                                      .arg(countLeft)
                                      .arg(room.width());
            QVERIFY2(room.right() < list->viewport()->width(), qPrintable(where));
            QVERIFY2(shown.startsWith(index), qPrintable(where));
            QCOMPARE(rowDelegate().countLeft(rowOption(i), rowIndex(i)), countLeft);
            // The index is measured without its closing blank and must end before the counts
            // begin, or the two would run together.
            QVERIFY2(metrics.horizontalAdvance(index.trimmed().prepend(' ')) < countLeft,
                     qPrintable(where));
            // countLeft is counted from the left edge of the text rectangle, so it is added to the
            // count's width and compared with the rectangle's width, not with its right edge.
            QVERIFY2(countLeft + metrics.horizontalAdvance(shownCount) <= room.width(),
                     qPrintable(where));
            // A count shown whole has no rounding to check.
            if (shownCount == count)
                continue;
            allWhole = false;
            bool read = false;
            const double value = shownCount.toDouble(&read);
            QVERIFY2(read, qPrintable(where));
            // Rounded to its digits (trailing zeros dropped), at least 4.
            const double exact = count.toDouble();
            // Tries each precision from 4 to 15 digits; 'e' takes the digits after the point,
            // hence digits - 1. 14783142660 shown as 1.4783E+10 fails at 4 digits, which give
            // 1.478e+10, and matches at 5. Comparing numbers and not texts makes dropped zeros
            // harmless: 3.427E+11 equals 3.4270e+11.
            bool matches = false;
            for (int digits = 4; digits <= 15 && !matches; ++digits)
                matches = QString::number(exact, 'e', digits - 1).toDouble() == value;
            QVERIFY2(matches, qPrintable(where));
            // Fails in one case: the full count has an exponent and the shown one has a decimal
            // point but no "E+". 9.14484184513156E+49 cut to "9.145" would be caught. A plain
            // count rounded into exponent form passes, as 14783142660 does when shown as
            // 1.4783E+10.
            QVERIFY2(shownCount.contains(QStringLiteral("E+")) == count.contains('E')
                         || !shownCount.contains('.') || shownCount.contains(QStringLiteral("E+")),
                     qPrintable(where));
        }
        // Whole counts come after the heading's blanks.
        if (allWhole)
            QCOMPARE(countLeft, metrics.horizontalAdvance(QStringLiteral(" %1       ").arg(n)));
    }

    // The selected line in the highlighted text's colour, as the painted
    // pixels show: none in the text's.
    void the_selected_line_is_drawn_in_the_highlighted_texts_colour()
    {
        listRow(4);
        auto *list = control<QListWidget>("LstC");
        QPalette palette = list->palette();
        // Three pure colours that can't be mistaken for each other, so a pixel found in one of
        // them tells which palette entry drew it.
        palette.setColor(QPalette::Text, QColor(0, 0, 255));
        palette.setColor(QPalette::Highlight, QColor(0, 128, 0));
        palette.setColor(QPalette::HighlightedText, QColor(255, 0, 0));
        list->setPalette(palette);
        list->setFocus();
        list->setCurrentRow(2);
        list->item(2)->setSelected(true);
        QTRY_VERIFY(QApplication::activeWindow() == window.get());
        const QImage image = list->viewport()->grab().toImage();
        // The image is in device pixels and the delegate's rectangles in logical ones. At a ratio
        // of 2, a rectangle from 30 to 44 covers the image rows 60 to 89.
        const qreal ratio = image.devicePixelRatio();
        // Counts the pixels of exactly this colour in one line's text rectangle. Smoothed edges
        // are blends with the background and don't count. QRect's bottom() and right() are the
        // last pixels inside, so 1 is added before scaling.
        const auto count = [&](int line, const QColor &color) {
            const QRect place = rowDelegate().textRect(rowOption(line), rowIndex(line));
            int found = 0;
            for (int y = int(place.top() * ratio); y < int((place.bottom() + 1) * ratio); ++y)
                for (int x = int(place.left() * ratio); x < int((place.right() + 1) * ratio); ++x)
                    found += image.pixelColor(x, y) == color;
            return found;
        };
        // A handful of full pixels is asked for, since thin smoothed letters may have few; the
        // check for the other colour, in contrast, allows none.
        QVERIFY(count(2, QColor(255, 0, 0)) > 5);
        QCOMPARE(count(2, QColor(0, 0, 255)), 0);
        QVERIFY(count(1, QColor(0, 0, 255)) > 5); // the others in the text's
        QCOMPARE(count(1, QColor(255, 0, 0)), 0);
    }

    void the_current_line_shows_whole_and_exact_in_its_tooltip()
    {
        type("idN", "170");
        press("OkNwt");
        auto *list = control<QListWidget>("LstC");
        list->setFocus();
        // Starts one line above, so that the Down key makes the move to 85 and the tooltip comes
        // from moving by keyboard, with no pointer involved.
        list->setCurrentRow(84);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 85);
        const QString whole =
            QStringLiteral(" 85       9.14484184513156E+49\nValor exacte: "
                           "91448418451315549893681152591738975450186892788720 (el valor mostrat "
                           "és arrodonit)");
        QTRY_VERIFY(QToolTip::isVisible());
        // The tooltip on the screen is the item's own, line breaks included. The comparison after
        // it ignores white space, since where the lines break depends on the screen.
        QCOMPARE(QToolTip::text(), list->currentItem()->toolTip());
        // Broken into lines within the screen (exact_tooltips_stay_within_the_screen).
        QCOMPARE(QToolTip::text().simplified().remove(' '),
                 QString(whole).simplified().remove(' '));
        // The description keeps the text unbroken, apart from the one line break between the shown
        // line and its exact value.
        QCOMPARE(list->currentItem()->data(Qt::AccessibleDescriptionRole).toString(), whole);
        QToolTip::hideText();
    }

    // A line's tooltip is made as the pointer rests on it, through the view's
    // own tooltip event, and still carries the line's exact value.
    void a_line_under_the_pointer_shows_its_exact_value()
    {
        type("idN", "1000");
        press("OkNwt");
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        auto *list = control<QListWidget>("LstC");
        // The line has to be in view first, or its rectangle could lie outside the viewport and
        // the point taken from it would miss.
        list->scrollToItem(list->item(3));
        const QPoint at = list->visualItemRect(list->item(3)).center();
        // An item view handles tooltips in its viewport's events, so the event goes to the
        // viewport, in the viewport's coordinates.
        QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        // Without blanks and breaks the index 3, the count 166167000 and the note run together:
        // C(1000, 3) = 1000·999·998/6 = 166167000.
        QCOMPARE(QToolTip::text().remove('\n').remove(' '),
                 QStringLiteral("3166167000Valorexacte:166167000"));
        QToolTip::hideText();
    }

    void binomial_row_failures_from_the_window()
    {
        auto *list = control<QListWidget>("LstC");
        type("idN", "4");
        press("OkNwt");
        QCOMPARE(list->count(), 5);

        type("idN", "abc");
        press("OkNwt");
        const QList<Tovan::Ui::ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Binomi de Newton"));
        // A text that is no number leaves the earlier row of n = 4 as it was: 5 lines, 75 pixels
        // high.
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->height(), 75);

        type("idN", "171");
        press("OkNwt");
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QCOMPARE(list->count(), 168);
        QCOMPARE(list->height(), 90);

        // A row of n = 1 comes first, so the list has 2 lines and is 30 pixels high when the next
        // request fails before its first line. The lines go and the height is still 30.
        type("idN", "1");
        press("OkNwt");
        type("idN", "32767");
        press("OkNwt");
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QCOMPARE(list->count(), 0);
        QCOMPARE(list->height(), 30);
    }

    void the_row_copies_as_a_table()
    {
        auto *list = control<QListWidget>("LstC");
        type("idN", "4");
        press("OkNwt");
        // One line for each i, index and count parted by a tab and each closed by a line break,
        // the form in which spreadsheets take a table.
        const QString wholeRow = QStringLiteral("0\t1\n1\t4\n2\t6\n3\t4\n4\t1\n");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier); // nothing selected: every line
        QCOMPARE(QGuiApplication::clipboard()->text(), wholeRow);

        list->clearSelection();
        // Selected in reverse order: the copy has to follow the order of the row, not that of the
        // selection.
        list->item(3)->setSelected(true);
        list->item(1)->setSelected(true);
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t4\n3\t4\n"));
        QAction *copySelected = list->findChild<QAction *>("copySelectedLines");
        // findChild() gives null when there is no such action, and null is not among the list's
        // actions, so this check also guards the uses of the pointer below.
        QVERIFY(list->actions().contains(copySelected));
        QCOMPARE(copySelected->text(), QStringLiteral("Copia les línies seleccionades"));
        // The clipboard already holds the very text expected next, so it is emptied to show that
        // the action itself copies.
        QGuiApplication::clipboard()->clear();
        copySelected->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t4\n3\t4\n"));

        // A click selects its line; "Copia la fila" still copies the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(2)).center());
        QCOMPARE(list->selectedItems().size(), 1);
        QAction *copyRow = list->findChild<QAction *>("copyRow");
        QVERIFY(list->actions().contains(copyRow));
        QCOMPARE(copyRow->text(), QStringLiteral("Copia la fila"));
        // With this policy Qt builds the context menu from the widget's actions, so the actions
        // checked here are also what the menu offers.
        QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
        copyRow->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), wholeRow);

        // With no line selected there is nothing for the selection's command.
        QVERIFY(copySelected->isEnabled());
        list->clearSelection();
        QVERIFY(!copySelected->isEnabled());
        QVERIFY(messageBox.unexpected().isEmpty());
    }

    // A row that stopped at a warning still has an exact count on each of
    // its lines, for the copy and for the tooltips.
    void a_row_that_stopped_keeps_every_exact_count_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("last"); // the exact count of the last line listed
        // The last line is i = 167, and C(171, 167) = C(171, 4) = 171·170·169·168/24 = 34389810.
        // An empty text, as in the next row, leaves this check out.
        QTest::newRow("n = 171") << 171 << 168 << "34389810";
        QTest::newRow("n = 1000") << 1000 << 104 << QString();
    }

    void a_row_that_stopped_keeps_every_exact_count()
    {
        QFETCH(int, n);
        QFETCH(int, lines);
        QFETCH(QString, last);
        type("idN", QString::number(n));
        press("OkNwt");
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        auto *list = control<QListWidget>("LstC");
        QCOMPARE(list->count(), lines);
        auto *copyExact = list->findChild<QAction *>("copyExactRow");
        QVERIFY(copyExact->isEnabled());
        copyExact->trigger();
        // The table ends in a line break, after which split() would add an empty entry and make
        // the number of lines one too high.
        const QStringList copied =
            QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(copied.size(), lines);
        for (int i = 0; i < lines; ++i) {
            const QStringList fields = copied[i].split('\t');
            QCOMPARE(fields.size(), 2);
            QCOMPARE(fields[0], QString::number(i));
            // Digits alone: no point, exponent or blank, which a rounded count would bring in. An
            // empty field has no wrong character either, so it is ruled out separately.
            QVERIFY2(!fields[1].isEmpty() && fields[1].count(QRegularExpression("[^0-9]")) == 0,
                     qPrintable(copied[i]));
            // The same digits must follow the note's heading in the line's tooltip. Blanks and
            // breaks are removed first, as a long count is spread over several lines there.
            QVERIFY2(list->item(i)->toolTip().remove('\n').remove(' ').contains("Valorexacte:"
                                                                                + fields[1]),
                     qPrintable(list->item(i)->toolTip()));
        }
        if (!last.isEmpty())
            QVERIFY(copied.last().startsWith(QString::number(lines - 1) + '\t' + last));
    }

    void the_rows_fit_measures_as_qt_does_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("n=60") << 60;
        QTest::newRow("n=83, long plain numbers") << 83;
        QTest::newRow("n=170, exponents") << 170;
        QTest::newRow("n=1000, three-digit exponents") << 1000;
    }

    // The delegate sums the advances of a row's characters instead of
    // shaping each text: every line comes out as a fit that measures every
    // text whole with Qt would lay it out, in the font the delegate draws in.
    void the_rows_fit_measures_as_qt_does()
    {
        QFETCH(int, n);
        type("idN", QString::number(n));
        press("OkNwt");
        messageBox.takeWarnings();
        auto *list = control<QListWidget>("LstC");
        // Built from the index and count that the items hold under the delegate's two roles, so
        // both fits start from the same texts.
        std::vector<Tovan::RowFitLine> lines;
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(
                {list->item(i)->data(Tovan::Calculator::rowIndexRole).toString().toStdString(),
                 list->item(i)->data(Tovan::Calculator::rowCountRole).toString().toStdString()});
        const QFontMetrics metrics(rowDelegate().rowFont(rowOption(0), rowIndex(0)));
        // The reference: the same fitting function, given the same width, but with a measure that
        // asks Qt for the width of each whole text. Kerning or rounding that makes the sum of
        // single advances differ from it would show up as another place or another number of
        // digits.
        const Tovan::FittedRow whole =
            Tovan::FitRow(lines, rowDelegate().textRect(rowOption(0), rowIndex(0)).width(),
                          [&](const std::string &text) {
                              return metrics.horizontalAdvance(QString::fromStdString(text));
                          });
        QCOMPARE(rowDelegate().countLeft(rowOption(0), rowIndex(0)), whole.countLeft);
        // A shown line is the fitted index, one blank and the fitted count, which is how the
        // reference's two parts are joined here.
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(shownLine(i), QString::fromStdString(whole.indexes[std::size_t(i)] + " "
                                                          + whole.counts[std::size_t(i)]));
    }

    void the_row_copies_with_exact_values()
    {
        type("idN", "60");
        press("OkNwt");
        auto *list = control<QListWidget>("LstC");
        list->clearSelection();
        list->item(30)->setSelected(true);
        list->item(2)->setSelected(true);
        QAction *copyExact = list->findChild<QAction *>("copyExactRow");
        QVERIFY(list->actions().contains(copyExact));
        QCOMPARE(copyExact->text(), QStringLiteral("Copia la fila amb valors exactes"));
        copyExact->trigger(); // the whole row, whatever is selected
        const QString table = QGuiApplication::clipboard()->text();
        // 61 lines, i = 0 to 60, although two are selected.
        QCOMPARE(table.count('\n'), 61);
        QVERIFY(table.startsWith("0\t1\n1\t60\n2\t1770\n"));
        // The line breaks on both sides make this match a whole line, so a count with further
        // digits would not pass. All 18 digits are there, where the list shows a rounded value.
        QVERIFY(table.contains("\n30\t118264581564861424\n"));
        QVERIFY(table.endsWith("\n60\t1\n"));
    }

    void the_rows_lines_stay_inside_the_text_area_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("n=170, exponents") << 170;
        QTest::newRow("n=83, long plain numbers") << 83;
        QTest::newRow("n=60") << 60;
    }

    // The delegate draws a line's text itself, in its text rectangle, which
    // lies inside the item's: every shown line fits there, and nothing of it
    // is painted beyond it.
    void the_rows_lines_stay_inside_the_text_area()
    {
        QFETCH(int, n);
        type("idN", QString::number(n));
        press("OkNwt");
        auto *list = control<QListWidget>("LstC");
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        // Null when the list has another kind of delegate, which the next check turns into a
        // failure before the pointer is used.
        const auto *delegate =
            dynamic_cast<Tovan::Calculator::RowLineDelegate *>(list->itemDelegate());
        QVERIFY(delegate);
        const QFontMetrics metrics(list->font());
        for (int i = 0; i < list->count(); ++i) {
            QStyleOptionViewItem option;
            // Has to come before the lines below: initFrom() also sets the rectangle, to that of
            // the viewport, and the item's own must replace it.
            option.initFrom(list->viewport());
            // Moves the item's rectangle up to y = 0, since it is painted into an image one line
            // high. An item at 30 to 44 becomes 0 to 14; its left edge and width stay.
            option.rect = list->visualItemRect(list->item(i))
                              .translated(0, -list->visualItemRect(list->item(i)).top());
            option.font = list->font();
            option.widget = list;
            const QModelIndex line = list->model()->index(i, 0);
            const QRect textRect = delegate->textRect(option, line);
            const QString shown = delegate->shownText(option, line);
            const QString where = QStringLiteral("line %1 \"%2\", %3 pixels wide, in %4..%5")
                                      .arg(i)
                                      .arg(shown)
                                      .arg(metrics.horizontalAdvance(shown))
                                      .arg(textRect.left())
                                      .arg(textRect.right());
            // The text rectangle has to lie inside the item's; otherwise text that fits it could
            // still run into a neighbouring line or under the scroll bar.
            QVERIFY2(option.rect.contains(textRect), qPrintable(where));
            QVERIFY2(metrics.horizontalAdvance(shown) <= textRect.width(), qPrintable(where));

            // As wide as the viewport and not just as the text, so there are pixels to the right
            // where overflowing text would land.
            QImage painted(list->viewport()->width(), option.rect.height(), QImage::Format_RGB32);
            painted.fill(Qt::white);
            QPainter painter(&painted);
            delegate->paint(&painter, option, line);
            // Painting is finished before the image's pixels are read.
            painter.end();
            const QColor text = list->palette().color(QPalette::Text);
            // Starts at the first pixel past the text, as right() is the last one inside it. Just
            // pixels of the full text colour count as text.
            for (int x = textRect.right() + 1; x < painted.width(); ++x)
                for (int y = 0; y < painted.height(); ++y)
                    QVERIFY2(painted.pixelColor(x, y) != text,
                             qPrintable(where + QStringLiteral(": text at %1").arg(x)));
        }
    }
};

QTEST_MAIN(tst_FTovanRow)
#include "tst_ftovan_row.moc"
