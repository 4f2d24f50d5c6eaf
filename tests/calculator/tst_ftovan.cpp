/*
 * Runs the calculator's main window as a user would, with typed keys, clicks, menus and the
 * clipboard, and checks what its boxes, row list, warnings, painting and accessibility texts then
 * hold. Each test gets a fresh window from the fixture, wired to a fake message box and a fake
 * program starter that record what was asked of them. Expected warnings and questions must be
 * taken from the fake box by the test itself, since the cleanup fails on one left over. Many tests
 * are table-driven: a function ending in _data fills the rows and its namesake runs once for each.
 */
#include "calculator/ftovan.h"
#include "calculator/ftovanform.h"
#include "calculator/rowdelegate.h"
#include "colors/colors.h"
#include "colors/fcolor.h"
#include "core/exactresults.h"
#include "ui/announcer.h"
#include "ui/focusring.h"
#include "ui/fonts.h"
#include "ui/programstarter.h"
#include "ui/widgetcolors.h"

#include "fakes.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>
#include <new>
#include <stdexcept>

namespace {

// The break before " i m>n" is a lone carriage return, not a line feed. The comparison is exact,
// so the text has to keep that character.
const QString twoPartWarning = QStringLiteral("m i n han de ser enters positius\r i m>n");

// A batch file "Info.bat" at path that creates the file marker when it runs:
// a real batch file on Windows, a shell script elsewhere.
bool WriteBatchFile(const QString &path, const QString &marker)
{
    // False when the file cannot be opened or made executable, so that a caller does not go on to
    // wait for a marker that no script could write. The marker's path is quoted in both scripts,
    // since a temporary directory may have blanks in its name; in the shell script a single quote
    // inside the path would end the quoting early.
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
#ifdef Q_OS_WIN
    script.write(QStringLiteral("@echo off\r\ntype nul > \"%1\"\r\n")
                     .arg(QDir::toNativeSeparators(marker))
                     .toLocal8Bit());
#else
    script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
#endif
    // Closing writes the buffered text out before the file is made executable. The execute
    // permission is what lets a Unix system run the script by its name alone; without it the start
    // would fail although the file is found.
    script.close();
    return script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                 | QFileDevice::ExeOwner);
}

// An exact engine that fails at every request, by a broken precondition
// or by running out of memory.
class FailingEngine : public Tovan::ExactValues {
public:
    // Chooses the failure for the engine's whole life: true throws std::bad_alloc, false
    // std::domain_error. The two have no common base below std::exception, so a caller that guards
    // against only one of the families is caught out by the other row of the test.
    explicit FailingEngine(bool noMemory) : noMemory(noMemory) {}
    std::string count(Tovan::Section, const Tovan::Operands &) const override
    {
        return fail<std::string>();
    }
    std::vector<std::string> binomialRow(std::int16_t, std::size_t) const override
    {
        return fail<std::vector<std::string>>();
    }

private:
    // Ends in a throw on either branch, so no value of T is ever made. The template only gives the
    // two overrides, which return a string and a vector of strings, one shared body that satisfies
    // both return types.
    template <class T> T fail() const
    {
        if (noMemory)
            throw std::bad_alloc();
        throw std::domain_error("precondition");
    }
    bool noMemory;
};

} // namespace

// QObject comes first among the bases because moc requires it there. The fixture is inherited
// privately, which gives the tests direct use of its window, fakes and helpers such as control(),
// type() and press() without making them part of this class's interface.
class tst_FTovan : public QObject, private WindowFixture {
    Q_OBJECT

private:
    QStringList heard; // what the window told screen readers, in order

    QComboBox *parts() { return control<QComboBox>("npr"); }

    // Keys go to the combo box, the focus widget, as the window system
    // delivers them; it hands them on to its edit field.
    void typeInParts(const QString &text) { QTest::keyClicks(parts(), text); }
    void keyInParts(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(parts(), key, modifiers);
    }

    // Typing and Enter go through the same path as a user's, so the text is added as a line,
    // replaces a picked line or, when empty, does nothing, depending on the state the box is in.
    // The typed text joins whatever the edit field already holds.
    void enterPart(const QString &text)
    {
        typeInParts(text);
        keyInParts(Qt::Key_Return);
    }

    // Picks a line from the drop-down list as the user does: open, click.
    // False when the list did not open or close as it should.
    [[nodiscard]] bool pickPart(int index)
    {
        // The popup has to be exposed before its lines have a place on screen to click. The click
        // goes to the view's viewport, because the line's rectangle is given in viewport
        // coordinates. Lines are numbered from 0. The final wait makes sure the pick is complete
        // before the caller looks at the edit field.
        parts()->showPopup();
        QAbstractItemView *view = parts()->view();
        if (!QTest::qWaitForWindowExposed(view->window()))
            return false;
        const QRect line = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());
        return QTest::qWaitFor([view] { return !view->isVisible(); });
    }

    // Select all, then one Backspace: the field goes from its full text to empty in a single
    // change. Deleting character by character would pass through shorter texts first, which is a
    // different thing to test.
    void eraseEditField()
    {
        keyInParts(Qt::Key_A, Qt::ControlModifier);
        keyInParts(Qt::Key_Backspace);
    }

    // Lists row n of the binomial.
    void listRow(int n)
    {
        // Row n has the lines i = 0 to n, hence n + 1 of them: five for n = 4. This holds only for
        // rows that are listed whole; for 171 the list stops early with a warning and the check
        // here would fail. A failed comparison leaves this helper, not the test that called it,
        // though the test is still marked as failed.
        type("idN", QString::number(n));
        press("OkNwt");
        QCOMPARE(control<QListWidget>("LstC")->count(), n + 1);
    }

    const Calculator::RowLineDelegate &rowDelegate()
    {
        auto *list = control<QListWidget>("LstC");
        // A reference is returned, so there is no null to hand back when the list has another
        // delegate. The run is aborted instead, since the measurements that build on this one
        // would mean nothing.
        const auto *delegate = dynamic_cast<Calculator::RowLineDelegate *>(list->itemDelegate());
        if (!delegate)
            qFatal("the row's list has no row line delegate");
        return *delegate;
    }

    // How the list has its delegate draw line i.
    QStyleOptionViewItem rowOption(int i)
    {
        // Rebuilds the option the view would pass, so that the delegate can be asked for its
        // measurements outside a paint event. The base values come from the viewport; the
        // rectangle is then narrowed to the line and the font taken from the list. The line's
        // rectangle is in viewport coordinates and moves when the list scrolls, so an option
        // should be made fresh for each question.
        auto *list = control<QListWidget>("LstC");
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualItemRect(list->item(i));
        option.font = list->font();
        option.widget = list;
        return option;
    }

    QModelIndex rowIndex(int i) { return control<QListWidget>("LstC")->model()->index(i, 0); }

    // Line i of the row as the list's delegate draws it, and where.
    QString shownLine(int i, QRect *textRect = nullptr)
    {
        // Both answers come from the same delegate with equal options, so the text and the
        // rectangle belong together. The rectangle is optional: callers interested only in the
        // wording leave the pointer null.
        if (textRect)
            *textRect = rowDelegate().textRect(rowOption(i), rowIndex(i));
        return rowDelegate().shownText(rowOption(i), rowIndex(i));
    }

    // Opens widget's context menu from the keyboard: its entries' texts,
    // each with whether it is enabled; the entry named trigger is
    // triggered when it is enabled.
    QMap<QString, bool> menuEntries(QWidget *widget, const QString &trigger = {})
    {
        // The context menu runs its own event loop inside the sendEvent below, which returns only
        // once the menu has closed. The timer is therefore started first: it fires inside that
        // loop, reads the entries, triggers the chosen one and closes the menu. By the time
        // sendEvent returns the map is filled. It stays empty when no menu opened, and value()
        // then answers false for an entry unless the caller gives another default.
        QMap<QString, bool> entries;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // The entry is remembered and triggered only after the loop, so that the states
            // recorded are those the menu opened with. Triggering first could change an entry's
            // state, for example by emptying the list the menu belongs to, while the rest are
            // still being read.
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                entries[action->text()] = action->isEnabled();
                if (action->text() == trigger && action->isEnabled())
                    chosen = action;
            }
            if (chosen)
                chosen->trigger();
            menu->close();
        });
        // As Shift+F10 asks for it (a popup just closed may leave the
        // window inactive, and its shortcut unheard).
        widget->setFocus();
        const QPoint at = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
        QCoreApplication::sendEvent(widget, &event);
        return entries;
    }

    // The lines of the list alone, in order; what stands in the edit field is not among them.
    // Tests compare the two separately, as a text can be typed without having become a line.
    QStringList partLines()
    {
        QStringList lines;
        for (int i = 0; i < parts()->count(); ++i)
            lines << parts()->itemText(i);
        return lines;
    }

private slots:
    void init()
    {
        QVERIFY(setUpFixture());
        QVERIFY(buildWindow());
        // Cleared after the window is built and before the connection is made, so that each test
        // hears only what its own actions cause. Tests that prepare with several steps clear the
        // list once more before the step they check.
        heard.clear();
        auto *announcer = window->findChild<Ui::Announcer *>();
        QVERIFY(announcer);
        connect(announcer, &Ui::Announcer::announced, this,
                [this](const QString &text) { heard << text; });
    }

    void cleanup()
    {
        // The window is torn down first, so a box shown while it closes is caught as well. The
        // check after it fails on a warning or question that the test did not take, which is why
        // tests that expect one must call takeWarnings or takeQuestions even when they do not look
        // at its text.
        tearDownFixture();
        VERIFY_NO_UNEXPECTED_BOX(messageBox);
    }

    void starts_with_its_design()
    {
        QCOMPARE(window->objectName(), QStringLiteral("FTovan"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Ravelda"));
        QCOMPARE(window->centralWidget()->size(), QSize(506, 468));
        // The colour value has blue in its highest of three bytes and red in its lowest:
        // 0x00C0C000 is blue C0, green C0, red 00. As a QColor, which is written red first, that
        // is (0, 192, 192), the teal of the next line. Both are compared, the kept value and the
        // palette that paints it.
        QCOMPARE(Ui::BackColor(*window), 0x00C0C000);
        QCOMPARE(window->centralWidget()->palette().color(QPalette::Window), QColor(0, 192, 192));
        QCOMPARE(QApplication::focusWidget(), control("mv"));
        // Each coordinate of a centre is rounded to a whole pixel, so the two centres may differ
        // by one in each direction. The sum of both differences, at most 2, allows for just that.
        const QPoint offCentre =
            window->frameGeometry().center() - window->screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "the window is not centred on its screen");
        // -1 stands for no line of the parts list being edited; a picked line would put its number
        // from 0 here.
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
        QVERIFY(!window->windowIcon().isNull());
        for (QLineEdit *box : window->findChildren<QLineEdit *>())
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(parts()->count(), 0);
        QCOMPARE(control<QListWidget>("LstC")->count(), 0);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    }

    // The form has a fixed layout: neither growing the window beyond its design nor shrinking it
    // below moves or stretches a control. The row list stands for the rest. A resize may take
    // effect only after the window system has answered, so the width is waited for before the
    // position is compared; otherwise the old geometry could pass unnoticed.
    void resizing_moves_nothing()
    {
        const QRect before = control("LstC")->geometry();
        window->resize(900, 800);
        QTRY_COMPARE(window->width(), 900);
        QCOMPARE(control("LstC")->geometry(), before);
        window->resize(200, 150);
        QTRY_COMPARE(window->width(), 200);
        QCOMPARE(control("LstC")->geometry(), before);
    }

    void interactive_controls_sit_at_their_twips_data()
    {
        // The table is in twips, fifteen to a pixel. For mv, 960, 600, 495 and 285 divide to 64,
        // 40, 33 and 19 pixels without a remainder. Others do not: okV's top of 650 is 43.3,
        // placed at 43. The row list is given with the height it has while empty, since listing a
        // row makes it taller.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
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
        for (const auto &row : expected)
            QTest::newRow(row.name) << row.name << QRect(row.left, row.top, row.width, row.height);
    }

    void interactive_controls_sit_at_their_twips()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        // Pixels are turned back into twips for the comparison, where nothing is lost, instead of
        // rounding the twips once more. The nearest whole pixel is at most 7 whole twips away: 43
        // pixels are 645 twips against 650, a difference of 5. A control that is one pixel off
        // misses by 8 or more.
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

    // Siblings paint in the order of their parent's child list, later ones on top. Were a
    // formula's box above its label, the opaque box would hide the text; were a label above an
    // input box, it could cover the box and take its clicks. The pairs compared overlap or lie
    // close to each other in the design.
    void controls_lie_above_labels_and_labels_above_boxes()
    {
        const QObjectList order = control("mv")->parentWidget()->children(); // bottom to top
        const auto position = [&](const char *name) { return order.indexOf(control(name)); };
        QVERIFY(position("Shape1") < position("Label23"));
        QVERIFY(position("Shape2") < position("Label26"));
        QVERIFY(position("Shape4") < position("Line1"));
        QVERIFY(position("Label3") < position("mv"));
        QVERIFY(position("Label21") < position("OkNwt"));
        QVERIFY(position("base") < position("LstC"));
    }

    // Every control as its row of the layout table describes it: the font,
    // and the colours of the roles that really paint it (the text area of
    // text, combo and list boxes, the face of buttons, the text and, when
    // opaque, the background of labels). No colour of its own means the
    // system's.
    void every_control_paints_its_rows_colours_and_font()
    {
        using Ui::ControlKind;
        // The application's palette is the source for colours that a row leaves open, so the test
        // holds under any theme. Comparing with fixed colours would tie it to one desktop.
        const QPalette system = QApplication::palette();
        const auto expected = [&](const std::optional<Ui::ColorValue> &own,
                                  QPalette::ColorRole role) {
            return own ? Ui::ToQColor(*own) : system.color(QPalette::Active, role);
        };
        int checked = 0;
        for (const Ui::Control &row : Calculator::FTovanControls()) {
            // Formula boxes and lines are left out here; the lines' painted colour has a test of
            // its own further down.
            if (row.kind == ControlKind::FormulaBox || row.kind == ControlKind::Line)
                continue;
            QWidget *widget = control(row.name);
            // A combo box paints through its edit field.
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                widget = combo->lineEdit();
            const Ui::Style &style = *row.style;
            const QString where = QString::fromLatin1(row.name);

            // The expected font is made by the same function from the row's family, size and
            // flags, then compared property by property. Comparing whole QFont objects would also
            // compare attributes that the table says nothing about.
            const QFont designed =
                Ui::DesignFont(style.fontFamily, style.fontPoints, style.fontFlags);
            const QFont font = widget->font();
            QVERIFY2(font.family() == designed.family() && font.pixelSize() == designed.pixelSize()
                         && font.bold() == designed.bold() && font.italic() == designed.italic()
                         && font.underline() == designed.underline(),
                     qPrintable(where + ": " + font.toString()));

            const QPalette palette = widget->palette();
            // A colour must hold in both the active and the inactive group. Set in the active
            // group alone, it would change as soon as a dialog or another window took the
            // activation.
            const auto paints = [&](QPalette::ColorRole role, const QColor &color) {
                return palette.color(QPalette::Active, role) == color
                       && palette.color(QPalette::Inactive, role) == color;
            };
            // Each kind of widget paints its face with a different palette role, so a right colour
            // in the wrong role would not be seen on screen. A text box fills with Base, a button
            // with Button, and a label fills with Window only while autoFillBackground is on. That
            // flag is therefore compared as well: on for a label with a colour, off for one that
            // lets the form show through.
            switch (row.kind) {
            case ControlKind::TextBox:
            case ControlKind::ComboBox:
            case ControlKind::ListBox:
                QVERIFY2(paints(QPalette::Base, expected(style.backColor, QPalette::Base)),
                         qPrintable(where));
                QVERIFY2(paints(QPalette::Text, expected(style.foreColor, QPalette::Text)),
                         qPrintable(where));
                break;
            case ControlKind::Button:
                QVERIFY2(paints(QPalette::Button, expected(style.backColor, QPalette::Button)),
                         qPrintable(where));
                QVERIFY2(
                    paints(QPalette::ButtonText, expected(style.foreColor, QPalette::ButtonText)),
                    qPrintable(where));
                break;
            default: // labels: transparent unless they have a colour of their own
                QVERIFY2(
                    paints(QPalette::WindowText, expected(style.foreColor, QPalette::WindowText)),
                    qPrintable(where));
                QCOMPARE(widget->autoFillBackground(), style.backColor.has_value());
                if (style.backColor)
                    QVERIFY2(paints(QPalette::Window, Ui::ToQColor(*style.backColor)),
                             qPrintable(where));
            }
            ++checked;
        }
        // Guards against a loop that passes because it looked at too little: a control dropped
        // from the table, or changed to one of the two skipped kinds, alters the count.
        QCOMPARE(checked, 73);
        // The input boxes' light yellow, the parts box's included.
        QCOMPARE(parts()->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(control("mv")->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(control("Label1")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    }

    void input_boxes_take_any_length_data()
    {
        // One row for each kind of input: an operand's box, the row's n, and the parts box, which
        // is a combo box and keeps its limit in its edit field. The title tells which section's
        // warning has to appear.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("m of V") << "mv"
                                << "okV"
                                << "Vm,n";
        QTest::newRow("n of the binomial row") << "idN"
                                               << "OkNwt"
                                               << "Binomi de Newton";
        QTest::newRow("a part") << "npr"
                                << "okpr"
                                << "PRm,n1..nk";
    }

    // A pasted text of 40,000 digits stays whole, and its section warns.
    void input_boxes_take_any_length()
    {
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, title);
        // QLineEdit accepts 32767 characters unless told otherwise and silently cuts off the rest.
        // 40,000 digits lie above that limit, so a box left at the default shows up through its
        // shorter text. A cut number could otherwise be taken for the one the user pasted.
        const QString digits(40000, QLatin1Char('4'));
        QGuiApplication::clipboard()->setText(digits);
        QWidget *target = control(qPrintable(box));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        // The parts box takes one step more: the text becomes an operand only as a line of the
        // list, so Enter is pressed first. The total is set to 4 so that the first operand is a
        // good number and the part is what the warning is about.
        if (box == "npr") {
            QCOMPARE(parts()->currentText().size(), digits.size());
            keyInParts(Qt::Key_Return);
            QCOMPARE(partLines(), QStringList{digits});
            type("mpr", "4");
        } else {
            QCOMPARE(control<QLineEdit>(qPrintable(box))->text().size(), digits.size());
        }
        press(qPrintable(button));
        const QList<ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, title);
    }

    void captions_are_the_designs()
    {
        // The captions are compared exactly, with their runs of blanks: the blanks leave room for
        // small index and exponent labels laid over the same line, so trimming one would push a
        // symbol out of place.
        QCOMPARE(control<QLabel>("Label23")->text(), QStringLiteral(" m·(m-1) ··· (m-n+1)"));
        QCOMPARE(control<QLabel>("Label35")->text(), QStringLiteral(" =      Cn,i · a   · b"));
        QCOMPARE(control<QLabel>("base")->text(), QStringLiteral(" i       Cn,i"));
        QCOMPARE(control<QLabel>("Label36")->text(), QStringLiteral("Σ"));
        QCOMPARE(control<QLabel>("Label8")->text(),
                 QStringLiteral("Variacions amb repetició (VRm,n)"));
        QCOMPARE(control<QPushButton>("OkNwt")->text(), QStringLiteral("Ok>"));
        // Every label's caption fits its box.
        for (QLabel *label : window->centralWidget()->findChildren<QLabel *>()) {
            // Only the width is compared, as a single line that is too wide would be cut off at
            // its right. One pixel of slack allows for rounding of the font's measurements.
            const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, label->text());
            QVERIFY2(needed.width() <= label->width() + 1,
                     qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                    .arg(label->objectName())
                                    .arg(needed.width())
                                    .arg(label->width())));
        }
    }

    void tab_runs_in_the_design_order()
    {
        // The list starts and ends with mv: 26 stops, then Tab wraps around to the first. The
        // order is the design's and does not follow the screen; V, for instance, leads to VR and
        // from there backwards through its section. A control that is added or loses its tab stop
        // shifts all names after it, which the comparison of the whole list makes visible.
        const QStringList expected = {"mv",    "nv",   "okV",  "V",    "VR",    "okVR", "nvr",
                                      "mvr",   "Comb", "okC",  "nc",   "mc",    "Perm", "okP",
                                      "nP",    "mpr",  "okpr", "PR",   "npr",   "LstC", "idN",
                                      "OkNwt", "mcr",  "ncr",  "okCR", "CombR", "mv"};
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Focus is looked up anew after each key, and the next Tab goes to the widget found
            // there, as the window system would send it. A stop without focus is written down as
            // "(none)", so that the failure message shows where the chain broke.
            QWidget *focus = QApplication::focusWidget();
            // The combo box's edit field stands for the combo box.
            if (focus && focus->parentWidget() == parts())
                focus = parts();
            visited << (focus ? focus->objectName() : QStringLiteral("(none)"));
        }
        QCOMPARE(visited, expected);
    }

    // Result boxes take no Enter, and Esc presses nothing anywhere.
    void result_boxes_and_escape_press_nothing()
    {
        // A spy is a QObject and cannot be copied, so the list holds shared pointers to them. They
        // are set up for every button before the first key, because a key in one section must not
        // press another section's button either. No button may be the default one: a default
        // button would take an Enter that the focused box leaves unused.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            QVERIFY(!button->isDefault());
            spies << std::make_shared<QSignalSpy>(button, &QPushButton::clicked);
        }
        // Both Enter keys are tried, since Qt reports the main one as Key_Return and the one on
        // the keypad as Key_Enter with its own modifier. Code that handles only one of the two
        // would pass with the other.
        for (const char *box : {"V", "Comb"}) {
            type(box, "5");
            QTest::keyClick(control(box), Qt::Key_Return);
            QTest::keyClick(control(box), Qt::Key_Enter, Qt::KeypadModifier);
        }
        for (const char *box : {"mv", "nv", "V", "mc", "idN"}) {
            type(box, "5");
            QTest::keyClick(control(box), Qt::Key_Escape);
        }
        for (const auto &spy : spies)
            QCOMPARE(spy->count(), 0);
        // No warning either: a computation started by another way than a button's click would
        // leave the spies at 0 but show up here or in the result.
        QVERIFY(messageBox.unexpected().isEmpty());
    }

    // Eleven boxes, each with both Enter keys, make 22 rows. The parts box is absent on purpose:
    // Enter adds its text to the list there, and the section is computed from mpr or by the
    // button. The row's name is built from the box, so a failure names the box and the key.
    void enter_in_an_operand_box_presses_its_sections_button_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("keypad");
        const std::pair<const char *, const char *> boxes[] = {
            {"mv", "okV"},   {"nv", "okV"},   {"mvr", "okVR"}, {"nvr", "okVR"},
            {"nP", "okP"},   {"mpr", "okpr"}, {"mc", "okC"},   {"nc", "okC"},
            {"mcr", "okCR"}, {"ncr", "okCR"}, {"idN", "OkNwt"}};
        for (const auto &[box, button] : boxes) {
            QTest::addRow("%s, Enter", box) << box << button << false;
            QTest::addRow("%s, keypad Enter", box) << box << button << true;
        }
    }

    // As in a calculator; the focus stays in the box.
    void enter_in_an_operand_box_presses_its_sections_button()
    {
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(bool, keypad);
        // All buttons are watched, so the test sees both the right button pressed once and the
        // others left alone. The second walk over the buttons returns them in the same order as
        // the first, which is what lets each spy be taken from the front of the list for its
        // button.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QPushButton *pushButton : window->findChildren<QPushButton *>())
            spies << std::make_shared<QSignalSpy>(pushButton, &QPushButton::clicked);
        QWidget *edit = control(qPrintable(box));
        edit->setFocus();
        QTest::keyClick(edit, keypad ? Qt::Key_Enter : Qt::Key_Return,
                        keypad ? Qt::KeypadModifier : Qt::NoModifier);
        for (QPushButton *pushButton : window->findChildren<QPushButton *>())
            QCOMPARE(spies.takeFirst()->count(), pushButton->objectName() == button ? 1 : 0);
        // One warning shows that the press really led to one computation. A key handled both by
        // the box and by the window would start it twice and bring two.
        QCOMPARE(messageBox.takeWarnings().size(), 1); // every box is empty
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // 32767 is the largest value of a 16-bit signed integer, so the operand is at its limit and
    // the product far beyond it: 32767·32766 = 1073643522. A product formed in 16 bits could not
    // hold it. The second half does the same with the keypad's Enter in the row's box, where n = 4
    // gives five lines.
    void enter_computes_from_the_boxes()
    {
        type("mv", "32767");
        type("nv", "2");
        QTest::keyClick(control("nv"), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>("V")->text(), QStringLiteral(" 1073643522"));
        type("idN", "4");
        QTest::keyClick(control("idN"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(control<QListWidget>("LstC")->count(), 5);
    }

    // Both line endings are tried: a lone line feed and the pair of carriage return and line feed
    // that Windows programs put on the clipboard.
    void a_pasted_cell_reads_as_its_number_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::newRow("LF") << "10\n";
        QTest::newRow("CR LF") << "10\r\n";
    }

    // As a spreadsheet's cell is copied, with a line break after it.
    void a_pasted_cell_reads_as_its_number()
    {
        QFETCH(QString, clip);
        QGuiApplication::clipboard()->setText(clip);
        auto *n = control<QLineEdit>("nP");
        n->setFocus();
        QTest::keyClick(n, Qt::Key_V, Qt::ControlModifier);
        // The break stays in the box's text, so it is the reading of the operand that has to pass
        // over it. Were the box to drop it on paste, the test would no longer cover that reading;
        // this comparison makes sure that it does. Then 10! = 3628800.
        QCOMPARE(n->text(), clip);
        press("okP");
        QVERIFY(messageBox.unexpected().isEmpty());
        QCOMPARE(control<QLineEdit>("Perm")->text(), QStringLiteral(" 3628800"));
    }

    // Seven buttons with two keys each give 14 rows. Qt's buttons react to Space by themselves,
    // while Enter usually works through a default button, which this window does not have, so each
    // button needs it handled.
    void a_focused_button_takes_enter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("keypad");
        for (const char *button : {"okV", "okVR", "okP", "okpr", "okC", "okCR", "OkNwt"}) {
            QTest::addRow("%s, Enter", button) << button << false;
            QTest::addRow("%s, keypad Enter", button) << button << true;
        }
    }

    // With every box empty, each press ends in its section's warning.
    void a_focused_button_takes_enter()
    {
        QFETCH(QString, button);
        QFETCH(bool, keypad);
        auto *pushButton = control<QPushButton>(qPrintable(button));
        QSignalSpy clicked(pushButton, &QPushButton::clicked);
        // The focus is on the button itself, not on a box of its section. One click and one
        // warning prove that the key counted once, and the last check that Enter was not won by
        // making the button a default one, which would then answer Enter from elsewhere too.
        pushButton->setFocus();
        if (keypad)
            QTest::keyClick(pushButton, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(pushButton, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QVERIFY(!pushButton->isDefault());
    }

    // Keys go where the window system sends them: to the open menu, or
    // else to the focus widget.
    void f10_takes_the_keyboard_to_the_menu_bar()
    {
        QMenuBar *bar = window->menuBar();
        // Picks the receiver at each key, as the open popup changes between them: while a menu is
        // open it takes the keyboard, though the focus widget remains the menu bar. A key sent
        // straight to the bar would pass the menu by.
        const auto keyToMenus = [](Qt::Key key) {
            QWidget *popup = QApplication::activePopupWidget();
            QTest::keyClick(popup ? popup : QApplication::focusWidget(), key);
        };
        // First round: F10, then two Escs. The first Esc belongs to the open menu and only closes
        // it; the second reaches the menu bar, where the event hook sees a remembered control and
        // gives it the focus. The menu must be gone before the second key is sent, or that key
        // would go to the menu again.
        QTest::keyClick(control("mv"), Qt::Key_F10);
        QTRY_COMPARE(bar->activeAction(), bar->actions().at(0));
        QTRY_VERIFY(bar->actions().at(0)->menu()->isVisible());
        QCOMPARE(QApplication::focusWidget(), bar);
        keyToMenus(Qt::Key_Escape); // closes the menu
        QTRY_VERIFY(!QApplication::activePopupWidget());
        keyToMenus(Qt::Key_Escape); // leaves the menu bar
        QTRY_COMPARE(QApplication::focusWidget(), control("mv"));

        // Second round: leaving through a command. "Color" has no menu of its own, so Return runs
        // it at once and the bar's triggered signal gives the focus back.
        QTest::keyClick(control("mv"), Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        keyToMenus(Qt::Key_Right); // on to "Color"
        QTRY_COMPARE(bar->activeAction(), bar->actions().at(1));
        keyToMenus(Qt::Key_Return);
        QTRY_VERIFY(colors->dialog() && colors->dialog()->isVisible());
        // The window's own focusWidget is asked here, not the application's: the colour dialog is
        // open and has the keyboard. What counts is which control the main window will focus once
        // it is active again.
        QCOMPARE(window->focusWidget(), control("mv"));
    }

    // F10 opens "Info" on its first entry: Enter runs it.
    void f10_highlights_the_first_menu_entry()
    {
        // Opening a menu does not by itself mark an entry, and Enter in a menu without a marked
        // entry runs nothing. The test therefore checks the mark and then its effect: the starter
        // is asked for the batch file once, and after the command the focus is back in mv.
        QTest::keyClick(control("mv"), Qt::Key_F10);
        QMenu *info = window->menuBar()->actions().at(0)->menu();
        QTRY_VERIFY(info->isVisible());
        QCOMPARE(info->activeAction(), window->findChild<QAction *>("OpInfo"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        QCOMPARE(starter.started, QStringList{"Info.bat"});
        QTRY_COMPARE(QApplication::focusWidget(), control("mv"));
    }

    // The two rows differ in what happens between command and return: with a warning another
    // window takes the activation for a while, without one the main window stays active
    // throughout. They also start from different boxes, so that a fixed target for the focus could
    // not pass both.
    void menu_commands_give_the_focus_back_data()
    {
        QTest::addColumn<bool>("warns");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Info's warning closed") << true << "nc";
        QTest::newRow("Info without a warning") << false << "mpr";
    }

    // After a menu command, and after a warning that it shows, the control
    // that had the focus before F10 has it again, and takes the next digit.
    void menu_commands_give_the_focus_back()
    {
        QFETCH(bool, warns);
        QFETCH(QString, focused);
        // A start that fails is what brings the warning, so the starter is told to fail exactly
        // when the row expects one.
        starter.succeeds = !warns;
        // The warning takes the focus while it is open, as a modal box does.
        messageBox.whileShown = [] {
            QWidget box;
            box.setWindowModality(Qt::ApplicationModal);
            auto *ok = new QPushButton(QStringLiteral("D'acord"), &box);
            box.show();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            ok->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), ok);
        };
        auto *before = control<QLineEdit>(qPrintable(focused));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *info = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(info);
        // Marked by hand rather than relying on F10 to have done so, which another test covers.
        info->setActiveAction(window->findChild<QAction *>("OpInfo"));
        QTest::keyClick(info, Qt::Key_Return);
        QCOMPARE(starter.started, QStringList{"Info.bat"});
        QCOMPARE(messageBox.takeWarnings().size(), warns ? 1 : 0);
        // The window system gives the window back its activation once the
        // box has gone, after the command has ended.
        window->activateWindow();
        // Once the window is active, the widget it remembers as its own focus gets the keyboard.
        // If the menu bar were still remembered, the digit typed next would go nowhere useful; it
        // has to land in the box that had the focus, as its only text.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), before);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(before->text(), QStringLiteral("7"));
    }

    void shift_f10_opens_the_rows_context_menu()
    {
        // The key press does not return until the menu has closed, so the timer is set up
        // beforehand and does its reading inside the menu's own event loop. When Shift+F10 opens
        // nothing, the list of texts stays empty and the last check fails. A current line is set
        // first because the menu opens at that line.
        type("idN", "4");
        press("OkNwt");
        auto *list = control<QListWidget>("LstC");
        list->setFocus();
        list->setCurrentRow(2);
        QStringList offered;
        QTimer::singleShot(0, [&offered] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (const QAction *action : menu->actions())
                    offered << action->text();
                menu->close();
            }
        });
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(offered.contains("Copia la fila"));
    }

    // Three backgrounds of different lightness, so that one fixed ring colour would be put to the
    // test on each. The values have red in the lowest byte: 0x000000FF is pure red and 0x00800000,
    // with 80 in the blue byte, is navy.
    void the_focused_control_is_plainly_ringed_data()
    {
        QTest::addColumn<int>("background");
        QTest::newRow("teal, the design") << 0x00C0C000;
        QTest::newRow("red") << 0x000000FF;
        QTest::newRow("navy") << 0x00800000;
    }

    // The ring stands out at least 3:1 from the background around it, and
    // the control keeps its own look and place.
    void the_focused_control_is_plainly_ringed()
    {
        QFETCH(int, background);
        Ui::SetBackColor(*window, background);
        auto *ring = window->findChild<Ui::FocusRing *>();
        QVERIFY(ring);
        // One control of each sort that takes the focus, from several sections: input boxes,
        // buttons, result boxes, the parts box and the list. Geometry and palette are noted before
        // the focus arrives and compared after it, because a ring made by recolouring or shrinking
        // the control would change them.
        for (const char *name : {"mv", "okV", "V", "npr", "okC", "LstC", "CombR"}) {
            QWidget *focused = control(name);
            const QRect place = focused->geometry();
            const QPalette look = focused->palette();
            focused->setFocus();
            QTRY_VERIFY2(ring->isVisible(), name);
            QVERIFY2(ring->geometry().contains(place.adjusted(-2, -2, 2, 2)), name);
            QCOMPARE(focused->geometry(), place);
            QCOMPARE(focused->palette(), look);
            // As painted: the ring's top edge and the background just above it.
            const QImage painted = focused->parentWidget()->grab().toImage();
            const QPoint onRing(ring->geometry().center().x(), ring->geometry().top());
            const QColor ringColor = painted.pixelColor(onRing);
            // Two pixels above the ring's top edge is clear of the ring itself. The next check
            // confirms that this point shows the chosen background; on a label or another control
            // the contrast would be measured against the wrong colour.
            const QColor around = painted.pixelColor(onRing - QPoint(0, 2));
            QCOMPARE(around, Ui::ToQColor(background));
            QVERIFY2(
                Ui::ContrastRatio(ringColor, around) >= 3.0,
                qPrintable(
                    QStringLiteral("%1: %2 on %3").arg(name, ringColor.name(), around.name())));
        }
        window->menuBar()->setFocus(); // focus off the form: no ring
        QTRY_VERIFY(!ring->isVisible());
    }

    // Each section has a row that computes and, but for the parts and the binomial, one that
    // warns. 2^10 = 1024 fits, while 2^1024 is just beyond the largest double. C(24,23) = 24 must
    // come out whole. C(171,170) is only 171, yet expected to warn; 171! is the first factorial
    // beyond a double. CR(2,5) = C(6,5) = 6, and 40000 lies above a 16-bit integer's 32767.
    void sections_compute_from_the_window_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxesAndTexts"); // box, text, box, text...
        QTest::addColumn<QString>("resultBox");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("warningTitle"); // empty: no warning
        QTest::newRow("V 5,2") << "okV" << QStringList{"mv", "5", "nv", "2"} << "V"
                               << " 20"
                               << "";
        QTest::newRow("V 2,5 warns") << "okV" << QStringList{"mv", "2", "nv", "5"} << "V"
                                     << ""
                                     << "Vm,n";
        QTest::newRow("VR 2,10") << "okVR" << QStringList{"mvr", "2", "nvr", "10"} << "VR"
                                 << " 1024"
                                 << "";
        QTest::newRow("VR 2,1024 warns") << "okVR" << QStringList{"mvr", "2", "nvr", "1024"} << "VR"
                                         << ""
                                         << "VRm,n";
        QTest::newRow("P 5") << "okP" << QStringList{"nP", "5"} << "Perm"
                             << " 120"
                             << "";
        QTest::newRow("P abc warns") << "okP" << QStringList{"nP", "abc"} << "Perm"
                                     << ""
                                     << "Pn";
        QTest::newRow("C 24,23") << "okC" << QStringList{"mc", "24", "nc", "23"} << "Comb"
                                 << " 24"
                                 << "";
        QTest::newRow("C 171,170 warns") << "okC" << QStringList{"mc", "171", "nc", "170"} << "Comb"
                                         << ""
                                         << "Cm,n";
        QTest::newRow("CR 2,5") << "okCR" << QStringList{"mcr", "2", "ncr", "5"} << "CombR"
                                << " 6"
                                << "";
        QTest::newRow("CR 40000 warns")
            << "okCR" << QStringList{"mcr", "40000", "ncr", "5"} << "CombR"
            << ""
            << "CRm,n";
    }

    void sections_compute_from_the_window()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, boxesAndTexts);
        QFETCH(QString, resultBox);
        QFETCH(QString, result);
        QFETCH(QString, warningTitle);
        auto *resultEdit = control<QLineEdit>(qPrintable(resultBox));
        // A known text from before makes the two outcomes distinguishable: a success must replace
        // " 7", a warning must leave it. Starting with an empty box, a warning that clears the
        // result would look the same as one that keeps it.
        resultEdit->setText(QStringLiteral(" 7")); // as left by an earlier request
        typeAll(boxesAndTexts);
        press(qPrintable(button));
        if (warningTitle.isEmpty()) {
            QVERIFY(messageBox.unexpected().isEmpty());
            QCOMPARE(resultEdit->text(), result);
        } else {
            const QList<ShownBox> warnings = messageBox.takeWarnings();
            QCOMPARE(warnings.size(), 1);
            QCOMPARE(warnings[0].title, warningTitle);
            QCOMPARE(resultEdit->text(), QStringLiteral(" 7"));
        }
        // The operands must read as they were typed, in success and warning alike. The list holds
        // pairs, so the step is two: the name at i, its text at i + 1.
        for (int i = 0; i < boxesAndTexts.size(); i += 2)
            QCOMPARE(control<QLineEdit>(qPrintable(boxesAndTexts[i]))->text(),
                     boxesAndTexts[i + 1]);
    }

    // C(5,2) = 10 is computed for real first, unlike the test above, which puts a text into the
    // box. Then n is emptied: an empty box is no number, so the request warns with the two-operand
    // text and the 10 stays.
    void a_warning_keeps_the_previous_result_of_its_section()
    {
        type("mc", "5");
        type("nc", "2");
        press("okC");
        QCOMPARE(control<QLineEdit>("Comb")->text(), QStringLiteral(" 10"));
        type("nc", "");
        press("okC");
        const QList<ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].text, twoPartWarning);
        QCOMPARE(control<QLineEdit>("Comb")->text(), QStringLiteral(" 10"));
    }

    void enter_appends_parts_in_typed_order()
    {
        // Four entries give three lines: the order is that of typing, equal values are kept apart,
        // as 3, 2, 3 is a different multiset from 3, 2, and the empty one is passed over without a
        // warning. Afterwards the field is empty and EditIndex is -1, ready for the next part to
        // be appended.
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
        // Picking a line puts its text into the field and its number into EditIndex; the line with
        // "5" is the second, hence 1. From then on Enter replaces that line instead of appending.
        QVERIFY(pickPart(1));
        QCOMPARE(window->state().EditIndex, std::int16_t{1});
        QCOMPARE(parts()->currentText(), QStringLiteral("5"));
        // The whole text is selected and then typed over. The field never becomes empty on the
        // way, and emptying it is what would bring up the question about deleting the line.
        keyInParts(Qt::Key_A, Qt::ControlModifier);
        typeInParts("3"); // types over the text, never empties it
        keyInParts(Qt::Key_Return);
        QCOMPARE(partLines(), (QStringList{"2", "3"}));
        QCOMPARE(parts()->currentText(), QString());
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
        QVERIFY(messageBox.unexpected().isEmpty());
        // Proves that the replacement ended the editing: had EditIndex stayed at 1, this part
        // would overwrite the 3 instead of following the 4.
        enterPart("4"); // the next Enter appends again
        QCOMPARE(partLines(), (QStringList{"2", "3", "4"}));
    }

    // The middle, first and last line are each removed once, since an index that is off by one
    // shows most easily at the ends. The "no" row checks that the line is not lost although its
    // text has already gone from the field.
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
        // The answer is laid ready before the field is erased, because the question is asked
        // during the Backspace and the fake box has to reply at once.
        messageBox.answers = {yes};
        QVERIFY(pickPart(picked));
        eraseEditField();
        const QList<ShownBox> questions = messageBox.takeQuestions();
        QCOMPARE(questions.size(), 1);
        // The question names the line's stored text; the field is already empty when it is asked,
        // so the text has to come from the list. After either answer the field is empty and no
        // line is being edited.
        QCOMPARE(questions[0].text, QStringLiteral("Eliminar %1?").arg(lines[picked]));
        QCOMPARE(questions[0].title, QStringLiteral("Confirmar eliminar"));
        QCOMPARE(partLines(), linesAfter);
        QCOMPARE(parts()->currentText(), QString());
        QCOMPARE(window->state().EditIndex, std::int16_t{-1});
        enterPart("9"); // either way the next Enter appends
        // The new part goes to the end, whichever line had been picked. Appending to linesAfter
        // changes only this run's own copy of the row's value.
        QCOMPARE(partLines(), linesAfter << "9");
    }

    // The counterpart of the test above: with EditIndex at -1 an emptied field is merely a
    // correction of something not yet entered. The line "3" must survive and no question appear.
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
        // Two habits of an editable combo box would do harm here. Completion would turn a typed
        // "1" into "12" before Enter, and matching the text on leaving the field would pick the
        // existing "12", so that Enter replaces that line instead of adding another. The Tab away
        // and back gives the second habit its chance; three lines and EditIndex -1 show that
        // neither happened.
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
        // 10! / (3!·3!·4!) = 3628800 / 864 = 4200, with 3 + 3 + 4 = 10 as the section demands.
        type("mpr", "10");
        for (const char *part : {"3", "3", "4"})
            enterPart(part);
        press("okpr");
        QVERIFY(messageBox.unexpected().isEmpty());
        QCOMPARE(control<QLineEdit>("PR")->text(), QStringLiteral(" 4200"));

        // "x" is accepted as a line, for the list takes any text that is not empty; only the
        // request judges it. The warning then leaves the earlier result and all four lines as they
        // are, so that the user can correct the one that is wrong.
        enterPart("x"); // a fourth line: the sum no longer matches
        press("okpr");
        const QList<ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].text,
                 QStringLiteral("m,n1..nk han de ser enters positius\r i  n1+..+nk = m"));
        QCOMPARE(warnings[0].title, QStringLiteral("PRm,n1..nk"));
        QCOMPARE(control<QLineEdit>("PR")->text(), QStringLiteral(" 4200"));
        QCOMPARE(partLines(), (QStringList{"3", "3", "4", "x"}));
    }

    // A line is 225 twips high, fifteen pixels. The height grows with the row, n + 1 lines at a
    // time: n = 3 gives 4·225 = 900. It stops at six lines or 1350 twips, so n = 5 just fits whole
    // while n = 6 and n = 10 have the same height and a scroll bar.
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
        QCOMPARE(list->count(), n + 1);
        // Exact here, without the tolerance used for the fixed controls: each of the heights in
        // the table is a multiple of fifteen. The width is 97 pixels whatever the row.
        QCOMPARE(list->height() * 15, heightTwips);
        QCOMPARE(list->width(), 97);
        // A line starts with a blank, then i, seven blanks and the count. Both ends of any row are
        // 1, which makes them predictable for each n in the table.
        QCOMPARE(list->item(0)->text(), QStringLiteral(" 0       1"));
        QCOMPARE(list->item(n)->text(), QStringLiteral(" %1       1").arg(n));
        // The first min(n+1, 6) lines are wholly visible and tall enough for
        // their text; no further line shows in part.
        const QRect viewport = list->viewport()->rect();
        for (int i = 0; i <= n; ++i) {
            const QRect line = list->visualItemRect(list->item(i));
            // A line is either wholly inside the viewport or wholly outside. A list one pixel too
            // tall would let the top of the next line peep in, one pixel too short would cut the
            // last, and both fail here. The line must also be as high as the font, or letters
            // would be clipped inside a line that counts as visible.
            const bool shown = i < visibleLines;
            QVERIFY2(shown ? viewport.contains(line.adjusted(0, 0, -1, 0))
                           : !viewport.intersects(line),
                     qPrintable(QStringLiteral("line %1 at %2..%3 of %4")
                                    .arg(i)
                                    .arg(line.top())
                                    .arg(line.bottom())
                                    .arg(viewport.height())));
            QVERIFY(line.height() >= list->fontMetrics().height());
        }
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
        QTest::newRow("n=60, 12 digits rounded") << 60 << 11 << " 11 3.427E+11";
        QTest::newRow("n=60, 15 digits rounded") << 60 << 43 << " 43 3.8722E+14";
        QTest::newRow("n=60, exponent") << 60 << 27 << " 27 8.8005E+16";
        QTest::newRow("n=83, plain with a fraction") << 83 << 71 << " 71 9.6851E+13";
        QTest::newRow("n=170, 8 digits whole") << 170 << 4 << " 4 33585370";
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
        messageBox.takeWarnings(); // n = 1000 stops at i = 103
        // The lines were measured beside a scroll bar that leaves 83 pixels,
        // in Liberation Sans as Linux draws it: ten digits 61 pixels wide and
        // six blanks 18.
        auto *list = control<QListWidget>("LstC");
        // The scroll bar takes part of the list's width, so the measurement must wait until it is
        // there; before that the lines would have more room and show more digits.
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        const QFontMetrics metrics(list->font());
        const QString measured = QStringLiteral("%1 in %2 pixels, digits %3 and blanks %4 wide")
                                     .arg(QFontInfo(list->font()).family())
                                     .arg(list->viewport()->width())
                                     .arg(metrics.horizontalAdvance("0123456789"))
                                     .arg(metrics.horizontalAdvance("      "));
        // The expected texts depend on the width of each glyph. With another font or scroll bar
        // the delegate may rightly round to another number of digits, so the row is skipped and
        // the message says what was found. The test after this one checks the rules that hold for
        // any font.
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
        // Rows up to n = 170 are listed whole and in silence; beyond that, one warning comes along
        // with the lines listed so far.
        QCOMPARE(messageBox.takeWarnings().size(), n > 170 ? 1 : 0);
        auto *list = control<QListWidget>("LstC");
        QCOMPARE(list->count(), lines);
        QCOMPARE(list->width(), 97);
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        const int countLeft = rowDelegate().countLeft(rowOption(0), rowIndex(0));
        const QFontMetrics metrics(rowDelegate().rowFont(rowOption(0), rowIndex(0)));
        QVERIFY(rowDelegate().rowFont(rowOption(0), rowIndex(0)).pixelSize()
                >= list->font().pixelSize() - 2);
        bool allWhole = true;
        for (int i = 0; i < list->count(); ++i) {
            QRect room;
            const QString shown = shownLine(i, &room);
            const QString full = list->item(i)->text();
            // The index with a blank on both sides is the fixed beginning of the full and the
            // shown text. For i = 9, " 9 " has three characters; what follows is the count, with
            // the padding blanks trimmed from the full text. The shown text is not trimmed, so a
            // stray blank there would fail the comparison or the width.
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
            // The index must end left of where the counts begin. The blank after it is dropped for
            // this measurement, since the gap is already part of the distance.
            QVERIFY2(metrics.horizontalAdvance(index.trimmed().prepend(' ')) < countLeft,
                     qPrintable(where));
            // The count is measured alone and added to its starting place, because the delegate
            // places it there whatever the width of the index.
            QVERIFY2(countLeft + metrics.horizontalAdvance(shownCount) <= room.width(),
                     qPrintable(where));
            if (shownCount == count)
                continue;
            allWhole = false;
            bool read = false;
            // A shown text that differs from the full one must still read as a number; digits
            // replaced by an ellipsis, or an exponent cut off after its sign, fail here.
            const double value = shownCount.toDouble(&read);
            QVERIFY2(read, qPrintable(where));
            // Rounded to its digits (trailing zeros dropped), at least 4.
            const double exact = count.toDouble();
            // The number of digits kept is not known, so each from 4 to 15 is tried. For
            // 14783142660 shown as 1.4783E+10, four digits give 1.478E+10, no match, and five give
            // 1.4783E+10. Comparing values and not texts lets dropped trailing zeros pass. A
            // number cut off instead of rounded matches none, unless both come out the same.
            bool matches = false;
            for (int digits = 4; digits <= 15 && !matches; ++digits)
                matches = QString::number(exact, 'e', digits - 1).toDouble() == value;
            QVERIFY2(matches, qPrintable(where));
            // Fails in just one case: the full count has an exponent, and the shown one has a
            // decimal point but no exponent. Such a text would look like a small number, 9.145 for
            // 9.145E+49. A plain count that gains an exponent by rounding is allowed, and so is a
            // rounded one written out without a fraction.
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
        // Three colours that occur nowhere else in the list, so that a pixel of one of them can
        // only come from its role. Setting them on the list leaves the delegate to pick the right
        // role for itself.
        QPalette palette = list->palette();
        palette.setColor(QPalette::Text, QColor(0, 0, 255));
        palette.setColor(QPalette::Highlight, QColor(0, 128, 0));
        palette.setColor(QPalette::HighlightedText, QColor(255, 0, 0));
        list->setPalette(palette);
        list->setFocus();
        list->setCurrentRow(2);
        list->item(2)->setSelected(true);
        QTRY_VERIFY(QApplication::activeWindow() == window.get());
        const QImage image = list->viewport()->grab().toImage();
        // A grabbed image has more pixels than the widget on a scaled display. The line's
        // rectangle is in widget coordinates, so its edges are multiplied by the ratio before
        // pixels are looked up.
        const qreal ratio = image.devicePixelRatio();
        const auto count = [&](int line, const QColor &color) {
            const QRect place = rowDelegate().textRect(rowOption(line), rowIndex(line));
            int found = 0;
            for (int y = int(place.top() * ratio); y < int((place.bottom() + 1) * ratio); ++y)
                for (int x = int(place.left() * ratio); x < int((place.right() + 1) * ratio); ++x)
                    found += image.pixelColor(x, y) == color;
            return found;
        };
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
        list->setCurrentRow(84);
        // The line is reached with the arrow key, not by setting the row, for the tooltip is meant
        // for users without a mouse. It starts at 84 so that one Down ends on 85, the largest
        // count of the row.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 85);
        const QString whole =
            QStringLiteral(" 85       9.14484184513156E+49\nValor exacte: "
                           "91448418451315549893681152591738975450186892788720 (el valor mostrat "
                           "és arrodonit)");
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), list->currentItem()->toolTip());
        // Broken into lines within the screen (exact_tooltips_stay_within_the_screen).
        QCOMPARE(QToolTip::text().simplified().remove(' '),
                 QString(whole).simplified().remove(' '));
        QCOMPARE(list->currentItem()->data(Qt::AccessibleDescriptionRole).toString(), whole);
        QToolTip::hideText();
    }

    void binomial_row_failures_from_the_window()
    {
        auto *list = control<QListWidget>("LstC");
        type("idN", "4");
        press("OkNwt");
        QCOMPARE(list->count(), 5);

        // Three failures in turn. Text that is no number changes nothing: the five lines of n = 4
        // stay, at 5·15 = 75 pixels.
        type("idN", "abc");
        press("OkNwt");
        const QList<ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Binomi de Newton"));
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->height(), 75);

        type("idN", "171");
        press("OkNwt");
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QCOMPARE(list->count(), 168);
        QCOMPARE(list->height(), 90);

        // For 32767 the very first line fails. The short row of n = 1 is listed before it to give
        // the list a known height of 2·15 = 30, which is still there afterwards with the list
        // empty.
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
        // One line of the table for each line of the list: i, a tab, the count, a line feed,
        // without the padding blanks. Spreadsheets split such text into two columns.
        const QString wholeRow = QStringLiteral("0\t1\n1\t4\n2\t6\n3\t4\n4\t1\n");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier); // nothing selected: every line
        QCOMPARE(QGuiApplication::clipboard()->text(), wholeRow);

        list->clearSelection();
        // Selected from the bottom up, yet copied in the row's order. A copy that follows the
        // order of selection would give 3 before 1.
        list->item(3)->setSelected(true);
        list->item(1)->setSelected(true);
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t4\n3\t4\n"));
        QAction *copySelected = list->findChild<QAction *>("copySelectedLines");
        QVERIFY(list->actions().contains(copySelected));
        QCOMPARE(copySelected->text(), QStringLiteral("Copia les línies seleccionades"));
        // The clipboard already holds the expected text from the key press, so it is emptied
        // first; otherwise a menu entry that does nothing would pass.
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
        // With this policy the list's context menu is made of its own actions, so being among
        // actions() is what puts a command into the menu.
        QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
        copyRow->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), wholeRow);

        // With no line selected there is nothing for the selection's command.
        QVERIFY(copySelected->isEnabled());
        list->clearSelection();
        QVERIFY(!copySelected->isEnabled());
        QVERIFY(messageBox.unexpected().isEmpty());
    }

    void a_result_box_copies_its_text()
    {
        type("mv", "5");
        type("nv", "2");
        press("okV");
        auto *result = control<QLineEdit>("V");
        result->setFocus();
        // The result is copied as the box shows it, the leading blank included; the exact value
        // has a menu entry of its own that copies digits alone.
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 20"));
    }

    // The notes differ in their ending: a count that the box shows in full is given alone, a
    // longer one adds that the shown value is rounded. C(60,30) has 18 digits and 2^60 has 19,
    // more than the box shows. C(24,23) = 24 must not be called rounded. CR(3,2) = C(4,2) = 6.
    void result_boxes_carry_the_exact_count_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxesAndTexts");
        QTest::addColumn<QString>("resultBox");
        QTest::addColumn<QString>("note");
        QTest::newRow("C 60,30 is rounded")
            << "okC" << QStringList{"mc", "60", "nc", "30"} << "Comb"
            << "Valor exacte: 118264581564861424 (el valor mostrat és arrodonit)";
        QTest::newRow("C 5,2 is exact") << "okC" << QStringList{"mc", "5", "nc", "2"} << "Comb"
                                        << "Valor exacte: 10";
        QTest::newRow("C 24,23 shows 24") << "okC" << QStringList{"mc", "24", "nc", "23"} << "Comb"
                                          << "Valor exacte: 24";
        QTest::newRow("VR 2,60") << "okVR" << QStringList{"mvr", "2", "nvr", "60"} << "VR"
                                 << "Valor exacte: 1152921504606846976 (el valor mostrat és "
                                    "arrodonit)";
        QTest::newRow("CR 3,2") << "okCR" << QStringList{"mcr", "3", "ncr", "2"} << "CombR"
                                << "Valor exacte: 6";
        // m = n: the edge of the exact counts' own checks.
        QTest::newRow("V 3,3") << "okV" << QStringList{"mv", "3", "nv", "3"} << "V"
                               << "Valor exacte: 6";
        QTest::newRow("C 5,5") << "okC" << QStringList{"mc", "5", "nc", "5"} << "Comb"
                               << "Valor exacte: 1";
    }

    // After a success the exact count is the box's tooltip and description,
    // and its context menu copies it; a warning keeps both.
    void result_boxes_carry_the_exact_count()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, boxesAndTexts);
        QFETCH(QString, resultBox);
        QFETCH(QString, note);
        typeAll(boxesAndTexts);
        press(qPrintable(button));
        auto *box = control<QLineEdit>(qPrintable(resultBox));
        QCOMPARE(box->toolTip(), note);
        QCOMPARE(box->accessibleDescription(), note);

        QGuiApplication::clipboard()->clear();
        // value() is true only when the entry exists and is enabled, so this one line checks the
        // offer and also triggers it.
        QVERIFY(menuEntries(box, "Copia el valor exacte").value("Copia el valor exacte"));
        // The note is split at blanks: "Valor" is field 0, "exacte:" field 1 and the digits field
        // 2. The clipboard must hold these digits alone, with neither the label nor the remark on
        // rounding.
        const QString digits = note.section(' ', 2, 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), digits);

        // A warning keeps the box's text and its note; the note still tells
        // of the text.
        type(qPrintable(boxesAndTexts[0]), "abc");
        press(qPrintable(button));
        QCOMPARE(messageBox.takeWarnings().size(), 1);
        QCOMPARE(box->toolTip(), note);
    }

    // "Copia el valor exacte" and "Mostra el càlcul…" are offered only while
    // the box shows the count of the operands its section holds now.
    void a_box_copies_its_exact_value_only_while_it_holds_its_operands_data()
    {
        // Each row starts from C(5,2) = 10 and tells what happens next. It is the comparison with
        // the present operands that decides, not whether something was typed in between: a change
        // taken back restores the offer, and so does a warning once the operand is 2 again. Typing
        // over the result ends it, since the text is no longer the computed one.
        QTest::addColumn<QStringList>("then"); // pairs of a box and its text; "=" presses
        QTest::addColumn<bool>("offered");
        QTest::newRow("as shown") << QStringList{} << true;
        QTest::newRow("a warning left the earlier count")
            << QStringList{"nc", "0", "=", ""} << false;
        QTest::newRow("the operands changed") << QStringList{"mc", "6"} << false;
        QTest::newRow("changed and changed back") << QStringList{"mc", "6", "mc", "5"} << true;
        QTest::newRow("a warning, then the operands back")
            << QStringList{"nc", "0", "=", "", "nc", "2"} << true;
        QTest::newRow("the box typed over") << QStringList{"Comb", "11"} << false;
    }

    void a_box_copies_its_exact_value_only_while_it_holds_its_operands()
    {
        QFETCH(QStringList, then);
        QFETCH(bool, offered);
        typeAll({"mc", "5", "nc", "2"});
        press("okC");
        // The steps are read in pairs, and "=" takes an empty text only to keep the pairs even.
        // Each press in the table is made with n = 0 and therefore has one warning to take.
        for (int i = 0; i + 1 < then.size(); i += 2) {
            if (then[i] == "=") {
                press("okC");
                QCOMPARE(messageBox.takeWarnings().size(), 1);
            } else {
                type(qPrintable(then[i]), then[i + 1]);
            }
        }
        auto *box = control<QLineEdit>("Comb");
        // An empty clipboard is the expected outcome where the entry is greyed out, as menuEntries
        // triggers it only when enabled. Both entries are compared with the same flag, for they
        // depend on the same condition.
        QGuiApplication::clipboard()->clear();
        const QMap<QString, bool> entries = menuEntries(box, "Copia el valor exacte");
        QVERIFY(entries.contains("Copia el valor exacte"));
        QCOMPARE(entries.value("Copia el valor exacte"), offered);
        QCOMPARE(entries.value(QStringLiteral("Mostra el càlcul…")), offered);
        QCOMPARE(QGuiApplication::clipboard()->text(), offered ? QStringLiteral("10") : QString());
    }

    // A row that stopped at a warning still has an exact count on each of
    // its lines, for the copy and for the tooltips.
    void a_row_that_stopped_keeps_every_exact_count_data()
    {
        // For n = 171 the last of 168 lines is i = 167, and C(171,167) = C(171,4) = 34389810,
        // short enough to compare by its digits. The row of n = 1000 stops at i = 103 with a count
        // too long to write out here, so its last value is left empty and that comparison is
        // skipped.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("last"); // the exact count of the last line listed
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
        const QStringList copied =
            QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(copied.size(), lines);
        // Each copied line must have the index, a tab and digits only: no blank, no exponent, no
        // empty field. The same digits have to stand in the line's tooltip, from which breaks and
        // blanks are removed first, since a long number may be broken anywhere.
        for (int i = 0; i < lines; ++i) {
            const QStringList fields = copied[i].split('\t');
            QCOMPARE(fields.size(), 2);
            QCOMPARE(fields[0], QString::number(i));
            QVERIFY2(!fields[1].isEmpty() && fields[1].count(QRegularExpression("[^0-9]")) == 0,
                     qPrintable(copied[i]));
            QVERIFY2(list->item(i)->toolTip().remove('\n').remove(' ').contains("Valorexacte:"
                                                                                + fields[1]),
                     qPrintable(list->item(i)->toolTip()));
        }
        if (!last.isEmpty())
            QVERIFY(copied.last().startsWith(QString::number(lines - 1) + '\t' + last));
    }

    // P(170) has 307 digits: its tooltip breaks them into lines within the
    // screen, and the description keeps them on one line.
    void exact_tooltips_stay_within_the_screen()
    {
        // 170! is the largest factorial a double can hold, hence the longest exact number that
        // goes with a shown result of this section.
        type("nP", "170");
        press("okP");
        auto *box = control<QLineEdit>("Perm");
        const QString description = box->accessibleDescription();
        QVERIFY(description.startsWith("Valor exacte: 7257415615307998967396728211129263114716"));
        QVERIFY(!description.contains('\n'));
        // The tooltip must contain at least one break, and without breaks and blanks it must equal
        // the description: breaking the number may neither lose nor repeat a digit.
        const QString tip = box->toolTip();
        QVERIFY(tip.count('\n') > 0);
        QCOMPARE(QString(tip).remove('\n').remove(' '), QString(description).remove(' '));

        box->setFocus();
        // The event that a resting mouse would cause is sent directly, so the test need not move
        // the pointer or wait for the delay.
        QHelpEvent hover(QEvent::ToolTip, box->rect().center(),
                         box->mapToGlobal(box->rect().center()));
        QCoreApplication::sendEvent(box, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        QWidget *shown = nullptr;
        // The tooltip's widget is a private class of Qt, so it is recognised by its class name
        // among the top-level widgets. Its frame must lie wholly within the part of the screen
        // that windows may use.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                shown = widget;
        QVERIFY(shown);
        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(screen.contains(shown->frameGeometry()),
                 qPrintable(QStringLiteral("tooltip %1 wide at %2 on a screen %3 wide")
                                .arg(shown->width())
                                .arg(shown->x())
                                .arg(screen.width())));
        QToolTip::hideText();

        // A line of the row, likewise.
        listRow(170);
        QListWidgetItem *line = control<QListWidget>("LstC")->item(85);
        const QString lineTip = line->toolTip();
        const QFontMetrics metrics(QToolTip::font());
        // For the row's line the width is taken from the text in the tooltip's font, without
        // showing it. Each line of it may fill at most six tenths of the screen.
        for (const QString &tipLine : lineTip.split('\n'))
            QVERIFY2(metrics.horizontalAdvance(tipLine) <= screen.width() * 0.6,
                     qPrintable(tipLine));
        QCOMPARE(QString(lineTip).remove('\n').remove(' '),
                 line->data(Qt::AccessibleDescriptionRole).toString().remove('\n').remove(' '));
    }

    // Whatever the exact engine does, the window goes on: the result is
    // shown and announced, and the box simply has no exact value.
    void a_failing_exact_engine_leaves_the_window_working_data()
    {
        // The two rows are the two exceptions of FailingEngine, which come from different branches
        // of the standard hierarchy.
        QTest::addColumn<bool>("runsOutOfMemory");
        QTest::newRow("precondition") << false;
        QTest::newRow("allocation") << true;
    }

    void a_failing_exact_engine_leaves_the_window_working()
    {
        QFETCH(bool, runsOutOfMemory);
        const FailingEngine engine(runsOutOfMemory);
        // Replaces the window's exact engine after it was built, so the requests below meet the
        // failing one. The shown results do not come from it, which is why they are expected
        // unchanged: C(5,2) = 10, 4! / (2!·2!) = 6 and a row of five lines for n = 4.
        window->useExactValues(engine);

        typeAll({"mc", "5", "nc", "2"});
        press("okC");
        QCOMPARE(control<QLineEdit>("Comb")->text(), QStringLiteral(" 10"));
        // An empty tooltip is the right sign for a missing exact value; half a note or one left
        // over would be wrong. The button's description still tells the result, as it does after
        // any success.
        QCOMPARE(control<QLineEdit>("Comb")->toolTip(), QString());
        QCOMPARE(control<QPushButton>("okC")->accessibleDescription(),
                 QStringLiteral("Resultat: 10"));

        type("mpr", "4");
        enterPart("2");
        enterPart("2");
        press("okpr");
        QCOMPARE(control<QLineEdit>("PR")->text(), QStringLiteral(" 6"));

        type("idN", "4");
        press("OkNwt");
        auto *row = control<QListWidget>("LstC");
        QCOMPARE(row->count(), 5);
        // A line keeps its exact count as user data, and an invalid value there means that it has
        // none. The line itself is listed as usual.
        QVERIFY(!row->item(2)->data(Qt::UserRole).isValid());

        // The exact copy is offered greyed out.
        bool offered = false;
        // Starts as true, so that a menu that never opens cannot pass as one whose entry is
        // disabled; offered, starting as false, tells the two apart in the failure.
        bool enabled = true;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                if (action->text() == "Copia el valor exacte") {
                    offered = true;
                    enabled = action->isEnabled();
                }
            menu->close();
        });
        auto *box = control<QLineEdit>("Comb");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(offered);
        QVERIFY(!enabled);
        QVERIFY(messageBox.takeWarnings().isEmpty());
    }

    void the_row_copies_with_exact_values()
    {
        type("idN", "60");
        press("OkNwt");
        auto *list = control<QListWidget>("LstC");
        // Two lines are selected to show that this command, unlike the one for selected lines,
        // does not look at the selection.
        list->clearSelection();
        list->item(30)->setSelected(true);
        list->item(2)->setSelected(true);
        QAction *copyExact = list->findChild<QAction *>("copyExactRow");
        QVERIFY(list->actions().contains(copyExact));
        QCOMPARE(copyExact->text(), QStringLiteral("Copia la fila amb valors exactes"));
        copyExact->trigger(); // the whole row, whatever is selected
        const QString table = QGuiApplication::clipboard()->text();
        QCOMPARE(table.count('\n'), 61);
        QVERIFY(table.startsWith("0\t1\n1\t60\n2\t1770\n"));
        QVERIFY(table.contains("\n30\t118264581564861424\n"));
        QVERIFY(table.endsWith("\n60\t1\n"));
    }

    void menus_are_the_designs()
    {
        // "Info" occurs twice, as the menu and as its first entry, so the two are told apart by
        // place and object name. "Color" is an action directly on the bar and has no menu.
        const QList<QAction *> bar = window->menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QStringLiteral("Info"));
        QVERIFY(bar[0]->menu());
        const QList<QAction *> items = bar[0]->menu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->objectName(), QStringLiteral("OpInfo"));
        QCOMPARE(items[0]->text(), QStringLiteral("Info"));
        QCOMPARE(items[1]->objectName(), QStringLiteral("quant"));
        QCOMPARE(items[1]->text(), QStringLiteral("Quant a..."));
        QCOMPARE(bar[1]->objectName(), QStringLiteral("OpColor"));
        QCOMPARE(bar[1]->text(), QStringLiteral("Color"));
        QVERIFY(!bar[1]->menu());
        // The captions have no underlined letter and no shortcut, so the keyboard reaches them
        // through F10 alone. An ampersand in a text would make the next letter a mnemonic, with
        // Alt, on most platforms.
        for (QAction *action : {bar[0], bar[1], items[0], items[1]}) {
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(!action->text().contains('&'));
            QVERIFY(!action->isCheckable());
            QVERIFY(action->isEnabled() && action->isVisible());
        }
    }

    void info_starts_the_batch_file_by_its_bare_name()
    {
        // The starter gets the bare file name, without a directory or arguments; finding the file
        // is left to the search path. When the start fails there is one warning that names the
        // file, and the window stays open.
        window->findChild<QAction *>("OpInfo")->trigger();
        QCOMPARE(starter.started, QStringList{"Info.bat"});
        QVERIFY(messageBox.unexpected().isEmpty());

        starter.succeeds = false;
        window->findChild<QAction *>("OpInfo")->trigger();
        const QList<ShownBox> warnings = messageBox.takeWarnings();
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings[0].text.contains("Info.bat"));
        QVERIFY(window->isVisible());
    }

    void info_runs_a_real_batch_file_on_the_path()
    {
        // Deleted with its contents when the test ends, script and marker included.
        QTemporaryDir bin;
        const QString marker = bin.filePath("ran");
        QVERIFY(WriteBatchFile(bin.filePath("Info.bat"), marker));
        // Hides the fixture's fake starter of the same name: this test really starts a process.
        // The window under test is therefore a second one, built with this starter but with the
        // fixture's message box, so a warning would still be recorded and not block the run.
        Ui::QtProgramStarter starter;
        FTovan realWindow(messageBox, starter, *colors);
        realWindow.show();
        const QByteArray oldPath = qgetenv("PATH");
        // The temporary directory goes first in the search path and the old path after it, as the
        // script itself needs the system's programs, such as touch.
        qputenv("PATH", QDir::toNativeSeparators(bin.path()).toLocal8Bit()
                            + QDir::listSeparator().toLatin1() + oldPath);
        realWindow.findChild<QAction *>("OpInfo")->trigger();
        // Put back at once, before any check can leave the function, or later tests would search
        // the altered path. The started process has its own copy of the environment, so this does
        // not disturb it. It runs by itself, which is why the marker is waited for.
        qputenv("PATH", oldPath);
        QTRY_VERIFY(QFile::exists(marker));
        QVERIFY(messageBox.unexpected().isEmpty());
        QVERIFY(realWindow.isVisible());
    }

    void info_warns_when_nothing_starts()
    {
#ifdef Q_OS_WIN
        QSKIP("cmd.exe itself always starts; only it finds out, later, that Info.bat is missing");
#else
        // An empty directory as the whole search path means that no Info.bat can be found
        // anywhere. The path is restored before the first check, so a failure here cannot spoil
        // the tests that follow.
        QTemporaryDir empty;
        Ui::QtProgramStarter starter;
        FTovan realWindow(messageBox, starter, *colors);
        realWindow.show();
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", empty.path().toLocal8Bit()); // no Info.bat anywhere
        realWindow.findChild<QAction *>("OpInfo")->trigger();
        qputenv("PATH", oldPath);
        const QList<ShownBox> warnings = messageBox.takeWarnings();
        // The start must be known to have failed by the time the command returns, since the
        // warning is taken without waiting. Its text has a lone carriage return between the two
        // sentences.
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].text,
                 QStringLiteral("No s'ha pogut iniciar \"Info.bat\".\rF1 obre l'ajuda."));
        QCOMPARE(warnings[0].title, QStringLiteral("Info"));
        QVERIFY(realWindow.isVisible()); // the program goes on
#endif
    }

    void a_batch_file_in_the_current_directory_is_not_run()
    {
#ifdef Q_OS_WIN
        QSKIP("a command shell on Windows looks in the current directory first, as Windows users "
              "expect of a bare name");
#else
        // A script that would run is put into the current directory, and the search path leads
        // nowhere. The bare name must then fail to start: a file that happens to lie in the
        // directory from which the program was launched is not the one on the path.
        QVERIFY(WriteBatchFile(QDir::current().filePath("Info.bat"), "ran-from-cwd"));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        Ui::QtProgramStarter starter;
        QVERIFY(!starter.start("Info.bat"));
        qputenv("PATH", oldPath);
        // The false result alone is not enough; a process started all the same would need a moment
        // to write its marker. After 200 ms without one the script is removed, so that it does not
        // lie in wait for other tests.
        QTest::qWait(200);
        QVERIFY(!QFile::exists("ran-from-cwd"));
        QFile::remove("Info.bat");
#endif
    }

    // The last column is what the button's description holds afterwards: "Resultat: " with the
    // shown text, without its leading blank, or after a warning the title of the warning box. For
    // a row it is the number of lines, n + 1 = 5 for n = 4, as reading all of them out would take
    // too long. The parts 3, 3 and 4 for 10 give 4200.
    void each_request_tells_its_button_what_it_did_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxesAndTexts"); // box, text, box, text...
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("said");
        QTest::newRow("V 5,2") << "okV" << QStringList{"mv", "5", "nv", "2"} << QStringList{}
                               << "Resultat: 20";
        QTest::newRow("V warns") << "okV" << QStringList{"mv", "2", "nv", "5"} << QStringList{}
                                 << "Vm,n";
        QTest::newRow("P 170") << "okP" << QStringList{"nP", "170"} << QStringList{}
                               << "Resultat: 7.25741561530799E+306";
        QTest::newRow("PR 10; 3 3 4")
            << "okpr" << QStringList{"mpr", "10"} << QStringList{"3", "3", "4"} << "Resultat: 4200";
        QTest::newRow("PR warns") << "okpr" << QStringList{"mpr", "10"} << QStringList{"3"}
                                  << "PRm,n1..nk";
        QTest::newRow("row n=4") << "OkNwt" << QStringList{"idN", "4"} << QStringList{}
                                 << "Resultat: la fila té 5 línies";
        QTest::newRow("row warns")
            << "OkNwt" << QStringList{"idN", "0"} << QStringList{} << "Binomi de Newton";
    }

    // The pressed button keeps the focus. A result is said once, as it
    // comes; a warning box speaks for itself. The button's description
    // keeps either, for when the focus comes back to it (the end-to-end
    // test hears all of it through a real screen reader).
    void each_request_tells_its_button_what_it_did()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, boxesAndTexts);
        QFETCH(QStringList, parts);
        QFETCH(QString, said);
        typeAll(boxesAndTexts);
        for (const QString &part : parts)
            enterPart(part);
        auto *pressed = control<QPushButton>(qPrintable(button));
        // Adding parts is announced as well, so what was heard during the preparation is dropped
        // just before the press. What remains must be exactly the one announcement of the result.
        heard.clear();
        press(qPrintable(button));
        const bool warned = !messageBox.takeWarnings().isEmpty();
        // After a warning nothing is announced, since the screen reader reads the box itself and
        // would say it twice. The description is compared both on the widget and through the
        // accessibility interface, which is the one a screen reader asks.
        QCOMPARE(heard, warned ? QStringList{} : QStringList{said});
        QCOMPARE(pressed->accessibleDescription(), said);
        QCOMPARE(QAccessible::queryAccessibleInterface(pressed)->text(QAccessible::Description),
                 said);
    }

    // The end point is exclusive, so a bar's length is the plain difference: 482 - 403 = 79 pixels
    // from x = 403 to x = 481. All three bars have this length.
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
        // One pixel high, and the geometry is exactly the drawn line. The pixels below are then
        // looked up in the parent's image: the first and the last one are orange, while their
        // neighbours to the left, to the right, above and below are not. That catches a line drawn
        // one pixel too long, too short or too thick, which the geometry alone would not show.
        QCOMPARE(bar->geometry(), QRect(from, QSize(to.x() - from.x(), 1)));
        const QImage painted = bar->parentWidget()->grab().toImage();
        const QColor orange(192, 64, 0);
        QCOMPARE(painted.pixelColor(from), orange);
        QCOMPARE(painted.pixelColor(to - QPoint(1, 0)), orange);
        QVERIFY(painted.pixelColor(from - QPoint(1, 0)) != orange);
        QVERIFY(painted.pixelColor(to) != orange);
        QVERIFY(painted.pixelColor(from - QPoint(0, 1)) != orange);
        QVERIFY(painted.pixelColor(from + QPoint(0, 1)) != orange);
    }

    // Sizes are in pixels at 96 to the inch, and a point is 1/72 inch, so pixels are points times
    // 4/3: 12 points are 16 pixels, 8.25 are 11, 6.75 are 9 and 15.75 are 21. At these sizes the
    // factor gives whole pixels, so no rounding is involved.
    void labels_take_debians_stand_ins_for_the_design_fonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("styles"); // b bold, i italic, u underline
        // MS Sans Serif 8.25 and 12, Arial 18 and Small Fonts 6.75.
        QTest::newRow("Label3, MS Sans Serif bold") << "Label3"
                                                    << "Liberation Sans" << 13 << "b";
        QTest::newRow("V, MS Sans Serif") << "V"
                                          << "Liberation Sans" << 11 << "b";
        QTest::newRow("mv, MS Sans Serif") << "mv"
                                           << "Liberation Sans" << 11 << "";
        QTest::newRow("okV, MS Sans Serif 12") << "okV"
                                               << "Liberation Sans" << 16 << "";
        QTest::newRow("Label2, Arial") << "Label2"
                                       << "Liberation Sans" << 24 << "b";
        QTest::newRow("Label38, Small Fonts") << "Label38"
                                              << "Liberation Sans" << 9 << "";
        // Verdana 9.75 and 8.25.
        QTest::newRow("Label1, Verdana bold") << "Label1"
                                              << "DejaVu Sans" << 13 << "b";
        QTest::newRow("base, Verdana") << "base"
                                       << "DejaVu Sans" << 13 << "";
        QTest::newRow("Label21, Verdana 8.25") << "Label21"
                                               << "DejaVu Sans" << 11 << "b";
        // Symbol 15.75: the summation sign.
        QTest::newRow("Label36, Symbol") << "Label36"
                                         << "DejaVu Sans" << 21 << "b";
        // Comic Sans MS 12.
        QTest::newRow("Label34, Comic Sans MS") << "Label34"
                                                << "Comic Neue" << 16 << "biu";
    }

    // As asked for and as the font database finds it on Debian.
    void labels_take_debians_stand_ins_for_the_design_fonts()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has the design fonts (see tst_windowsnative)");
#else
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(QString, styles);
        const QFont font = control(qPrintable(name))->font();
        // family() only repeats the name that was asked for, even when no such font is installed.
        // QFontInfo tells which font is really used, so both have to agree; a missing font package
        // shows in the second line.
        QCOMPARE(font.family(), family);
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.bold(), styles.contains('b'));
        QCOMPARE(font.italic(), styles.contains('i'));
        QCOMPARE(font.underline(), styles.contains('u'));
#endif
    }

    // The ring's rectangle reaches three pixels beyond the control on each side: two of ring and
    // one gap. For mv at 64,40 with 33 by 19 that is 64 - 3 = 61, 40 - 3 = 37, 33 + 6 = 39 and 19
    // + 6 = 25. The other rows follow the same sum.
    void the_focus_ring_is_two_pixels_one_pixel_out_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("ring"); // pixels of the form
        QTest::newRow("mv at 64,40 33x19") << "mv" << QRect(61, 37, 39, 25);
        QTest::newRow("okC at 152,258 33x16") << "okC" << QRect(149, 255, 39, 22);
        QTest::newRow("LstC at 318,373 97x19") << "LstC" << QRect(315, 370, 103, 25);
    }

    // Along the top edge: two pixels of ring, one of background, then the
    // control.
    void the_focus_ring_is_two_pixels_one_pixel_out()
    {
        QFETCH(QString, name);
        QFETCH(QRect, ring);
        auto *focusRing = window->findChild<Ui::FocusRing *>();
        QWidget *focused = control(qPrintable(name));
        focused->setFocus();
        // The ring may follow the focus a moment later, so its visibility is waited for before its
        // place is read.
        QTRY_VERIFY(focusRing->isVisible());
        QCOMPARE(focusRing->geometry(), ring);
        const QImage painted = focused->parentWidget()->grab().toImage();
        const int x = ring.center().x();
        const QColor background(0, 192, 192);
        // Walks down the middle of the top edge: background above the ring, two pixels of ring,
        // then background again in the gap. The left side is checked at its second and third
        // pixel, and the bottom and right edges at their outermost one. bottom() and right() of a
        // QRect are the last pixels inside it, so no 1 is subtracted.
        QCOMPARE(painted.pixelColor(x, ring.top() - 1), background);
        QCOMPARE(painted.pixelColor(x, ring.top()), focusRing->color());
        QCOMPARE(painted.pixelColor(x, ring.top() + 1), focusRing->color());
        QCOMPARE(painted.pixelColor(x, ring.top() + 2), background);
        QCOMPARE(painted.pixelColor(ring.left() + 1, ring.center().y()), focusRing->color());
        QCOMPARE(painted.pixelColor(ring.left() + 2, ring.center().y()), background);
        QCOMPARE(painted.pixelColor(x, ring.bottom()), focusRing->color());
        QCOMPARE(painted.pixelColor(ring.right(), ring.center().y()), focusRing->color());
    }

    // The rows with the longest texts: exponents of two digits at n = 170, and many digits without
    // an exponent at n = 83 and n = 60.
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
        const auto *delegate = dynamic_cast<Calculator::RowLineDelegate *>(list->itemDelegate());
        QVERIFY(delegate);
        const QFontMetrics metrics(list->font());
        for (int i = 0; i < list->count(); ++i) {
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            // The line is painted into an image of its own, one line high, so its rectangle is
            // moved up to start at 0. Left where the list has it, all lines but the first would be
            // painted below the image, and the test would find nothing to object to.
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
            // Two claims about the measurements come first: the text's rectangle is within the
            // item's, and the shown text is no wider than it. The painting below then checks that
            // the delegate keeps to what it measured.
            QVERIFY2(option.rect.contains(textRect), qPrintable(where));
            QVERIFY2(metrics.horizontalAdvance(shown) <= textRect.width(), qPrintable(where));

            QImage painted(list->viewport()->width(), option.rect.height(), QImage::Format_RGB32);
            painted.fill(Qt::white);
            QPainter painter(&painted);
            delegate->paint(&painter, option, line);
            painter.end();
            const QColor text = list->palette().color(QPalette::Text);
            // Scans each pixel to the right of the text's rectangle, over the full height, for the
            // exact text colour. White is the fill of the image, so anything in that colour there
            // was painted by the delegate past its edge.
            for (int x = textRect.right() + 1; x < painted.width(); ++x)
                for (int y = 0; y < painted.height(); ++y)
                    QVERIFY2(painted.pixelColor(x, y) != text,
                             qPrintable(where + QStringLiteral(": text at %1").arg(x)));
        }
    }

    // Each section is changed in one of its operands, V in both. For the parts there are two ways,
    // another total or another part, and each must clear the outcome. The word "part" in the last
    // column is no box's name but stands for adding a line.
    void an_operand_change_clears_what_the_button_kept_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxesAndTexts"); // box, text, box, text...
        QTest::addColumn<QString>("changed");           // a box, or "part": one more part
        QTest::newRow("V m") << "okV" << QStringList{"mv", "5", "nv", "2"} << "mv";
        QTest::newRow("V n") << "okV" << QStringList{"mv", "5", "nv", "2"} << "nv";
        QTest::newRow("VR n") << "okVR" << QStringList{"mvr", "5", "nvr", "2"} << "nvr";
        QTest::newRow("P n") << "okP" << QStringList{"nP", "5"} << "nP";
        QTest::newRow("C m") << "okC" << QStringList{"mc", "5", "nc", "2"} << "mc";
        QTest::newRow("CR n") << "okCR" << QStringList{"mcr", "5", "ncr", "2"} << "ncr";
        QTest::newRow("PR m") << "okpr" << QStringList{"mpr", "5"} << "mpr";
        QTest::newRow("PR parts") << "okpr" << QStringList{"mpr", "5"} << "part";
        QTest::newRow("row n") << "OkNwt" << QStringList{"idN", "4"} << "idN";
    }

    // Coming back to "=" after an operand changed reads no outcome that no
    // longer holds; another section's outcome stays.
    void an_operand_change_clears_what_the_button_kept()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, boxesAndTexts);
        QFETCH(QString, changed);
        // A result of another section is made first, V(6,1) = 6, to see later that it survives. In
        // the rows for V itself the operands are then typed over, so the check at the end leaves
        // that section out.
        typeAll({"mv", "6", "nv", "1"});
        press("okV");
        typeAll(boxesAndTexts);
        // Parts 3 and 2 are entered in all rows, needed or not. With m = 5 they make the sum
        // right, so the PR rows compute and do not warn.
        enterPart("3");
        enterPart("2");
        auto *pressed = control<QPushButton>(qPrintable(button));
        press(qPrintable(button));
        // Makes sure that there was an outcome to clear; without it an empty description at the
        // end would prove nothing.
        QVERIFY(pressed->accessibleDescription().startsWith("Resultat: "));
        if (changed == "part")
            enterPart("1");
        else
            type(qPrintable(changed), "7");
        QCOMPARE(pressed->accessibleDescription(), QString());
        QCOMPARE(QAccessible::queryAccessibleInterface(pressed)->text(QAccessible::Description),
                 QString());
        if (button != "okV")
            QCOMPARE(control("okV")->accessibleDescription(), QStringLiteral("Resultat: 6"));
    }

    // The box keeps its name while the user types and after a line is
    // picked; its description says how many parts it holds, and each change
    // to the lines is said as it is made.
    // The box's context menu empties the list after a question; its
    // tooltip lists the parts.
    void the_parts_box_lists_its_parts_and_empties_on_request()
    {
        QCOMPARE(parts()->toolTip(), QStringLiteral("Cap part"));
        // The default of true makes a missing entry fail as well as an enabled one: the command
        // has to be in the menu and greyed out.
        QVERIFY(!menuEntries(parts()).value("Buida la llista", true)); // nothing to empty
        enterPart("2");
        enterPart("3");
        QCOMPARE(parts()->toolTip(), QStringLiteral("Parts: 2, 3"));

        // First the answer no: the question is asked, but the two lines stay. Only then yes, so
        // that a command that empties the list without regard to the answer is found out in the
        // first half.
        messageBox.answers = {false};
        QVERIFY(menuEntries(parts(), "Buida la llista").value("Buida la llista"));
        QList<ShownBox> asked = messageBox.takeQuestions();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Buidar la llista de parts?"));
        QCOMPARE(asked[0].title, QStringLiteral("Confirmar buidar"));
        QCOMPARE(partLines(), (QStringList{"2", "3"}));

        messageBox.answers = {true};
        menuEntries(parts(), "Buida la llista");
        QCOMPARE(messageBox.takeQuestions().size(), 1);
        QCOMPARE(partLines(), QStringList{});
        // Emptying must reset all that depends on the lines: the edit field, the line being
        // edited, the tooltip and the description. An EditIndex left over would point to a line
        // that no longer exists, and the next Enter would try to replace it. The part added at the
        // end shows that it appends.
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

    void the_parts_box_tells_a_screen_reader_what_it_holds()
    {
        const QString name = QStringLiteral("Parts n1..nk de Permutacions amb repetició");
        // Asked for afresh at each check, so that the answer is the one a screen reader would get
        // at that moment.
        const auto box = [this] { return QAccessible::queryAccessibleInterface(parts()); };
        QCOMPARE(box()->text(QAccessible::Description), QStringLiteral("Cap part"));
        typeInParts("3");
        // Checked while a text stands in the field: the name must remain the label and not become
        // the typed text. The edit field has the same name, because it is the part of the box that
        // takes the keyboard.
        QCOMPARE(box()->text(QAccessible::Name), name);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(parts()->lineEdit());
        QCOMPARE(field->text(QAccessible::Name), name);
        keyInParts(Qt::Key_Return);
        enterPart("2");
        QCOMPARE(heard, (QStringList{"Part afegida: 3; 1 part", "Part afegida: 2; 2 parts"}));

        QVERIFY(pickPart(0));
        // After the pick the line's text is the box's value; name and description stay as they
        // were. The number of parts counts the lines of the list, and the one being edited is
        // still among them.
        QCOMPARE(box()->text(QAccessible::Name), name);
        QCOMPARE(box()->text(QAccessible::Value), QStringLiteral("3"));
        QCOMPARE(box()->text(QAccessible::Description), QStringLiteral("2 parts"));
        keyInParts(Qt::Key_A, Qt::ControlModifier);
        typeInParts("4");
        keyInParts(Qt::Key_Return);
        QCOMPARE(heard.last(), QStringLiteral("Part canviada: 4; 2 parts"));

        messageBox.answers = {true};
        QVERIFY(pickPart(0));
        eraseEditField();
        QCOMPARE(messageBox.takeQuestions().size(), 1);
        QCOMPARE(heard.last(), QStringLiteral("Part eliminada: 4; 1 part"));
        QCOMPARE(box()->text(QAccessible::Description), QStringLiteral("1 part"));
        // Four changes, four announcements: two parts added, one changed, one removed. Picking a
        // line changes nothing in the list and is therefore not announced by the window.
        QCOMPARE(heard.size(), 4);
    }

    // Keeping its name, the box is still a combo box to a screen reader:
    // its list and edit field, the field as its focus, the list opened by
    // its action.
    void the_parts_box_is_still_a_combo_box()
    {
        enterPart("3");
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(parts());
        QCOMPARE(box->role(), QAccessible::ComboBox);
        // A screen reader finds its way through the tree of children, so the order is fixed: the
        // list first, the edit field second. The field must name the box as its parent and be
        // found at index 1, or moving from the field to the box and back would lead to different
        // objects.
        QCOMPARE(box->childCount(), 2);
        QCOMPARE(box->child(0)->object(), parts()->view());
        QCOMPARE(box->child(1)->object(), parts()->lineEdit());
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(parts()->lineEdit());
        QCOMPARE(field->parent(), box);
        QCOMPARE(box->indexOfChild(field), 1);
        QCOMPARE(box->focusChild(), field);
        QVERIFY(!box->state().expanded);
        // The same action opens the list and closes it again, and the expanded state has to
        // follow. The popup is waited for both times, as it is a window of its own.
        box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(QTest::qWaitForWindowExposed(parts()->view()->window()));
        QVERIFY(box->state().expanded);
        box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(QTest::qWaitFor([this] { return !parts()->view()->isVisible(); }));
    }

    // A formula on screen is made of a box and many small labels, which read one by one would make
    // no sense. The box therefore has the whole formula as a sentence for its name, in words and
    // without symbols.
    void formula_boxes_read_as_words_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("words");
        QTest::newRow("V") << "Shape1"
                           << "V igual a m per m menys 1, i així fins a m menys n més 1";
        QTest::newRow("VR") << "Shape2"
                            << "VR igual a m elevat a n";
        QTest::newRow("P") << "Shape3"
                           << "P sub n igual a n factorial";
        QTest::newRow("PR") << "Shape4"
                            << "PR igual a m factorial dividit per n1 factorial per n2 factorial, "
                               "i així fins a nk factorial";
        QTest::newRow("C") << "Shape5"
                           << "C igual a m factorial dividit per n factorial per m menys n "
                              "factorial";
        QTest::newRow("CR") << "Shape7"
                            << "CR igual a m més n menys 1 factorial dividit per n factorial per m "
                               "menys 1 factorial";
        QTest::newRow("binomial") << "Shape6"
                                  << "a més b elevat a n igual a la suma, per i de 0 a n, de C n i "
                                     "per a elevat a n menys i per b elevat a i";
    }

    void formula_boxes_read_as_words()
    {
        QFETCH(QString, box);
        QFETCH(QString, words);
        QAccessibleInterface *read =
            QAccessible::queryAccessibleInterface(control(qPrintable(box)));
        QVERIFY(read);
        // Static text is read out as it is; a role such as a graphic or a group could make a
        // screen reader pass over it or read only its kind.
        QCOMPARE(read->role(), QAccessible::StaticText);
        QCOMPARE(read->text(QAccessible::Name), words);
    }

    void every_control_has_its_own_accessible_name()
    {
        QStringList names;
        QWidget *form = control("mv")->parentWidget();
        for (QWidget *widget : form->findChildren<QWidget *>()) {
            // Only direct children of the form that can take the focus are looked at. That leaves
            // out labels and the inner parts of compound widgets, such as the parts box's edit
            // field, which shares the name of its box on purpose.
            if (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() != form)
                continue;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            names << widget->accessibleName();
        }
        // 26 is also the number of stops in the tab order. Equal counts before and after removing
        // duplicates mean that no two controls share a name, so a user who hears only the name
        // knows in which section the focus is.
        QCOMPARE(names.size(), 26);
        names.removeDuplicates();
        QCOMPARE(names.size(), 26);
    }
};

// Makes the main function, which runs each private slot as a test. The class is declared in a
// source file, not in a header, so the code that moc generates for it has to be included here,
// after the class.
QTEST_MAIN(tst_FTovan)
#include "tst_ftovan.moc"
