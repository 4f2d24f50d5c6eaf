// The main window as it starts: its size, place and colour, where each control
// sits, how it is painted, its captions and fonts.
#include "calculator/ftovan.h"
#include "calculator/ftovanform.h"
#include "ui/widgetcolors.h"

#include "designfonts.h"
#include "ftovanfixture.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

// Checks the main window just after it is built, before any input: geometry in pixels and twips,
// stacking, painted colours, fonts and captions. The fixture base supplies the window and looks
// controls up by object name. Expected values are written out in the tests, and the big colour and
// font test also compares its list with the program's own control table. Functions ending in _data
// fill the rows that Qt Test feeds to the function of the same name without that ending. Tests
// share nothing but the fixture, which is set up again for each test function and row.
class tst_FTovanLayout : public QObject, private FTovanFixture {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and, for data-driven tests, before each row.
    // The tests use the window without creating it, so they depend on this running first, and a
    // resize in one test cannot leak into the next.
    void init() { setUpMainWindowTest(); }
    // Runs after a failed test too. A failing QCOMPARE or QVERIFY just returns from the test
    // function, so tidying up has to be here and not at the end of a test.
    void cleanup() { tearDownWindowTest(); }

    void starts_with_its_design()
    {
        QCOMPARE(window->objectName(), QStringLiteral("FTovan"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Ravelda"));
        QCOMPARE(window->centralWidget()->size(), QSize(506, 468));
        // The number holds the colour as blue, green, red from high byte to low: C0, C0, 00. That
        // is the same colour as red 0, green 192, blue 192 in the palette check that follows, so
        // the two must change together.
        QCOMPARE(Tovan::Ui::BackColor(*window), 0x00C0C000);
        QCOMPARE(window->centralWidget()->palette().color(QPalette::Window), QColor(0, 192, 192));
        // The application reports a focus widget only while one of its windows is active, so this
        // needs an active window as well as the right initial focus.
        QCOMPARE(QApplication::focusWidget(), control("mv"));
        // The frame, title bar included, is compared with the screen area left free by panels.
        // Centring halves whole numbers and may round either way, hence the slack of two pixels
        // summed over both axes.
        const QPoint offCentre =
            window->frameGeometry().center() - window->screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "the window is not centred on its screen");
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
        QVERIFY(!window->windowIcon().isNull());
        // findChildren searches all levels, so this also reaches the edit fields that editable
        // combo boxes create inside themselves.
        for (QLineEdit *box : window->findChildren<QLineEdit *>())
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(parts()->count(), 0);
        QCOMPARE(control<QListWidget>("LstC")->count(), 0);
        // Only the hints for the two buttons are tested. Other window flags may differ between
        // platforms without failing here.
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    }

    // Tries one size larger and one smaller than the 506 by 468 design. A layout manager on the
    // form, or a minimum size above 200 pixels wide, would make this fail.
    void resizing_moves_nothing()
    {
        const QRect before = control("LstC")->geometry();
        window->resize(900, 800);
        // A window system may apply a resize later, so the check retries while events are
        // processed. Reading the geometry straight away could pass before the resize had had any
        // effect.
        QTRY_COMPARE(window->width(), 900);
        QCOMPARE(control("LstC")->geometry(), before);
        // LstC starts at 4770 twips, 318 pixels from the left, so at a width of 200 it lies wholly
        // outside the window. It still has to keep its place.
        window->resize(200, 150);
        QTRY_COMPARE(window->width(), 200);
        QCOMPARE(control("LstC")->geometry(), before);
    }

    // One row per control that takes input or shows a result, so a misplaced control is reported
    // by name and does not hide the others. Positions are relative to the control's parent.
    void interactive_controls_sit_at_their_twips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        // Members are in the order QRect takes them: left, top, width, height. The numbers are
        // twips, 15 to a pixel at 96 dpi, and must not be rounded to pixels here, since the test
        // does the comparison in twips.
        const struct {
            const char *name;
            int left, top, width, height;
        } expected[] = {
            {"mv", 960, 600, 495, 285},       {"nv", 1680, 600, 495, 285},
            {"okV", 2295, 650, 495, 240},     {"V", 2880, 600, 2175, 285},
            {"mvr", 960, 1440, 495, 285},     {"nvr", 1680, 1440, 495, 285},
            {"okVR", 2295, 1485, 495, 240},   {"VR", 2880, 1440, 2175, 285},
            {"nP", 960, 2265, 495, 285},      {"okP", 1560, 2310, 495, 240},
            {"Perm", 2160, 2265, 2175, 285},  {"mpr", 960, 2985, 495, 285},
            {"npr", 1680, 2985, 600, 315},    {"okpr", 2400, 3045, 495, 240},
            {"PR", 2925, 3000, 2175, 285},    {"mc", 960, 3825, 495, 285},
            {"nc", 1680, 3825, 495, 285},     {"okC", 2280, 3870, 495, 240},
            {"Comb", 2880, 3825, 2175, 285},  {"mcr", 960, 4680, 495, 285},
            {"ncr", 1680, 4665, 495, 285},    {"okCR", 2295, 4710, 495, 240},
            {"CombR", 2880, 4665, 2175, 285}, {"idN", 3690, 5595, 375, 285},
            {"OkNwt", 4200, 5595, 460, 320},  {"LstC", 4770, 5595, 1455, 280},
        };
        // The name serves twice, as the row's tag in the report and as the value of the QString
        // column. The QRect is just a carrier for four twip values, not a rectangle on the screen.
        for (const auto &row : expected)
            QTest::newRow(row.name) << row.name << QRect(row.left, row.top, row.width, row.height);
    }

    void interactive_controls_sit_at_their_twips()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        // Multiplying pixels by 15 keeps the comparison in whole numbers. With a tolerance of 7,
        // less than half a pixel, just the nearest pixel passes: OkNwt's width of 460 twips
        // accepts 31 pixels (465, off by 5) but not 30 (450, off by 10).
        const QRect pixels = control(qPrintable(name))->geometry();
        // Within one pixel's rounding of the twips.
        QVERIFY2(qAbs(pixels.x() * 15 - twips.x()) <= 7 && qAbs(pixels.y() * 15 - twips.y()) <= 7
                     && qAbs(pixels.width() * 15 - twips.width()) <= 7
                     && qAbs(pixels.height() * 15 - twips.height()) <= 7,
                 qPrintable(QStringLiteral("%1 is at %2,%3 %4x%5 pixels")
                                .arg(name)
                                .arg(pixels.x())
                                .arg(pixels.y())
                                .arg(pixels.width())
                                .arg(pixels.height())));
    }

    void controls_lie_above_labels_and_labels_above_boxes()
    {
        // Qt paints siblings in the order of the parent's child list, so a later child covers an
        // earlier one. The test relies on the named controls all having the same parent, as
        // positions in different lists could not be compared.
        const QObjectList order = control("mv")->parentWidget()->children(); // bottom to top
        const auto position = [&](const char *name) { return order.indexOf(control(name)); };
        // These pairs are where order matters: a label must stay above its box and a control above
        // its label. Creating them in another order, or calling raise() or lower() on one, changes
        // the list.
        QVERIFY(position("Shape1") < position("Label23"));
        QVERIFY(position("Shape2") < position("Label26"));
        QVERIFY(position("Shape4") < position("Line1"));
        QVERIFY(position("Label3") < position("mv"));
        QVERIFY(position("Label21") < position("OkNwt"));
        QVERIFY(position("base") < position("LstC"));
    }

    // Every control as the design paints it: the font, and the colours of
    // the roles that really paint it (the text area of text, combo and list
    // boxes, the face of buttons, the text and, when opaque, the background
    // of labels). No colour of its own means the system's.
    void every_control_paints_its_rows_colours_and_font()
    {
        // The reference for controls without a colour of their own. It is read at run time because
        // the system's colours differ between desktops and styles.
        const QPalette system = QApplication::palette();
        // The defaults describe the plainest control, so an entry names just what differs. Some
        // entries are filled by position and others by member name, so reordering the members
        // would break both kinds. An empty colour means the system's, which is not the same as
        // stating that colour.
        struct Look {
            const char *design = "MS Sans Serif"; // the design's font family
            int pixels = 11;                      // 8.25 points at 96 dpi
            const char *styles = "";              // b bold, i italic, u underline
            std::optional<QColor> fore = {};
            std::optional<QColor> back = {};
        };
        const QColor lightYellow(255, 255, 192);
        const QColor darkRed(128, 0, 0);
        const QColor blue(0, 0, 255);
        const QColor navy(0, 0, 128);
        const QColor darkOrange(192, 64, 0);
        // Taken from the system palette, but used as a colour of its own in powerExponent. That
        // makes Label26 an opaque label, where an empty value would make it transparent.
        const QColor buttonFace = system.color(QPalette::Active, QPalette::Button);
        // Interactive controls.
        const Look input{.back = lightYellow};
        const Look result{.styles = "b"};
        const Look equals{.pixels = 16};
        const Look plain{};
        const Look list{.styles = "b"};
        // Labels.
        const Look heading{"Comic Sans MS", 16, "biu", navy};
        const Look title{"Verdana", 13, "b", darkRed};
        const Look symbol{"Arial", 24, "b", blue};
        const Look operand{.pixels = 13, .styles = "b"};
        const Look formula{.pixels = 13, .styles = "b", .fore = darkOrange};
        // Same look under a second name: alignment is not part of Look, so this test does not tell
        // centred formulas from the others.
        const Look formulaCentred = formula;
        const Look powerExponent{.styles = "b", .fore = darkOrange, .back = buttonFace};
        const Look binomialExponent{"Verdana", 11, "b", darkRed};
        const Look columnHeading{"Verdana", 13, "", navy};
        const Look summation{"Symbol", 21, "b", darkOrange};
        const Look sumLimit{"Small Fonts", 9, "", darkOrange};
        const Look sumExponent{.fore = darkOrange};
        // In the form's order; the formula boxes and the fraction lines
        // paint nothing of these.
        const std::vector<std::pair<const char *, Look>> looks{
            {"Label34", heading},
            {"Label1", title},
            {"Label2", symbol},
            {"Label3", operand},
            {"Label4", operand},
            {"mv", input},
            {"nv", input},
            {"okV", equals},
            {"V", result},
            {"Label23", formula},
            {"Label8", title},
            {"Label7", symbol},
            {"Label6", operand},
            {"Label5", operand},
            {"mvr", input},
            {"nvr", input},
            {"okVR", equals},
            {"VR", result},
            {"Label24", formulaCentred},
            {"Label26", powerExponent},
            {"Label16", title},
            {"Label15", symbol},
            {"Label13", operand},
            {"nP", input},
            {"okP", equals},
            {"Perm", result},
            {"Label25", formulaCentred},
            {"Label14", title},
            {"Label17", symbol},
            {"Label18", operand},
            {"Label19", operand},
            {"mpr", input},
            {"npr", input},
            {"okpr", equals},
            {"PR", result},
            {"Label28", formulaCentred},
            {"Label27", formulaCentred},
            {"Label29", formulaCentred},
            {"Label12", title},
            {"Label11", symbol},
            {"Label10", operand},
            {"Label9", operand},
            {"mc", input},
            {"nc", input},
            {"okC", equals},
            {"Comb", result},
            {"Label31", formulaCentred},
            {"Label33", formulaCentred},
            {"Label32", formulaCentred},
            {"Label45", title},
            {"Label46", symbol},
            {"Label47", operand},
            {"Label48", operand},
            {"mcr", input},
            {"ncr", input},
            {"okCR", equals},
            {"CombR", result},
            {"Label43", formulaCentred},
            {"Label41", formulaCentred},
            {"Label42", formulaCentred},
            {"Label20", title},
            {"Label21", binomialExponent},
            {"Label22", operand},
            {"idN", input},
            {"OkNwt", plain},
            {"base", columnHeading},
            {"LstC", list},
            {"Label36", summation},
            {"Label38", sumLimit},
            {"Label37", sumLimit},
            {"Label35", formula},
            {"Label39", sumExponent},
            {"Label40", sumExponent},
        };
        // Names are gathered in table order, leaving out the two kinds that have no font or text
        // to check.
        QStringList designed;
        for (const Tovan::Ui::Control &row : Tovan::Calculator::FTovanControls())
            if (row.kind != Tovan::Ui::ControlKind::FormulaBox
                && row.kind != Tovan::Ui::ControlKind::Line)
                designed << QString::fromLatin1(row.name);
        QStringList listed;
        for (const auto &[name, look] : looks)
            listed << QString::fromLatin1(name);
        // Compares names and order before any widget is looked at. A control added to the form,
        // removed or moved in its table fails here until the list above follows, so none can go
        // unchecked.
        QCOMPARE(listed, designed);

        int checked = 0;
        for (const auto &[name, look] : looks) {
            // The pointer may be switched to a combo box's inner edit field, which then takes the
            // text box branch below. Messages use the name from the list, since the inner field
            // has another object name.
            QWidget *widget = control(name);
            // A combo box paints through its edit field.
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                widget = combo->lineEdit();
            const QString where = QString::fromLatin1(name);
            const QString styles = QString::fromLatin1(look.styles);

            // The family is the one requested, and several may be accepted for one design font.
            // pixelSize() gives -1 for a font set in points, so fonts have to be set in pixels to
            // pass.
            const QFont font = widget->font();
            QVERIFY2(FamiliesFor(QString::fromLatin1(look.design)).contains(font.family())
                         && font.pixelSize() == look.pixels && font.bold() == styles.contains('b')
                         && font.italic() == styles.contains('i')
                         && font.underline() == styles.contains('u'),
                     qPrintable(where + ": " + font.toString()));

            const QPalette palette = widget->palette();
            // Compares a role with the control's own colour or, if it has none, with the system's
            // active one. Both the active and inactive groups must match, so a control keeps its
            // colours when the window loses focus. The disabled group is not looked at.
            const auto paints = [&](QPalette::ColorRole role, const std::optional<QColor> &own) {
                const QColor color = own.value_or(system.color(QPalette::Active, role));
                return palette.color(QPalette::Active, role) == color
                       && palette.color(QPalette::Inactive, role) == color;
            };
            // The branches pick the palette roles by widget type, because the same design colour
            // goes to Base in a text box, Button in a button and Window in a label.
            if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QListWidget *>(widget)) {
                QVERIFY2(paints(QPalette::Base, look.back), qPrintable(where));
                QVERIFY2(paints(QPalette::Text, look.fore), qPrintable(where));
            } else if (qobject_cast<QPushButton *>(widget)) {
                QVERIFY2(paints(QPalette::Button, look.back), qPrintable(where));
                QVERIFY2(paints(QPalette::ButtonText, look.fore), qPrintable(where));
            } else { // labels: transparent unless they have a colour of their own
                QVERIFY2(qobject_cast<QLabel *>(widget), qPrintable(where));
                QVERIFY2(paints(QPalette::WindowText, look.fore), qPrintable(where));
                // Setting the Window role alone paints nothing on a label; autoFillBackground has
                // to be on too. A label without a colour must have it off, or it would hide what
                // lies beneath.
                QCOMPARE(widget->autoFillBackground(), look.back.has_value());
                if (look.back)
                    QVERIFY2(paints(QPalette::Window, look.back), qPrintable(where));
            }
            ++checked;
        }
        // Counts the rows that ran to the end of the loop. The number has to be raised or lowered
        // with the list.
        QCOMPARE(checked, 73);
        // The input boxes' light yellow, the parts box's included.
        QCOMPARE(parts()->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(control("mv")->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(control("Label1")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    }

    void captions_are_the_designs()
    {
        // Captions are compared exactly, so the leading and inner blanks count. They space the
        // text out and must survive edits to the caption.
        QCOMPARE(control<QLabel>("Label23")->text(), QStringLiteral(" m·(m-1) ··· (m-n+1)"));
        QCOMPARE(control<QLabel>("Label35")->text(), QStringLiteral(" =      Cn,i · a   · b"));
        QCOMPARE(control<QLabel>("base")->text(), QStringLiteral(" i       Cn,i"));
        QCOMPARE(control<QLabel>("Label36")->text(), QStringLiteral("Σ"));
        QCOMPARE(control<QLabel>("Label8")->text(),
                 QStringLiteral("Variacions amb repetició (VRm,n)"));
        QCOMPARE(control<QPushButton>("OkNwt")->text(), QStringLiteral("Ok>"));
        // Every label's caption fits its box.
        for (QLabel *label : window->centralWidget()->findChildren<QLabel *>()) {
            // Measures the caption as one line in the font really in use, so a wider substitute
            // font shows up here. Width alone is checked, with one pixel to spare: a label 100
            // pixels wide may need 101.
            const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, label->text());
            QVERIFY2(needed.width() <= label->width() + 1,
                     qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                    .arg(label->objectName())
                                    .arg(needed.width())
                                    .arg(label->width())));
        }
    }

    void fraction_bars_run_between_their_end_points_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QPoint>("from"); // pixels of the form, the first one drawn
        QTest::addColumn<QPoint>("to");   // the end point, just past the last one drawn
        QTest::newRow("PR") << "Line1" << QPoint(403, 203) << QPoint(482, 203);
        QTest::newRow("C") << "Line2" << QPoint(406, 259) << QPoint(485, 259);
        QTest::newRow("CR") << "Line3" << QPoint(406, 315) << QPoint(485, 315);
    }

    // A one-pixel dark orange line from its start to its end point, as painted.
    void fraction_bars_run_between_their_end_points()
    {
        QFETCH(QString, line);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QWidget *bar = control(qPrintable(line));
        // The end point is exclusive, so the width is the plain difference: Line1 runs from 403 to
        // 482, which is 79 pixels, the last at 481. The height of 1 holds only for level lines, as
        // all three rows are.
        QCOMPARE(bar->geometry(), QRect(from, QSize(to.x() - from.x(), 1)));
        // Grabs the parent, not the bar, so that the pixels around the bar can be examined. It
        // also makes the row's coordinates valid in the image, because geometry is relative to the
        // parent.
        const QImage painted = bar->parentWidget()->grab().toImage();
        const QColor orange(192, 64, 0);
        // For Line1, the pixels at x 403 and 481 must be orange, while 402 and 482 on the same
        // row, and those directly above and below 403, must not. This catches a bar that is
        // covered, shifted, one pixel too long or too thick.
        QCOMPARE(painted.pixelColor(from), orange);
        QCOMPARE(painted.pixelColor(to - QPoint(1, 0)), orange);
        QVERIFY(painted.pixelColor(from - QPoint(1, 0)) != orange);
        QVERIFY(painted.pixelColor(to) != orange);
        QVERIFY(painted.pixelColor(from - QPoint(0, 1)) != orange);
        QVERIFY(painted.pixelColor(from + QPoint(0, 1)) != orange);
    }

    // Has at least one control for each of the six font families in the look table above. Sizes
    // are points times 96/72: 9.75 points give 13 pixels and 15.75 give 21.
    void labels_take_debians_stand_ins_for_the_design_fonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("design"); // the design's family
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("styles"); // b bold, i italic, u underline
        // MS Sans Serif 8.25 and 12, Arial 18 and Small Fonts 6.75.
        QTest::newRow("Label3, MS Sans Serif bold") << "Label3"
                                                    << "MS Sans Serif" << 13 << "b";
        QTest::newRow("V, MS Sans Serif") << "V"
                                          << "MS Sans Serif" << 11 << "b";
        QTest::newRow("mv, MS Sans Serif") << "mv"
                                           << "MS Sans Serif" << 11 << "";
        QTest::newRow("okV, MS Sans Serif 12") << "okV"
                                               << "MS Sans Serif" << 16 << "";
        QTest::newRow("Label2, Arial") << "Label2"
                                       << "Arial" << 24 << "b";
        QTest::newRow("Label38, Small Fonts") << "Label38"
                                              << "Small Fonts" << 9 << "";
        // Verdana 9.75 and 8.25.
        QTest::newRow("Label1, Verdana bold") << "Label1"
                                              << "Verdana" << 13 << "b";
        QTest::newRow("base, Verdana") << "base"
                                       << "Verdana" << 13 << "";
        QTest::newRow("Label21, Verdana 8.25") << "Label21"
                                               << "Verdana" << 11 << "b";
        // Symbol 15.75: the summation sign.
        QTest::newRow("Label36, Symbol") << "Label36"
                                         << "Symbol" << 21 << "b";
        // Comic Sans MS 12.
        QTest::newRow("Label34, Comic Sans MS") << "Label34"
                                                << "Comic Sans MS" << 16 << "biu";
    }

    // As asked for and as the font database finds it on Debian.
    void labels_take_debians_stand_ins_for_the_design_fonts()
    {
#ifdef Q_OS_WIN
        // The rows are still created on Windows, and each is reported as skipped.
        QSKIP("Windows has the design fonts (see tst_windowsnative)");
#else
        QFETCH(QString, name);
        QFETCH(QString, design);
        QFETCH(int, pixels);
        const QString family = DebianStandIn(design);
        QFETCH(QString, styles);
        const QFont font = control(qPrintable(name))->font();
        QCOMPARE(font.family(), family);
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.bold(), styles.contains('b'));
        QCOMPARE(font.italic(), styles.contains('i'));
        QCOMPARE(font.underline(), styles.contains('u'));
#endif
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// the class because Q_OBJECT stands in a source file and the generated code needs the full class
// definition.
QTEST_MAIN(tst_FTovanLayout)
#include "tst_ftovan_layout.moc"
