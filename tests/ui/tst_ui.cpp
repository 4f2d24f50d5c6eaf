/*
 * Drives the widgets, fonts, dialogs, placement rules and accessibility helpers of Tovan::Ui under
 * a running QApplication and checks what a user or a screen reader would meet. Slots ending in
 * _data fill tables that feed the slot of the same name, row by row. Tests of message boxes first
 * queue answerNextBox, then call the code that opens the box; the box's own event loop runs the
 * queued reader, which fills a SeenBox and clicks a button, and control comes back to the test.
 * The Catalan Qt texts loaded in initTestCase stay in place for the tests that compare button
 * texts.
 */
#include "ui/accessiblecombo.h"
#include "ui/accessibletext.h"
#include "ui/announcer.h"
#include "ui/controls.h"
#include "ui/focusring.h"
#include "ui/fonts.h"
#include "ui/messagebox.h"
#include "ui/printdialog.h"
#include "ui/programicon.h"
#include "ui/programstarter.h"
#include "ui/qttexts.h"
#include "ui/screenfit.h"
#include "ui/textlimit.h"
#include "ui/twips.h"
#include "ui/widgetcolors.h"

#include "designfonts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

// QtTest calls the private slots in the order they are declared, except that initTestCase runs
// first wherever it stands. A failed QVERIFY or QCOMPARE returns from the function it stands in,
// so clean-up has to sit in destructors or scope guards.
class tst_Ui : public QObject {
    Q_OBJECT

private:
    // Reads the modal box the code under test opens, then presses a button.
    struct SeenBox {
        // The fields are copies rather than a pointer to the box, since the test looks at them
        // after warn() or ask() has returned and the box has closed.
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Runs parallel to buttonTexts: both grow in the same loop, so an index found in one holds
        // for the other.
        QList<QMessageBox::StandardButton> buttons;
        QStringList buttonTexts;
        Qt::TextFormat format = Qt::AutoText;
        // Judged from the frame, title bar and borders included, against the screen's area without
        // its panels.
        bool onScreen = false;
        int width = 0;
        QFont font;
    };

    // Qt's texts as the program loads them, before any window.
    std::unique_ptr<Tovan::Ui::CatalanQtTexts> qtTexts;

    // Call this before the code that opens the box, because that code blocks until a button is
    // pressed. The zero timer fires once an event loop runs, which is then the box's own. seen is
    // held by reference and has to outlive the box; press has to be one of the buttons the box
    // offers.
    static void answerNextBox(SeenBox &seen, QMessageBox::StandardButton press)
    {
        QTimer::singleShot(0, [&seen, press] {
            // The cast gives null when no message box is open; seen then keeps its defaults: empty
            // texts, no buttons, a width of 0.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.icon = box->icon();
            seen.format = box->textFormat();
            for (QAbstractButton *button : box->buttons()) {
                seen.buttons << box->standardButton(button);
                seen.buttonTexts << button->text();
            }
            seen.onScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
            seen.width = box->width();
            seen.font = box->font();
            // The click comes last: it ends the box's event loop and lets the blocked call return,
            // after which the box can no longer be read.
            box->button(press)->click();
        });
    }

private slots:
    // A paste up to the box's bound is kept whole; one character more is
    // cut at the bound and marked with "…".
    void a_paste_is_kept_up_to_the_bound_data()
    {
        // The rows lie on the bound of 1,000 and one to either side. The mark is added on top of
        // the bound, so 1,001 pasted characters end as 1,000 sevens plus "…", again 1,001 in all.
        QTest::addColumn<int>("pasted");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("marked");
        QTest::newRow("999 characters") << 999 << 999 << false;
        QTest::newRow("exactly 1,000 characters") << 1000 << 1000 << false;
        QTest::newRow("1,001 characters") << 1001 << 1000 << true;
    }

    void a_paste_is_kept_up_to_the_bound()
    {
        QFETCH(int, pasted);
        QFETCH(int, kept);
        QFETCH(bool, marked);
        QLineEdit box;
        Tovan::Ui::LimitTextLength(box);
        box.show();
        // The text goes through the clipboard and Ctrl+V rather than setText(), so that the box's
        // handling of a paste is what runs.
        QGuiApplication::clipboard()->setText(QString(pasted, QLatin1Char('7')));
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(),
                 QString(kept, QLatin1Char('7')) + (marked ? QStringLiteral("…") : QString()));
    }

    // Qt's own print dialog offers the PDF file where every save is
    // proposed, not in the current folder (the program's own, from the
    // menu). Accepted as it opens, on a system without printers, whose one
    // destination is the PDF file.
    void the_print_dialog_proposes_the_pdf_file()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows' print dialog is the system's own, which asks for the file itself");
#endif
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed: the dialog would print to it");
        QPrinter printer;
        // Queued before setUp(), which blocks while the dialog is open; accept() then stands for a
        // user who confirms without changing anything.
        QTimer::singleShot(0, [] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        Tovan::Ui::QtPrintDialog dialog;
        QVERIFY(
            dialog.setUp(printer, nullptr, QStringLiteral("/nowhere/Documents/Càlcul C5,2.pdf")));
        // The format is checked besides the name, since a file name alone would not show that the
        // output is a PDF file.
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), QStringLiteral("/nowhere/Documents/Càlcul C5,2.pdf"));
    }

    void initTestCase()
    {
        // Loaded before any box is made, as a button takes its text when it is created, and held
        // in a member so that the texts outlast this slot. If loading fails, QtTest runs none of
        // the tests.
        qtTexts = std::make_unique<Tovan::Ui::CatalanQtTexts>();
        QVERIFY(qtTexts->loaded());
    }

    void twips_map_to_pixels_data()
    {
        // Fifteen twips make a pixel, rounded to the nearest: 1537 / 15 is 102.47 and gives 102,
        // 1538 / 15 is 102.53 and gives 103.
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("client width") << 7590 << 506;
        QTest::newRow("client height") << 7020 << 468;
        QTest::newRow("rounds down") << 1537 << 102;
        QTest::newRow("rounds up") << 1538 << 103;
        QTest::newRow("one line of the row") << 225 << 15;
        QTest::newRow("zero") << 0 << 0;
        // -23 / 15 is -1.53, so the nearest pixel is -2; integer division, which cuts towards
        // zero, would give -1.
        QTest::newRow("negative") << -23 << -2;
    }

    void twips_map_to_pixels()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(Tovan::Ui::TwipsToPixels(twips), pixels);
    }

    void colour_values_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("showable");
        QTest::addColumn<QColor>("color"); // invalid: taken from the palette
        // Red is the lowest byte, then green, then blue, the reverse of QRgb: 0x00C0C000 has red
        // 0x00, green 0xC0 and blue 0xC0, hence (0, 192, 192).
        QTest::newRow("teal") << 0x00C0C000 << true << QColor(0, 192, 192);
        QTest::newRow("pure red") << 0x000000FF << true << QColor(255, 0, 0);
        QTest::newRow("white") << 0x00FFFFFF << true << QColor(255, 255, 255);
        // A high byte of 0x00 marks a plain colour and 0x80 a system colour; 0x7F is neither.
        QTest::newRow("high byte set") << 0x7F000000 << false << QColor();
        // For system colours the low part is an index, accepted from 0 to 24 (0x18); 25 (0x19) is
        // one too many. Their column stays invalid because the RGB depends on the palette.
        QTest::newRow("system 0") << int(0x80000000u) << true << QColor();
        QTest::newRow("system 24") << int(0x80000018u) << true << QColor();
        QTest::newRow("system 25") << int(0x80000019u) << false << QColor();
        // As bits this is 0xFFFFFFFF: the top bit is set, but what follows is no index from 0 to
        // 24.
        QTest::newRow("minus one") << -1 << false << QColor();
    }

    void colour_values()
    {
        QFETCH(int, value);
        QFETCH(bool, showable);
        QFETCH(QColor, color);
        QCOMPARE(Tovan::IsShowableColor(value), showable);
        // ToQColor reports a refusal as an invalid QColor, so its validity has to agree with
        // IsShowableColor for each row.
        QCOMPARE(Tovan::Ui::ToQColor(value).isValid(), showable);
        // Only plain colours are checked both ways: a system colour's index cannot be read back
        // from the RGB it resolves to.
        if (color.isValid()) {
            QCOMPARE(Tovan::Ui::ToQColor(value), color);
            QCOMPARE(Tovan::Ui::FromQColor(color), value);
        }
    }

    void system_colours_follow_the_palette()
    {
        // The two colours are unlike each other and unlike a usual theme's, so a match proves that
        // the palette passed in was used, and the right role of it: Midlight for threeDLight,
        // Button for index 15.
        QPalette palette;
        palette.setColor(QPalette::Midlight, QColor(1, 2, 3));
        palette.setColor(QPalette::Button, QColor(4, 5, 6));
        QCOMPARE(Tovan::Ui::ToQColor(Tovan::threeDLight, palette), QColor(1, 2, 3));
        QCOMPARE(Tovan::Ui::ToQColor(int(0x8000000Fu), palette), QColor(4, 5, 6));
    }

    void a_widget_keeps_its_colour_value()
    {
        QWidget widget;
        Tovan::Ui::SetBackColor(widget, int(0x8000000Fu));
        // The value comes back as the system colour it was set as, not as the RGB it resolved to.
        QCOMPARE(Tovan::Ui::BackColor(widget), int(0x8000000Fu));
        // System colour 15, the button face.
        QCOMPARE(widget.palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));
        // A refused value leaves the earlier one in place instead of clearing it.
        Tovan::Ui::SetBackColor(widget, 0x7F000000); // not a colour: refused
        QCOMPARE(Tovan::Ui::BackColor(widget), int(0x8000000Fu));
        // 255 is 0x000000FF, with only the red byte set. A plain colour replaces the system colour
        // both in the stored value and in the palette.
        Tovan::Ui::SetBackColor(widget, 255);
        QCOMPARE(Tovan::Ui::BackColor(widget), 255);
        QCOMPARE(widget.palette().color(QPalette::Window), QColor(255, 0, 0));
    }

    void the_window_icon_comes_in_every_size_a_window_shows_data()
    {
        QTest::addColumn<bool>("readAhead");
        QTest::newRow("read as it is drawn") << false;
        // As the main window takes it: decoded on a thread of its own.
        QTest::newRow("read ahead") << true;
    }

    void the_window_icon_comes_in_every_size_a_window_shows()
    {
        // Both ways of getting the icon have to pass the same checks, so the thread must not
        // change which pictures it holds.
        QFETCH(bool, readAhead);
        Tovan::Ui::ProgramIconAhead ahead;
        const QIcon icon = readAhead ? ahead.icon() : Tovan::Ui::ProgramIcon();
        QList<QSize> sizes = icon.availableSizes();
        // The list is compared by position below, and Qt promises no order for availableSizes().
        std::sort(sizes.begin(), sizes.end(),
                  [](const QSize &a, const QSize &b) { return a.width() < b.width(); });
        QCOMPARE(sizes,
                 (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
        // The window's own picture: 32 x 32 in at most 16 colours.
        const QImage picture = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        // Counts distinct values of alpha, red, green and blue together, so a transparent pixel
        // uses up one of the 16 as well.
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y));
        QCOMPARE(picture.size(), QSize(32, 32));
        QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
        // The picture itself, as its file holds it.
        QCOMPARE(picture, QImage(QStringLiteral(":/programicon/tovan-32.png"))
                              .convertToFormat(QImage::Format_ARGB32));
    }

    void contrast_ratios_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminance, as in WCAG.
        // Black on white is 1.05 / 0.05 = 21. Teal's luminance is about 0.415, so black on it
        // gives 0.465 / 0.05 = 9.30 and white on it 1.05 / 0.465 = 2.258.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same") << QColor(0, 192, 192) << QColor(0, 192, 192) << 1.0;
        QTest::newRow("black on teal") << QColor(Qt::black) << QColor(0, 192, 192) << 9.301;
        QTest::newRow("white on teal") << QColor(Qt::white) << QColor(0, 192, 192) << 2.258;
        QTest::newRow("white on red") << QColor(Qt::white) << QColor(255, 0, 0) << 3.998;
    }

    void contrast_ratios()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY(qAbs(Tovan::Ui::ContrastRatio(a, b) - ratio) < 0.001);
        // Swapping the colours must not change the ratio: the function itself has to find the
        // lighter one.
        QVERIFY(qAbs(Tovan::Ui::ContrastRatio(b, a) - ratio) < 0.001);
    }

    void a_window_goes_beside_another_data()
    {
        // At a side the window keeps main's top edge; above or below, its left edge. In the first
        // row main ends at 707 + 506 = 1213, and 1213 + 520 = 1733 still fits into 1920.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("placed");
        // A window of 520 x 360, 320 x 240 at the least.
        QTest::newRow("room on the right")
            << QRect(0, 0, 1920, 1080) << QRect(707, 296, 506, 488) << QRect(1213, 296, 520, 360);
        // Right of main only 1920 - 1906 = 14 pixels remain, so the window ends where main begins:
        // 1400 - 520 = 880.
        QTest::newRow("room on the left only")
            << QRect(0, 0, 1920, 1080) << QRect(1400, 100, 506, 488) << QRect(880, 100, 520, 360);
        // Each side leaves 259 pixels, under the least width of 320, so the window goes below, at
        // 100 + 488 = 588.
        QTest::newRow("room below only")
            << QRect(0, 0, 1024, 1400) << QRect(259, 100, 506, 488) << QRect(259, 588, 520, 360);
        // Below main 1400 - 1288 = 112 pixels are left, under the least height of 240, so the
        // window goes above, at 800 - 360 = 440.
        QTest::newRow("room above only")
            << QRect(0, 0, 1024, 1400) << QRect(259, 800, 506, 488) << QRect(259, 440, 520, 360);
        // No side has room for 520, but right of main 1366 - 936 = 430 pixels are free, more than
        // the least 320: the window is narrowed to them and keeps its height.
        QTest::newRow("1366 x 768: narrower, on the right")
            << QRect(0, 0, 1366, 768) << QRect(430, 140, 506, 488) << QRect(936, 140, 430, 360);
        // Above main 200 - 24 = 176 pixels are free and below it 80, both under 240, which again
        // leaves the sides.
        QTest::newRow("below a panel, narrower on the right")
            << QRect(0, 24, 1366, 744) << QRect(430, 200, 506, 488) << QRect(936, 200, 430, 360);
        // Here two shrunken places would do: 430 x 360 on the right is 154,800 pixels, 520 x 356
        // above is 185,120. The one that keeps more of the window is taken.
        QTest::newRow("below a panel, more of it above")
            << QRect(0, 24, 1366, 744) << QRect(430, 380, 506, 388) << QRect(430, 24, 520, 356);
    }

    void a_window_goes_beside_another()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, main);
        QFETCH(QRect, placed);
        QCOMPARE(Tovan::Ui::PlaceBeside(QSize(520, 360), QSize(320, 240), main, available), placed);
    }

    void without_room_beside_it_covers_least_data()
    {
        // In these rows no side of main has 320 pixels of width free, nor 240 of height above or
        // below, so an overlap cannot be avoided. In the first, 147 are free at each side and 56
        // above and below.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("main");
        QTest::newRow("800 x 600, centred") << QRect(0, 0, 800, 600) << QRect(147, 56, 506, 488);
        QTest::newRow("800 x 600, left") << QRect(0, 0, 800, 600) << QRect(0, 30, 506, 488);
        // Main fills the screen, so each place covers the same 520 x 360 pixels; this row mainly
        // checks that the window stays on the screen.
        QTest::newRow("683 x 384, at 200 %") << QRect(0, 0, 683, 384) << QRect(0, 0, 683, 384);
        QTest::newRow("683 x 384, a panel") << QRect(0, 20, 683, 364) << QRect(100, 20, 400, 300);
    }

    // Over every place on the screen, none covers less of the main window.
    void without_room_beside_it_covers_least()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, main);
        const QSize wanted(520, 360);
        const QRect placed = Tovan::Ui::PlaceBeside(wanted, QSize(320, 240), main, available);
        // Where it has to overlap, the window is not shrunk towards its least size; only a screen
        // smaller than 520 x 360 would cut it.
        QCOMPARE(placed.size(), wanted.boundedTo(available.size()));
        QVERIFY(available.contains(placed));
        const auto covered = [&](const QRect &window) {
            const QRect over = window.intersected(main);
            return over.isEmpty() ? 0 : over.width() * over.height();
        };
        // Starting from the placement itself, the scan can only lower this number; if it does, a
        // better place existed and the comparison fails.
        int least = covered(placed);
        // QRect's bottom() is top() + height() - 1, hence the + 1: on a screen 600 high, a window
        // 360 high may start at y = 0 to 240. Trying each pixel leaves no place out.
        for (int y = available.top(); y + placed.height() <= available.bottom() + 1; ++y)
            for (int x = available.left(); x + placed.width() <= available.right() + 1; ++x)
                least = std::min(least, covered(QRect(QPoint(x, y), placed.size())));
        QCOMPARE(covered(placed), least);
    }

    // A screen reader joins the runs of text attributes it is given: each
    // covers the whole text, read-only or not, as Qt's own ended where it
    // started; the rest reads as Qt's line edit.
    void a_text_box_reads_as_one_run_of_its_whole_text()
    {
        QWidget window;
        auto *box = new QLineEdit(QStringLiteral(" 311875200"), &window);
        box->setReadOnly(true);
        box->setAccessibleName(QStringLiteral("Resultat"));
        Tovan::Ui::ReadWholeText(*box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(box);
        QVERIFY(read && read->textInterface());
        // The text is a space and nine digits, ten characters, so from its first, a middle and its
        // last offset the run has to be 0 to 10.
        for (int offset : {0, 5, 9}) {
            int start = -1, end = -1;
            QCOMPARE(read->textInterface()->attributes(offset, &start, &end), QString());
            QCOMPARE(start, 0);
            QCOMPARE(end, 10);
        }
        box->selectAll();
        int start = -1, end = -1;
        // The offsets from selection() go straight into text(), as a screen reader would pass them
        // on, so both calls have to count alike.
        read->textInterface()->selection(0, &start, &end);
        QCOMPARE(read->textInterface()->text(start, end), QStringLiteral(" 311875200"));
        QCOMPARE(read->role(), QAccessible::EditableText);
        QVERIFY(read->state().readOnly);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Resultat"));
        QCOMPARE(read->text(QAccessible::Value), QStringLiteral(" 311875200"));
        // Offset 3 lies inside the number, and the word found there leaves out the leading space.
        int wordStart = -1, wordEnd = -1;
        QCOMPARE(
            read->textInterface()->textAtOffset(3, QAccessible::WordBoundary, &wordStart, &wordEnd),
            QStringLiteral("311875200"));
        QVERIFY(read->textInterface()->characterRect(1).width() > 0);
    }

    void design_fonts_exist_on_this_machine_data()
    {
        // The rows come from the table in designfonts.h, so the test passes only where the
        // families it names are installed.
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("family");
        for (const StandIn &standIn : debianStandIns)
            QTest::newRow(standIn.design) << standIn.design << standIn.family;
    }

    void design_fonts_exist_on_this_machine()
    {
        QFETCH(QString, design);
        QFETCH(QString, family);
        const QFont font = Tovan::Ui::DesignFont(qPrintable(design), 9.75, Tovan::Ui::Bold);
        // QFontInfo gives the family really used after substitution; font.family() would only
        // repeat the one asked for.
        QCOMPARE(QFontInfo(font).family(), family);
        // 9.75 points at 96 dots an inch are 9.75 * 96 / 72 = 13 pixels.
        QCOMPARE(font.pixelSize(), 13);
        QVERIFY(font.bold());
    }

    void a_narrow_font_is_drawn_narrower_data()
    {
        QTest::addColumn<QString>("design");
        for (const StandIn &standIn : debianStandIns)
            QTest::newRow(standIn.design) << standIn.design;
    }

    // Whether or not a narrow cut of the family is installed: never a
    // fallback that is wider (a missing "Arial Narrow" became a serif).
    void a_narrow_font_is_drawn_narrower()
    {
        QFETCH(QString, design);
        const QFont font = Tovan::Ui::DesignFont(qPrintable(design), 8.25, Tovan::Ui::Bold);
        const QFont narrow = Tovan::Ui::NarrowFont(font);
        const QString family = QFontInfo(narrow).family();
        // Either the family in use is unchanged, or the narrow one asked for is installed;
        // anything else is a fallback Qt chose by itself.
        QVERIFY2(family == QFontInfo(font).family() || QFontDatabase::hasFamily(narrow.family()),
                 qPrintable(family));
        const QString text = QStringLiteral("32767");
        const int wide = QFontMetrics(font).horizontalAdvance(text);
        const int drawn = QFontMetrics(narrow).horizontalAdvance(text);
        // The narrow text may take at most nine tenths of the width, compared in whole numbers: of
        // 40 pixels, 36 pass and 37 fail.
        QVERIFY2(drawn * 10 <= wide * 9, qPrintable(QStringLiteral("%1: %2 px, %3 px at %4")
                                                        .arg(family)
                                                        .arg(drawn)
                                                        .arg(wide)
                                                        .arg(QFontInfo(font).family())));
        // The font has to get narrower by its letters' width, not by a smaller size.
        QCOMPARE(narrow.pixelSize(), font.pixelSize());
    }

    void a_warning_shows_its_carriage_return_as_a_line_break()
    {
        Tovan::Ui::QtMessageBox messageBox;
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Ok);
        messageBox.warn("m i n han de ser enters positius\r i m>n", "Vm,n");
        // Only the "\r" is replaced; the space after it stays and begins the second line.
        QCOMPARE(seen.text, QStringLiteral("m i n han de ser enters positius\n i m>n"));
        QCOMPARE(seen.title, QStringLiteral("Vm,n"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }

    void standard_buttons_read_in_catalan_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("warning's OK") << false << int(QMessageBox::Ok) << "D'acord";
        // The & marks the shortcut letter and is part of the button's text(), so it is compared
        // too.
        QTest::newRow("question's Yes") << true << int(QMessageBox::Yes) << "&Sí";
        QTest::newRow("question's No") << true << int(QMessageBox::No) << "&No";
    }

    void standard_buttons_read_in_catalan()
    {
        QFETCH(bool, question);
        QFETCH(int, button);
        QFETCH(QString, text);
        Tovan::Ui::QtMessageBox messageBox;
        SeenBox seen;
        // The button to press follows from the kind of box, not from the button being checked: a
        // warning offers only OK, a question only Yes and No.
        answerNextBox(seen, question ? QMessageBox::No : QMessageBox::Ok);
        if (question)
            messageBox.ask("Eliminar 3?", "Confirmar eliminar");
        else
            messageBox.warn("n ha de ser un enter positiu", "Pn");
        const qsizetype at = seen.buttons.indexOf(QMessageBox::StandardButton(button));
        // Stops the test when the button is absent, before at() would be called with -1.
        QVERIFY(at >= 0);
        QCOMPARE(seen.buttonTexts.at(at), text);
    }

    void a_very_long_line_keeps_the_box_on_the_screen()
    {
        Tovan::Ui::QtMessageBox messageBox;
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Yes);
        // Far more than a screen can show, in one word without a place to break, so wrapping alone
        // could not keep the box small.
        const QString part(100000, QLatin1Char('7'));
        QVERIFY(messageBox.ask("Eliminar " + part + "?", "Confirmar eliminar"));
        QVERIFY(seen.onScreen);
        // Both ends have to survive the shortening, so the user still sees what is asked and the
        // closing question mark.
        QVERIFY(seen.text.startsWith("Eliminar 777"));
        QVERIFY(seen.text.endsWith("777?"));
        QVERIFY(seen.text.contains(QChar(0x2026))); // shortened in the middle
        // The text handed to the box is itself short, not merely drawn short: under 1,000
        // characters are left of more than 100,000.
        QVERIFY(seen.text.size() < 1000);
        QCOMPARE(seen.buttons.size(), 2);
    }

    // A window manager draws the title in a bold face beside the window's
    // icon and three buttons: a box as narrow as its short text cuts it.
    void every_box_is_wide_enough_for_its_title_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("deleting a part") << true << "Eliminar 3?"
                                         << "Confirmar eliminar";
        QTest::newRow("emptying the parts") << true << "Buidar la llista de parts?"
                                            << "Confirmar buidar";
        QTest::newRow("a warning") << false << "n ha de ser un enter positiu"
                                   << "Binomi de Newton";
        // The title needs little room here, but the text needs almost none, so the width has to
        // come from the title bar's icon and buttons.
        QTest::newRow("a short warning") << false << "x"
                                         << "Pn";
    }

    void every_box_is_wide_enough_for_its_title()
    {
        QFETCH(bool, question);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Tovan::Ui::QtMessageBox messageBox;
        SeenBox seen;
        answerNextBox(seen, question ? QMessageBox::No : QMessageBox::Ok);
        if (question)
            messageBox.ask(text, title);
        else
            messageBox.warn(text, title);
        QCOMPARE(seen.title, title);
        // Bold letters usually run wider, so measuring the title in the box's normal weight would
        // ask for too little.
        QFont bold = seen.font;
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // The icon and three buttons, each at least a square of a line and
        // a half.
        const int titleBar = metrics.horizontalAdvance(title) + 4 * metrics.height() * 3 / 2;
        QVERIFY2(
            seen.width >= titleBar,
            qPrintable(
                QStringLiteral("%1 wide, the title bar needs %2").arg(seen.width).arg(titleBar)));
        QVERIFY(seen.onScreen);
    }

    void a_question_has_yes_and_no_and_no_icon_data()
    {
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void a_question_has_yes_and_no_and_no_icon()
    {
        QFETCH(int, press);
        QFETCH(bool, answer);
        Tovan::Ui::QtMessageBox messageBox;
        SeenBox seen;
        answerNextBox(seen, QMessageBox::StandardButton(press));
        // A line may hold anything the user typed, markup included.
        QCOMPARE(messageBox.ask("Eliminar <b>3</b>?", "Confirmar eliminar"), answer);
        QCOMPARE(seen.text, QStringLiteral("Eliminar <b>3</b>?"));
        // PlainText shows the tags as typed; under Qt's default, AutoText, "<b>3</b>" could be
        // taken for markup and shown as a bold 3.
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        // Two buttons, with Yes and No among them, means exactly these, in whatever order the
        // platform puts them.
        QCOMPARE(seen.buttons.size(), 2);
        QVERIFY(seen.buttons.contains(QMessageBox::Yes) && seen.buttons.contains(QMessageBox::No));
    }

    // A control bound by a name the form lacks, or of the wrong kind, stops
    // the window from being built, in every build, and says which.
    void binding_a_control_names_what_is_wrong()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("Form1"));
        auto *box = new QLineEdit(&form);
        box->setObjectName(QStringLiteral("mv"));
        // Comparing addresses shows that Child returns a reference to the form's own widget.
        QCOMPARE(&Tovan::Ui::Child<QLineEdit>(form, "mv"), box);
        // Gives the text of the MissingControl that bind throws, or an empty one when nothing is
        // thrown, so a bind that succeeds where it should not fails the contains() checks.
        const auto message = [&form](auto bind) -> QString {
            try {
                bind(form);
            } catch (const Tovan::Ui::MissingControl &fault) {
                return QString::fromUtf8(fault.what());
            }
            return QString();
        };
        const QString missing = message([](QWidget &f) { Tovan::Ui::Child<QLineEdit>(f, "mvx"); });
        QVERIFY2(missing.contains("\"mvx\"") && missing.contains("Form1"), qPrintable(missing));
        // For a wrong kind the message has to name the class asked for and the class found.
        const QString wrongKind =
            message([](QWidget &f) { Tovan::Ui::Child<QPushButton>(f, "mv"); });
        QVERIFY2(wrongKind.contains("\"mv\"") && wrongKind.contains("QPushButton")
                     && wrongKind.contains("QLineEdit"),
                 qPrintable(wrongKind));
        // A control array binds whole, in the order the form was built.
        auto *second = new QLineEdit(&form);
        // Only from here on do two controls share the name; the checks above bound it while it was
        // unique.
        second->setObjectName(QStringLiteral("mv"));
        const auto both = Tovan::Ui::ChildArray<QLineEdit, 2>(form, "mv");
        QCOMPARE(both[0], box);
        QCOMPARE(both[1], second);
        // The count is part of the binding: two controls where three are asked for is a fault, not
        // a shorter array.
        const QString tooFew =
            message([](QWidget &f) { Tovan::Ui::ChildArray<QLineEdit, 3>(f, "mv"); });
        QVERIFY2(tooFew.contains("2 controls mv") && tooFew.contains("not 3"), qPrintable(tooFew));
    }

    void a_bare_name_is_looked_up_on_path_data()
    {
        QTest::addColumn<QString>("path"); // FOLDER: the program's folder, by its full name
        QTest::addColumn<bool>("found");
        QTest::newRow("PATH without the folder") << "/usr/bin:/bin" << false;
        QTest::newRow("empty entry first") << ":/usr/bin:/bin" << false;
        QTest::newRow("empty entry between") << "/usr/bin::/bin" << false;
        QTest::newRow("empty entry last") << "/usr/bin:/bin:" << false;
        QTest::newRow("\".\" names the current folder") << ".:/usr/bin:/bin" << true;
        QTest::newRow("the folder by its full name") << "FOLDER:/usr/bin" << true;
    }

    // A program lying in the current folder runs only where PATH names that
    // folder; an empty entry, which a shell would read as the current folder,
    // does not.
    void a_bare_name_is_looked_up_on_path()
    {
#ifndef Q_OS_UNIX
        QSKIP("Windows starts Info.bat through its command interpreter");
#else
        QFETCH(QString, path);
        QFETCH(bool, found);
        QTemporaryDir folder;
        QFile program(folder.filePath("Probe.bat"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        // The script leaves a file named "ran" beside itself, the trace the test looks for. It
        // needs dirname, which it finds through the /usr/bin in each row's PATH.
        program.write("#!/bin/sh\necho ran > \"$(dirname \"$0\")/ran\"\n");
        // Closing writes out what is still buffered, so that the whole script is there when it is
        // started.
        program.close();
        QVERIFY(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner));
        const QString before = QDir::currentPath();
        const QByteArray pathBefore = qgetenv("PATH");
        // The current folder and PATH belong to the whole process, so they are put back even when
        // a check returns early. Declared after the temporary folder, the guard runs before it is
        // removed, when it is no longer the current one.
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(before);
            qputenv("PATH", pathBefore);
        });
        QVERIFY(QDir::setCurrent(folder.path()));
        qputenv("PATH", QString(path).replace("FOLDER", folder.path()).toLocal8Bit());
        Tovan::Ui::QtProgramStarter starter;
        QCOMPARE(starter.start("Probe.bat"), found);
        // start() returns without waiting for the script to end, so QTRY_VERIFY polls for its
        // file. When nothing was started there is nothing to wait for.
        if (found)
            QTRY_VERIFY(QFile::exists(folder.filePath("ran")));
        else
            QVERIFY(!QFile::exists(folder.filePath("ran")));
#endif
    }

    // Also when Qt made the box's interface first (a screen reader listening
    // as the window is built), its name stays once kept.
    void a_kept_combo_box_name_outlasts_its_text()
    {
        QComboBox combo;
        combo.setEditable(true);
        combo.setAccessibleName(QStringLiteral("Parts"));
        combo.addItems({QStringLiteral("3"), QStringLiteral("4")});
        // Makes Qt create and cache its interface first. Without this call only the easier order
        // would be tested, where none exists yet.
        QVERIFY(QAccessible::queryAccessibleInterface(&combo));
        Tovan::Ui::KeepAccessibleName(combo);
        // The text changes to "4" after the name was kept; the checks below want it as the value
        // only, with the name still "Parts".
        combo.setCurrentIndex(1);
        // Asked for again rather than kept from above, so the test reads the interface a screen
        // reader would now get.
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(&combo);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Parts"));
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("4"));
    }

    // Orca speaks a notification as it appears, and one inside a status bar
    // without its role's name; neither may show in the window.
    void an_announcement_is_a_notification_in_a_hidden_status_bar()
    {
        QWidget window;
        window.resize(200, 100);
        auto *announcer = new Tovan::Ui::Announcer(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        announcer->announce(QStringLiteral("Resultat: 20"));
        auto *notice = window.findChild<QWidget *>(QStringLiteral("announcement"));
        QVERIFY(notice);
        // A child of a hidden widget counts as not visible too, so the status bar is checked by
        // itself.
        QVERIFY(!notice->isVisible() && !notice->parentWidget()->isVisible());
        QAccessibleInterface *said = QAccessible::queryAccessibleInterface(notice);
        QCOMPARE(said->role(), QAccessible::Notification);
        QCOMPARE(said->text(QAccessible::Name), QStringLiteral("Resultat: 20"));
        QCOMPARE(said->parent()->role(), QAccessible::StatusBar);
        // The accessible tree has to lead from the notification through the status bar to the
        // window, or the message would not belong to the window being read.
        QCOMPARE(said->parent()->parent()->object(), &window);
    }
};

// Creates the QApplication that the widgets, fonts and clipboard need, so the tests must run where
// a Qt platform can show windows.
QTEST_MAIN(tst_Ui)
#include "tst_ui.moc"
