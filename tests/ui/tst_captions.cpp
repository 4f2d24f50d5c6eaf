// Every caption of the three windows fits its control: the pixels of the
// text, laid out as the control's style lays it out, with the font the
// control really uses, lie where the control shows them (its contents
// rectangle, or the whole control when the text's lines fit in that), so
// that no row of them is cut off. The main window, the colour dialog in each of its
// languages, and the About window; at 96 dpi and, through
// TOVAN_TEST_SCALE=1.5, at 144.
#include "about/fquant.h"
#include "calculator/fcalcul.h"
#include "calculator/ftovan.h"
#include "calculator/ftovanform.h"
#include "colors/colors.h"
#include "colors/fcolor.h"
#include "ui/captionfit.h"
#include "ui/widgetcolors.h"

#include "fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

struct Placed {
    QRect clip; // where the caption's pixels are shown
    QRect text; // the pixels it paints
};

// A caption laid out in contents with these flags, drawn by the style
// (QStyle::drawItemText, QPainter::drawText): when its line boxes fit in
// contents it is clipped by the control alone, otherwise by contents.
Placed Laid(const QWidget &widget, const QRect &contents, int flags, const QString &text)
{
    const QRect layout = QFontMetrics(widget.font()).boundingRect(contents, flags, text);
    return {contents.contains(layout) ? widget.rect() : contents,
            Tovan::Ui::InkRect(widget.font(), contents, flags, text, widget.devicePixelRatioF())};
}

Placed Place(QWidget &widget)
{
    QStyle *style = widget.style();
    if (auto *button = qobject_cast<QPushButton *>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return Laid(widget, contents, Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
    }
    if (auto *option = qobject_cast<QRadioButton *>(&widget)) {
        QStyleOptionButton styleOption;
        styleOption.initFrom(option);
        styleOption.text = option->text();
        const QRect contents =
            style->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
        return Laid(widget, contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                    option->text());
    }
    // The windows' labels draw their captions themselves where they have to.
    auto &label = static_cast<QLabel &>(widget);
    if (auto *captionLabel = dynamic_cast<Tovan::Ui::CaptionLabel *>(&label);
        captionLabel && captionLabel->drawsItself())
        return {label.rect(), captionLabel->captionInk()};
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return Laid(widget, label.contentsRect(), flags, label.text());
}

// What does not fit, one line per caption: empty when all fit.
QStringList Unfitting(QWidget &window)
{
    // Labels fit their captions as they are first painted.
    window.grab();
    QStringList faults;
    QList<QWidget *> captioned;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            captioned << button;
    for (QLabel *label : window.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            captioned << label;
    for (QWidget *widget : captioned) {
        if (!widget->isVisibleTo(&window))
            continue;
        const Placed placed = Place(*widget);
        const QString text = qobject_cast<QLabel *>(widget)
                                 ? static_cast<QLabel *>(widget)->text()
                                 : static_cast<QAbstractButton *>(widget)->text();
        if (!placed.clip.contains(placed.text) || !widget->rect().contains(placed.text))
            faults << QStringLiteral(
                          "%1 \"%2\" (%3, %4 px): text %5,%6 %7x%8, shown in %9,%10 %11x%12")
                          .arg(widget->objectName(), text, QFontInfo(widget->font()).family())
                          .arg(widget->font().pixelSize())
                          .arg(placed.text.x())
                          .arg(placed.text.y())
                          .arg(placed.text.width())
                          .arg(placed.text.height())
                          .arg(placed.clip.x())
                          .arg(placed.clip.y())
                          .arg(placed.clip.width())
                          .arg(placed.clip.height());
    }
    return faults;
}

// The columns, in logical pixels of box, where its text paints: the pixels
// at least half as dark as its text, inside its frame.
std::pair<int, int> PaintedColumns(QLineEdit &box, int frame)
{
    const QImage image = box.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const int inset = int(std::ceil(frame * ratio));
    const int base = qGray(box.palette().color(QPalette::Base).rgb());
    const int text = qGray(box.palette().color(QPalette::Text).rgb());
    int left = image.width(), right = -1;
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            if (std::abs(qGray(image.pixel(x, y)) - base) * 2 >= std::abs(text - base)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (right < 0)
        return {0, -1};
    return {int(std::floor(left / ratio)), int(std::ceil((right + 1) / ratio)) - 1};
}

// WCAG 2.1's contrast ratio, worked out here apart from the program's.
double Contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &color) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green())
               + 0.0722 * linear(color.blue());
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The labels that lie on the window's background: no formula box under
// their middle, no background of their own.
QStringList CaptionsOnTheBackground()
{
    std::vector<QRect> boxes;
    for (const Tovan::Ui::Control &control : Tovan::Calculator::FTovanControls())
        if (control.kind == Tovan::Ui::ControlKind::FormulaBox)
            boxes.push_back(Tovan::Ui::ControlRect(control));
    QStringList names;
    for (const Tovan::Ui::Control &control : Tovan::Calculator::FTovanControls())
        if (control.kind == Tovan::Ui::ControlKind::Label && !control.style->backColor
            && std::none_of(boxes.begin(), boxes.end(), [&](const QRect &box) {
                   return box.contains(Tovan::Ui::ControlRect(control).center());
               }))
            names << control.name;
    return names;
}

// The pixels of its text that a label paints (at least half as far from its
// background, its own or none, as its text's colour), in device pixels of
// the form it lies on.
QRegion InkOnForm(QLabel &label)
{
    // Drawn on nothing: the form's background stays out.
    const qreal ratio = label.devicePixelRatioF();
    QImage image(label.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QPoint at = (QPointF(label.pos()) * ratio).toPoint();
    const bool opaque = label.autoFillBackground();
    const QColor back = label.palette().color(label.backgroundRole());
    const QColor text = label.palette().color(label.foregroundRole());
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
               + std::abs(a.blue() - b.blue());
    };
    QRegion ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (opaque ? distance(pixel, back) * 2 >= distance(text, back) : pixel.alpha() >= 128)
                ink += QRect(at.x() + x, at.y() + y, 1, 1);
        }
    return ink;
}

QString Describe(const QRegion &ink)
{
    const QRect box = ink.boundingRect();
    return QStringLiteral("%1..%2 x %3..%4")
        .arg(box.left())
        .arg(box.right())
        .arg(box.top())
        .arg(box.bottom());
}

} // namespace

class tst_Captions : public QObject {
    Q_OBJECT

private:
    QTemporaryDir workDir;
    QString startDir;
    Tovan::Ui::FakeMessageBox messageBox;
    Tovan::Ui::FakeProgramStarter starter;
    Tovan::Ui::FakeColorChooser chooser;
    std::unique_ptr<Tovan::Colors> colors;
    std::unique_ptr<Tovan::FTovan> window;

    // The one other window a menu command of the main window shows.
    QWidget *open(const QString &command)
    {
        window->findChild<QAction *>(command)->trigger();
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible()
                && QTest::qWaitForWindowExposed(widget))
                return widget;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        startDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workDir.path()));
    }

    void cleanupTestCase() { QDir::setCurrent(startDir); }

    void init()
    {
        colors = std::make_unique<Tovan::Colors>(chooser, messageBox);
        window = std::make_unique<Tovan::FTovan>(messageBox, starter, *colors);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        window.reset();
        colors.reset();
        VERIFY_NO_UNEXPECTED_BOX(messageBox);
    }

    void every_caption_fits_its_control_data()
    {
        QTest::addColumn<QString>("command"); // the window: "" the main one
        QTest::addColumn<int>("language");    // the colour dialog's
        QTest::newRow("main window") << "" << 0;
        QTest::newRow("colour dialog, Catalan") << "OpColor" << 0;
        QTest::newRow("colour dialog, Spanish") << "OpColor" << 1;
        QTest::newRow("colour dialog, English") << "OpColor" << 2;
        QTest::newRow("About window") << "quant" << 0;
    }

    void every_caption_fits_its_control()
    {
        QFETCH(QString, command);
        QFETCH(int, language);
        colors->Language = std::int16_t(language);
        QWidget *shown = command.isEmpty() ? window.get() : open(command);
        QVERIFY(shown);
        const QStringList faults = Unfitting(*shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // The buttons of the window "Càlcul", which a layout places: each holds
    // the pixels of its caption inside its contents, which the style clips
    // a caption to (under wine, "Imprimeix…" had lost its first letter).
    void the_calculation_windows_buttons_hold_their_captions()
    {
        Tovan::FCalcul calcul(window.get());
        calcul.showCalculation({QStringLiteral("Combinacions (Cm,n)"),
                                {"C5,2", "10", {"C5,2 = 5! / (2!·3!) = 5·4 / 2! = 20 / 2 = 10"}}},
                               0x00C0C000);
        QVERIFY(QTest::qWaitForWindowExposed(&calcul));
        const QList<QPushButton *> buttons = calcul.findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 5);
        for (QPushButton *button : buttons) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QRect ink =
                Tovan::Ui::InkRect(button->font(), contents, Qt::AlignCenter | Qt::TextShowMnemonic,
                                   button->text(), button->devicePixelRatioF());
            QVERIFY2(contents.contains(ink),
                     qPrintable(QStringLiteral("%1: caption %2..%3 in contents %4..%5")
                                    .arg(button->text())
                                    .arg(ink.left())
                                    .arg(ink.right())
                                    .arg(contents.left())
                                    .arg(contents.right())));
        }
    }

    void captions_stay_readable_on_any_background_data()
    {
        QTest::addColumn<uint>("background");
        // The colours of the title, symbol, operand and heading styles
        // (Label1, Label2, Label3, Label34; Label21, Label22 and base share
        // them); the symbol is large text, which needs 3:1, the rest 4.5:1.
        QTest::addColumn<QList<QColor>>("expected");
        const QColor darkRed(128, 0, 0), blue(0, 0, 255), black(0, 0, 0), navy(0, 0, 128);
        QTest::newRow("black") << 0x000000u
                               << QList<QColor>{QColor(174, 93, 93), QColor(49, 49, 255),
                                                QColor(117, 117, 117), QColor(109, 109, 182)};
        QTest::newRow("white") << 0xFFFFFFu << QList<QColor>{darkRed, blue, black, navy};
        QTest::newRow("yellow") << 0x00FFFFu << QList<QColor>{darkRed, blue, black, navy};
        QTest::newRow("the design's teal")
            << 0xC0C000u << QList<QColor>{darkRed, blue, black, navy};
        QTest::newRow("mid grey") << 0x808080u
                                  << QList<QColor>{QColor(58, 0, 0), QColor(0, 0, 193), black,
                                                   QColor(0, 0, 99)};
    }

    // As the colour dialog sets it; and every text or combo box stands out
    // from it by its fill or by its edge, from the painted pixels.
    void captions_stay_readable_on_any_background()
    {
        QFETCH(uint, background);
        QFETCH(QList<QColor>, expected);
        Tovan::Ui::SetBackColor(*window, Tovan::ColorValue(background));
        const QColor back = Tovan::Ui::ToQColor(Tovan::ColorValue(background));
        const auto colorOf = [this](const char *name) {
            return window->findChild<QWidget *>(QLatin1String(name))
                ->palette()
                .color(QPalette::WindowText);
        };
        const std::pair<const char *, int> styles[] = {
            {"Label1", 0},  {"Label2", 1},  {"Label3", 2}, {"Label34", 3},
            {"Label21", 0}, {"Label22", 2}, {"base", 3},   {"Label47", 2}};
        for (const auto &[name, style] : styles)
            QVERIFY2(colorOf(name) == expected[style],
                     qPrintable(QStringLiteral("%1: %2, not %3")
                                    .arg(name, colorOf(name).name(), expected[style].name())));
        for (const QString &name : CaptionsOnTheBackground()) {
            auto *label = window->findChild<QLabel *>(name);
            QVERIFY(label);
            const bool large = label->font().pixelSize() >= 24;
            QVERIFY2(Contrast(colorOf(qPrintable(name)), back) >= (large ? 3.0 : 4.5),
                     qPrintable(name));
        }
        QCOMPARE(window->findChild<QWidget *>("Label23")->palette().color(QPalette::WindowText),
                 QColor(0xC0, 0x40, 0x00)); // on its formula box

        // The outermost ring of each box's pixels: most of them stand out.
        QList<QWidget *> boxes;
        for (QLineEdit *box : window->findChildren<QLineEdit *>())
            if (box->parentWidget()->objectName() == QLatin1String("form"))
                boxes << box;
        boxes << window->findChild<QComboBox *>("npr");
        QCOMPARE(boxes.size(), 18); // 11 operands, 6 results, the parts
        for (QWidget *box : boxes) {
            const QColor fill = box->palette().color(QPalette::Base);
            const QImage image = box->grab().toImage();
            int standing = 0, all = 0;
            for (int x = 0; x < image.width(); ++x)
                for (int y : {0, image.height() - 1}) {
                    ++all;
                    standing += Contrast(image.pixelColor(x, y), back) >= 3.0;
                }
            const bool edged = standing * 2 > all;
            const QString where = QStringLiteral("%1: fill %2, %3 of %4 edge pixels stand out")
                                      .arg(box->objectName(), fill.name())
                                      .arg(standing)
                                      .arg(all);
            if (background == 0xC0C000u) // the design, as it is
                QVERIFY2(!edged, qPrintable(where));
            else
                QVERIFY2(Contrast(fill, back) >= 3.0 || edged, qPrintable(where));
        }
    }

    // The small texts of the formula boxes (limits, exponents) keep a pixel
    // of blank from every other text's ink, and an exponent stands beside
    // its formula's letters, never over them: from the painted pixels.
    void small_texts_keep_clear_of_other_ink()
    {
        window->grab(); // labels fit their captions as they are first painted
        const qreal ratio = window->devicePixelRatioF();
        const int gap = int(std::ceil(ratio)); // a logical pixel
        std::vector<QRect> boxes;
        for (const Tovan::Ui::Control &control : Tovan::Calculator::FTovanControls())
            if (control.kind == Tovan::Ui::ControlKind::FormulaBox)
                boxes.push_back(Tovan::Ui::ControlRect(control));
        for (const QRect &box : boxes) {
            QList<QLabel *> labels;
            for (const Tovan::Ui::Control &control : Tovan::Calculator::FTovanControls())
                if (control.kind == Tovan::Ui::ControlKind::Label
                    && box.contains(Tovan::Ui::ControlRect(control).center()))
                    labels << window->findChild<QLabel *>(QLatin1String(control.name));
            for (QLabel *small : labels) {
                if (small->font().pixelSize() >= 13) // the formulas' own size
                    continue;
                const QRegion ink = InkOnForm(*small);
                QVERIFY2(!ink.isEmpty(), qPrintable(small->objectName()));
                QRegion around;
                for (const QRect &pixel : ink)
                    around += pixel.adjusted(-gap, -gap, gap, gap);
                for (QLabel *other : labels) {
                    if (other == small)
                        continue;
                    const QRegion otherInk = InkOnForm(*other);
                    QVERIFY2(!around.intersects(otherInk),
                             qPrintable(QStringLiteral("\"%1\" (%2, %3) touches \"%4\" (%5, %6)")
                                            .arg(small->text(), small->objectName(), Describe(ink),
                                                 other->text(), other->objectName(),
                                                 Describe(otherInk))));
                }
            }
        }
        // Exponents and the formulas they belong to.
        const std::pair<const char *, const char *> exponents[] = {
            {"Label26", "Label24"}, {"Label39", "Label35"}, {"Label40", "Label35"}};
        for (const auto &[exponent, formula] : exponents) {
            const QRect above = InkOnForm(*window->findChild<QLabel *>(exponent)).boundingRect();
            const QRegion letters = InkOnForm(*window->findChild<QLabel *>(formula));
            const QRect columns(above.left(), 0, above.width(), 1 << 20);
            QVERIFY2(!letters.intersects(columns),
                     qPrintable(QStringLiteral("%1 at %2..%3 stands over letters of %4: %5")
                                    .arg(exponent)
                                    .arg(above.left())
                                    .arg(above.right())
                                    .arg(formula, Describe(letters.intersected(columns)))));
        }
    }

    // The blanks a formula's line takes to make room for an exponent are of
    // its own font: a character that only another font has would set Qt
    // looking through the system's fonts as the window is first painted.
    void room_for_exponents_is_of_the_lines_font()
    {
        window->grab();
        int widened = 0;
        for (const auto *label : window->findChildren<Tovan::Ui::CaptionLabel *>()) {
            if (label->shownCaption() == label->text())
                continue;
            ++widened;
            const QRawFont font = QRawFont::fromFont(label->font());
            for (const QChar character : label->shownCaption())
                QVERIFY2(label->text().contains(character) || font.supportsCharacter(character),
                         qPrintable(QStringLiteral("%1 draws U+%2, which %3 lacks")
                                        .arg(label->objectName())
                                        .arg(character.unicode(), 4, 16, QLatin1Char('0'))
                                        .arg(font.familyName())));
        }
        QVERIFY2(widened > 0, "no formula line made room for its exponents");
    }

    void every_operand_box_shows_its_whole_text_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        for (const Tovan::Ui::Control &control : Tovan::Calculator::FTovanControls())
            if (control.kind == Tovan::Ui::ControlKind::TextBox && control.enterPresses)
                for (const char *text : {"32767", "1000", "-1", "abc"})
                    QTest::addRow("%s, %s", control.name, text) << control.name << text;
    }

    // Typed into the box, which then loses the focus: its text paints
    // whole, as wide as the text at the box's font, inside the frame and at
    // the box's design rectangle.
    void every_operand_box_shows_its_whole_text()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        auto *edit = window->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        const QRect design = edit->geometry();
        edit->setFocus();
        QTest::keyClicks(edit, text);
        window->findChild<QWidget *>(QStringLiteral("okV"))->setFocus();
        QCOMPARE(edit->geometry(), design);
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        const auto [left, right] = PaintedColumns(*edit, frame);
        const QRect ink =
            Tovan::Ui::InkRect(edit->font(), edit->rect(), Qt::AlignLeft | Qt::AlignVCenter, text,
                               edit->devicePixelRatioF());
        const QString where = QStringLiteral("\"%1\" in %2 px %3: painted %4..%5 of %6 px, "
                                             "its letters %7 px wide")
                                  .arg(text, QFontInfo(edit->font()).family())
                                  .arg(edit->font().pixelSize())
                                  .arg(left)
                                  .arg(right)
                                  .arg(edit->width())
                                  .arg(ink.width());
        QVERIFY2(right - left + 1 >= ink.width() - 1, qPrintable(where));
        QVERIFY2(left >= frame && right < edit->width() - frame, qPrintable(where));
    }
};

int main(int argc, char *argv[])
{
    // TOVAN_TEST_SCALE=1.5: the windows at 144 dpi (Qt's own variables do
    // not reach a program under wine).
    if (const QByteArray scale = qgetenv("TOVAN_TEST_SCALE"); !scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale);
    QApplication app(argc, argv);
    tst_Captions test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_captions.moc"
