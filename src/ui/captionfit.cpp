#include "ui/captionfit.h"

#include "ui/fonts.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Tovan::Ui {

namespace {

// The rectangle the caption of the button with this option is laid out in:
// the style's, or where the font's line does not fit there, the button's
// inside height.
QRect CaptionRect(const QRect &styleRect, const QStyleOption &option)
{
    const int line = option.fontMetrics.height();
    if (line <= styleRect.height())
        return styleRect;
    const QRect inside = option.rect.adjusted(0, 1, 0, -1);
    return QRect(styleRect.left(), inside.top(), styleRect.width(), inside.height());
}

} // namespace

QRect CaptionRoomStyle::subElementRect(SubElement element, const QStyleOption *option,
                                       const QWidget *widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element != SE_PushButtonContents || !option)
        return rect;
    return CaptionRect(rect, *option);
}

void CaptionRoomStyle::drawControl(ControlElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    // The base style lays the label out in its own contents rectangle.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButtonLabel || !button || !widget) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionButton whole = *button;
    whole.rect = widget->rect();
    QStyleOptionButton label = *button;
    label.rect = subElementRect(SE_PushButtonContents, &whole, widget);
    QProxyStyle::drawControl(element, &label, painter, widget);
}

void GiveCaptionRoom(QPushButton &button)
{
    // One for the whole program, gone with the application.
    static QPointer<CaptionRoomStyle> style;
    if (!style) {
        style = new CaptionRoomStyle;
        style->setParent(qApp);
    }
    button.setStyle(style);
}

namespace {

// Antialiased edges fainter than half are no pixels of the letters: cut off
// they leave the letters whole.
constexpr int faintest = 128;

// What draw paints on an image of size, offset by room on every side so
// that nothing that spills is lost, at the screen's device pixel ratio.
QImage Drawn(QSize size, int room, qreal ratio, const std::function<void(QPainter &)> &draw)
{
    const QSize logical = size + QSize(2 * room, 2 * room);
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(room, room);
    painter.setPen(Qt::black);
    draw(painter);
    painter.end();
    return image;
}

// The pixels that draw paints, in logical pixels, every one that is partly
// painted (see Drawn).
// The device rows and columns of image that hold a pixel of the letters,
// read row by row, as the image lies in memory.
struct InkedLines {
    std::vector<bool> rows, columns;
};

InkedLines InkedLinesOf(const QImage &image)
{
    const int width = image.width(), height = image.height();
    InkedLines inked{std::vector<bool>(static_cast<std::size_t>(height)),
                     std::vector<bool>(static_cast<std::size_t>(width))};
    for (int y = 0; y < height; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(pixels[x]) >= faintest) {
                inked.rows[static_cast<std::size_t>(y)] = true;
                inked.columns[static_cast<std::size_t>(x)] = true;
            }
    }
    return inked;
}

// The first and last set places of lines; {0, -1} when none is set.
std::pair<int, int> InkedSpan(const std::vector<bool> &lines)
{
    const auto first = std::find(lines.begin(), lines.end(), true);
    if (first == lines.end())
        return {0, -1};
    const auto last = std::find(lines.rbegin(), lines.rend(), true);
    return {int(first - lines.begin()), int(lines.rend() - last) - 1};
}

QRect Ink(QSize size, int room, qreal ratio, const std::function<void(QPainter &)> &draw)
{
    const InkedLines inked = InkedLinesOf(Drawn(size, room, ratio, draw));
    const auto [top, bottom] = InkedSpan(inked.rows);
    const auto [left, right] = InkedSpan(inked.columns);
    if (bottom < 0)
        return {};
    const auto down = [ratio](int device) { return int(std::floor(device / ratio)); };
    const auto up = [ratio](int device) { return int(std::ceil((device + 1) / ratio)) - 1; };
    return QRect(QPoint(down(left), down(top)), QPoint(up(right), up(bottom)))
        .translated(-room, -room);
}

int Room(const QFont &font)
{
    return 3 * QFontMetrics(font).height() + 8;
}

// The caption's lines as QLabel breaks them at width.
std::vector<QString> WrappedLines(const QFont &font, int width, const QString &text)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<QString> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

QRect InkRect(const QFont &font, const QRect &box, int flags, const QString &text, qreal ratio)
{
    return Ink(box.size(), Room(font), ratio,
               [&](QPainter &painter) {
                   painter.setFont(font);
                   painter.drawText(QRect(QPoint(0, 0), box.size()), flags | Qt::TextDontClip,
                                    text);
               })
        .translated(box.topLeft());
}

void FitButtonToCaption(QPushButton &button)
{
    const QFontMetrics metrics(button.font());
    const QString text = button.text();
    const int measured = metrics.horizontalAdvance(text);
    const QRect ink = InkRect(button.font(), QRect(0, 0, measured, metrics.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text,
                              button.devicePixelRatioF());
    if (ink.isEmpty())
        return;
    // Beyond the measures on either side, and a pixel more on each for
    // the rounding of centring.
    const int beyond = std::max(0, -ink.left()) + std::max(0, ink.right() + 1 - measured);
    if (beyond > 0)
        button.setMinimumWidth(button.sizeHint().width() + beyond + 2);
}

void CaptionLabel::fitCaption()
{
    fitted = true;
    lineStep = 0;
    lift = 0;
    if (text().isEmpty() || !(alignment() & Qt::AlignTop))
        return;
    // Drawing a caption to find its pixels costs start-up time; a caption
    // that lies inside the label as the font measures it (its glyphs' own
    // boxes on one line, its lines' boxes when wrapped) needs none of it.
    if (contentsRect().contains(measuredCaption()))
        return;
    if (!wordWrap())
        fitLine();
    else
        for (int smaller = 0; smaller <= 2 && !contentsRect().contains(captionInk()); ++smaller) {
            if (smaller > 0) {
                QFont smallerFont = font();
                smallerFont.setPixelSize(font().pixelSize() - 1);
                setFont(smallerFont);
            }
            fitLines();
        }
    updateIfPainted();
}

void CaptionLabel::fitLine()
{
    const QRect ink = captionInk();
    if (contentsRect().contains(ink))
        return;
    if (ink.bottom() > contentsRect().bottom()
        && QFontMetrics(font()).height() > contentsRect().height())
        setAlignment((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    // A first letter that reaches left of the label (its side bearing, at
    // some scales) moves right, where the line has room for it.
    const QRect moved = captionInk();
    const int left = rect().left() - moved.left();
    if (left > 0 && moved.right() + left <= rect().right())
        setContentsMargins(left, 0, 0, 0);
}

void CaptionLabel::fitLines()
{
    lineStep = 0;
    lift = 0;
    if (contentsRect().contains(captionInk()))
        return;
    // The rows that the letters of any line take, from the line's top.
    const QFontMetrics metrics(font());
    const std::vector<QString> lines = WrappedLines(font(), contentsRect().width(), text());
    if (lines.size() < 2)
        return;
    int top = metrics.height(), bottom = 0;
    for (const QString &line : lines) {
        const QRect ink = InkRect(font(), QRect(0, 0, contentsRect().width(), metrics.height()),
                                  int(alignment()), line, devicePixelRatioF());
        top = std::min(top, ink.top());
        bottom = std::max(bottom, ink.bottom());
    }
    const int letters = bottom - top + 1;
    const int step = (contentsRect().height() - letters) / int(lines.size() - 1);
    if (step > letters && step < metrics.height()) {
        lineStep = step; // closer, and never touching
        lift = top;
    }
}

QRect CaptionLabel::measuredCaption() const
{
    const QFontMetrics metrics(font());
    const QRect inside = contentsRect();
    if (wordWrap()) {
        const QRect lines =
            metrics.boundingRect(inside, int(alignment()) | Qt::TextWordWrap, text());
        // One pixel to spare on the right, for letters that lean over.
        return lines.adjusted(0, 0, 1, 0);
    }
    const QRect glyphs = metrics.tightBoundingRect(text());
    const int advance = metrics.horizontalAdvance(text());
    int x = inside.left();
    if (alignment() & Qt::AlignHCenter)
        x += (inside.width() - advance) / 2;
    else if (alignment() & Qt::AlignRight)
        x += inside.width() - advance;
    // The glyphs' boxes hold their pixels; one more row above and below and
    // one more column on the right, to spare.
    return glyphs.translated(x, inside.top() + metrics.ascent()).adjusted(0, -1, 1, 1);
}

QRect CaptionLabel::captionInk() const
{
    if (lineStep == 0) {
        const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
        return InkRect(font(), contentsRect(), flags, shownCaption(), devicePixelRatioF())
            .translated(shift);
    }
    return Ink(size(), Room(font()), devicePixelRatioF(),
               [this](QPainter &painter) { drawLines(painter); })
        .translated(shift);
}

void CaptionLabel::shiftCaption(QPoint offset)
{
    shift = offset;
    updateIfPainted();
}

void CaptionLabel::drawInstead(const QString &shown)
{
    drawnText = shown == text() ? QString() : shown;
    updateIfPainted();
}

void CaptionLabel::updateIfPainted()
{
    // A label fitted as the window's first frame is painted shows its fitted
    // caption when its turn in that frame comes: asking for another frame
    // would only keep the window from being complete for longer.
    if (painted)
        update();
}

void CaptionLabel::paintEvent(QPaintEvent *event)
{
    if (!fitted)
        fitCaption();
    painted = true;
    if (!drawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.translate(shift);
    if (lineStep != 0) {
        drawLines(painter);
        return;
    }
    painter.setFont(font());
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    painter.drawText(contentsRect(), flags, shownCaption());
}

void CaptionLabel::drawLines(QPainter &painter) const
{
    painter.setFont(font());
    const QRect contents = contentsRect();
    const std::vector<QString> lines = WrappedLines(font(), contents.width(), text());
    const int height = QFontMetrics(font()).height();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QRect line(contents.left(), contents.top() - lift + int(i) * lineStep,
                         contents.width(), height);
        painter.drawText(line, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                         lines[i]);
    }
}

namespace {

// The columns, in the label's parent's logical pixels, where a caption paints.
std::vector<bool> InkColumns(const CaptionLabel &label, int width)
{
    std::vector<bool> columns(static_cast<std::size_t>(std::max(width, 0)));
    const int room = Room(label.font());
    const qreal ratio = label.devicePixelRatioF();
    const int flags = int(label.alignment()) | Qt::TextDontClip;
    const QImage image = Drawn(label.size(), room, ratio, [&](QPainter &painter) {
        painter.setFont(label.font());
        painter.drawText(label.contentsRect().translated(label.captionShift()), flags,
                         label.shownCaption());
    });
    const std::vector<bool> inked = InkedLinesOf(image).columns;
    for (std::size_t x = 0; x < inked.size(); ++x) {
        const int column = int(std::floor(int(x) / ratio)) - room + label.x();
        if (inked[x] && column >= 0 && column < width)
            columns[static_cast<std::size_t>(column)] = true;
    }
    return columns;
}

QRect InkOnParent(const CaptionLabel &label)
{
    return label.captionInk().translated(label.pos());
}

bool OverlapsAcross(const QWidget &a, const QWidget &b)
{
    return a.x() <= b.geometry().right() && b.x() <= a.geometry().right();
}

// A symbol between its limits: its letters with a blank row from theirs.
void ClearLimits(CaptionLabel &symbol, const std::vector<CaptionLabel *> &limits)
{
    for (int smaller = 0; smaller <= 2; ++smaller) {
        if (smaller > 0) {
            QFont font = symbol.font();
            font.setPixelSize(font.pixelSize() - 1);
            symbol.setFont(font);
        }
        symbol.shiftCaption({});
        const QRect ink = InkOnParent(symbol);
        int top = symbol.y(), bottom = symbol.geometry().bottom();
        for (const CaptionLabel *limit : limits) {
            const QRect limitInk = InkOnParent(*limit);
            if (limitInk.center().y() < ink.center().y())
                top = std::max(top, limitInk.bottom() + 2);
            else
                bottom = std::min(bottom, limitInk.top() - 2);
        }
        if (ink.height() > bottom - top + 1)
            continue;
        const int down = (top + bottom - ink.top() - ink.bottom()) / 2;
        symbol.shiftCaption({0, down});
        return;
    }
}

// Where, from want, an ink span of width fits with a blank column each side
// among the taken columns, between first and last; nothing where it does not.
std::optional<int> GapFor(const std::vector<bool> &taken, int width, int first, int last, int want)
{
    std::optional<int> best;
    for (int x = first; x + width - 1 <= last; ++x) {
        bool free = true;
        for (int column = x - 1; column <= x + width && free; ++column)
            free = column < 0 || column >= int(taken.size())
                   || !taken[static_cast<std::size_t>(column)];
        if (free && (!best || std::abs(x - want) < std::abs(*best - want)))
            best = x;
    }
    return best;
}

// The narrowest blank of the font itself: a thin space, or where the font
// has none, a space. A blank that only another font has would set Qt looking
// through the system's fonts for one as the window is first painted.
QChar NarrowBlank(const QFont &font)
{
    constexpr QChar thinSpace(0x2009);
    return QRawFont::fromFont(font).supportsCharacter(thinSpace) ? thinSpace : QChar(u' ');
}

// text, as line lays it out, with extra narrow blanks at the end of the first
// run of blanks that lies under the columns first..last, if any. (Where a
// font's letters are wider, the exponent's left edge may stand over the
// letter it belongs to, not over the blanks after it.)
QString Widened(const CaptionLabel &line, const QString &text, int first, int last, int extra)
{
    if (extra == 0)
        return text;
    const QFontMetrics metrics(line.font());
    const QRect contents = line.contentsRect().translated(line.pos());
    int start = contents.left();
    if (line.alignment() & Qt::AlignHCenter)
        start += (contents.width() - metrics.horizontalAdvance(text)) / 2;
    for (qsizetype end = 0; end < text.size(); ++end) {
        if (!text.at(end).isSpace() || (end + 1 < text.size() && text.at(end + 1).isSpace()))
            continue;
        qsizetype begin = end;
        while (begin > 0 && text.at(begin - 1).isSpace())
            --begin;
        const int left = start + metrics.horizontalAdvance(text.left(begin));
        const int right = start + metrics.horizontalAdvance(text.left(end + 1));
        if (begin > 0 && left <= last && first <= right)
            return text.left(end + 1) + QString(extra, NarrowBlank(line.font()))
                   + text.mid(end + 1);
    }
    return text;
}

// Exponents over a line of a formula, from the left: each in a gap of the
// line's letters, where the run of blanks under it grows by a thin space at
// a time where it must.
void ClearExponents(CaptionLabel &line, std::vector<CaptionLabel *> exponents)
{
    std::sort(exponents.begin(), exponents.end(),
              [](const CaptionLabel *a, const CaptionLabel *b) { return a->x() < b->x(); });
    const int width = line.parentWidget() ? line.parentWidget()->width() : 0;
    QString shown = line.text();
    for (CaptionLabel *exponent : exponents) {
        exponent->shiftCaption({});
        const QRect ink = InkOnParent(*exponent);
        bool placed = false;
        for (int extra = 0; extra <= 8 && !placed; ++extra) {
            const QString widened =
                Widened(line, shown, exponent->x(), exponent->geometry().right(), extra);
            line.drawInstead(widened);
            const std::optional<int> x = GapFor(InkColumns(line, width), ink.width(), exponent->x(),
                                                exponent->geometry().right(), ink.left());
            if (x) {
                shown = widened;
                exponent->shiftCaption({*x - ink.left(), 0});
                placed = true;
            }
        }
        if (!placed)
            line.drawInstead(shown);
    }
}

class FormulaCaptionsFit : public QObject {
public:
    explicit FormulaCaptionsFit(const std::vector<CaptionLabel *> &labels)
        : QObject(labels.front()), labels(labels)
    {
        for (CaptionLabel *label : labels)
            label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done) {
            done = true;
            fit();
        }
        return false;
    }

private:
    std::vector<CaptionLabel *> labels;
    bool done = false;

    void fit()
    {
        for (CaptionLabel *label : labels)
            label->fitCaption();
        // The formula's own size is that of its widest caption; symbols are
        // larger, limits and exponents smaller.
        const CaptionLabel *widest = *std::max_element(
            labels.begin(), labels.end(),
            [](const CaptionLabel *a, const CaptionLabel *b) { return a->width() < b->width(); });
        const int size = widest->font().pixelSize();
        std::vector<CaptionLabel *> symbols, lines, small;
        for (CaptionLabel *label : labels)
            (label->font().pixelSize() > size    ? symbols
             : label->font().pixelSize() == size ? lines
                                                 : small)
                .push_back(label);
        std::vector<CaptionLabel *> exponents = small;
        for (CaptionLabel *symbol : symbols) {
            std::vector<CaptionLabel *> limits;
            for (CaptionLabel *label : small)
                if (OverlapsAcross(*label, *symbol))
                    limits.push_back(label);
            std::erase_if(exponents, [&](CaptionLabel *label) {
                return std::find(limits.begin(), limits.end(), label) != limits.end();
            });
            if (!limits.empty())
                ClearLimits(*symbol, limits);
        }
        for (CaptionLabel *line : lines) {
            std::vector<CaptionLabel *> above;
            for (CaptionLabel *exponent : exponents)
                if (OverlapsAcross(*exponent, *line) && exponent->y() < line->y())
                    above.push_back(exponent);
            if (!above.empty())
                ClearExponents(*line, above);
        }
    }
};

} // namespace

void KeepFormulaCaptionsClear(const std::vector<CaptionLabel *> &labels)
{
    if (labels.size() < 2)
        return;
    new FormulaCaptionsFit(labels); // lives as long as its first label
}

namespace {

// Qt's line edits keep this many pixels between the text margins and the
// text, on each side.
constexpr int lineEditTextMargin = 2;
// What the fitted box keeps beside its frame.
constexpr int fittedTextMargin = 1;
// The smallest pixel size a fitted text takes, and the fewest pixels less
// than its design size.
constexpr int smallestPixelSize = 8;
constexpr int mostPixelsLess = 3;
// How far, and in which steps, a condensed font narrows further.
constexpr int tightestStretch = 70;
constexpr int stretchStep = 6;

class TextBoxFit : public QObject {
public:
    explicit TextBoxFit(QLineEdit &box)
        : QObject(&box), box(box), designFont(box.font()), designMargins(box.textMargins())
    {
        box.installEventFilter(this);
        connect(&box, &QLineEdit::textChanged, this, &TextBoxFit::fit);
    }

    void fit()
    {
        if (fitting)
            return;
        fitting = true;
        apply(designFont, designMargins);
        if (!fits()) {
            const QMargins smaller(fittedTextMargin - lineEditTextMargin, designMargins.top(),
                                   fittedTextMargin - lineEditTextMargin, designMargins.bottom());
            apply(designFont, smaller);
            for (int less = 0; !fits() && less <= mostPixelsLess; ++less) {
                QFont font = NarrowFont(designFont);
                const int pixels = designFont.pixelSize() - less;
                if (pixels < smallestPixelSize)
                    break;
                font.setPixelSize(pixels);
                apply(font, smaller);
                // A font drawn condensed, for want of a narrow cut, may be
                // condensed further before it gets smaller.
                const bool condensed = font.stretch() > 0 && font.stretch() < 100;
                for (int stretch = font.stretch() - stretchStep;
                     condensed && !fits() && stretch >= tightestStretch; stretch -= stretchStep) {
                    font.setStretch(stretch);
                    apply(font, smaller);
                }
            }
            if (!fits()) // it scrolls, at the design's look
                apply(designFont, designMargins);
        }
        fitting = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::StyleChange:
        case QEvent::Show:
            fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit &box;
    const QFont designFont;
    const QMargins designMargins;
    bool fitting = false;

    bool fits() const
    {
        return box.fontMetrics().horizontalAdvance(box.text()) + 1 <= TextLineWidth(box);
    }

    void apply(const QFont &font, const QMargins &margins)
    {
        if (box.font() != font)
            box.setFont(font);
        if (box.textMargins() != margins)
            box.setTextMargins(margins);
    }
};

} // namespace

int TextLineWidth(const QLineEdit &box)
{
    // The rectangle QLineEdit paints its text in, from the same style option.
    QStyleOptionFrame panel;
    panel.initFrom(&box);
    panel.rect = box.rect();
    panel.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &box) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    const QRect contents = box.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, &box)
                               .marginsRemoved(box.textMargins());
    return contents.width() - 2 * lineEditTextMargin;
}

void FitTextToBox(QLineEdit &box)
{
    (new TextBoxFit(box))->fit();
}

} // namespace Tovan::Ui
