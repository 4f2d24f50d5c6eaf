/*
 * Sets lines of text as Qt text layouts measured on the print device and draws their rows down the
 * pages. PrintWorkings splits a working's lines into runs of numbered lines, which go to
 * Pages::list, and the rest, which go to Pages::paragraph. Both draw at y, the shared height on
 * the current page, and call nextPage when the room above bottom runs out. A page gets its top
 * when it starts and its number when it is left, so finish() has to come last to number the final
 * page.
 */
#include "ui/textbookprint.h"

#include "ui/textbook.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Tovan::Ui {

namespace {

// A heading is this much larger than the text.
constexpr qreal headingScale = 1.3;

// "12. abc": a line of a list of arrangements.
bool IsListed(const std::string &line)
{
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    // For "12. abc" digits is 2 and the two characters from there are ". ", so it counts; "12.5"
    // has ".5" there and does not. An empty line stops at digits > 0.
    return digits > 0 && line.compare(digits, 2, ". ") == 0;
}

// The rows are stacked from 0 within the layout, not on a page; whoever draws one has to take off
// its y(). Measuring on the device keeps the widths the same as those printed.
std::unique_ptr<QTextLayout> LaidOut(const std::string &line, const QFont &font,
                                     QPaintDevice *device, qreal width)
{
    QTextCharFormat base;
    base.setFont(font);
    QList<QTextLayout::FormatRange> formats;
    const QString text = TextbookText(TextbookPieces(line, font, device, base), formats);
    auto layout = std::make_unique<QTextLayout>(text, font, device);
    layout->setFormats(formats);
    QTextOption option;
    // A step longer than the whole line (a number of hundreds of digits)
    // breaks where it must.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(width);
        row.setPosition({0, y});
        y += row.height();
    }
    layout->endLayout();
    return layout;
}

class Pages {
public:
    // The members are initialised in the order they are declared, and each size builds on earlier
    // ones: metrics gives lineHeight, that gives top and bottom, and y starts at top. Two line
    // heights stay free above for the head and its rule, and two below for the page number.
    Pages(QPagedPaintDevice &device, const QFont &font)
        : device(device), font(font), painter(&device), metrics(font, &device),
          lineHeight(metrics.lineSpacing()), width(device.width()), top(2 * lineHeight),
          bottom(device.height() - 2 * lineHeight), y(top)
    {
    }

    bool active() const { return painter.isActive(); }

    // The head changes before a page can break, so a page begun here already bears the new
    // working's. If the working starts lower on a page in use, that page keeps the head it was
    // drawn with. With a lineHeight of 20 and bottom at 960, a heading that would start below 880
    // moves to a new page.
    void startWorking(const PrintedWorking &working)
    {
        head = working.head;
        if (!pageStarted) {
            startPage();
        } else {
            y += lineHeight;
            // A heading and its first lines, or a new page.
            if (y + 4 * lineHeight > bottom)
                nextPage();
        }
        QFont headingFont = font;
        // pointSizeF() is -1 for a font sized in pixels, so the font has to be one sized in
        // points.
        headingFont.setPointSizeF(font.pointSizeF() * headingScale);
        headingFont.setBold(true);
        paragraph(working.heading, headingFont);
        y += lineHeight / 2;
    }

    void paragraph(const std::string &line, const QFont &lineFont)
    {
        const std::unique_ptr<QTextLayout> layout = LaidOut(line, lineFont, &device, width);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine row = layout->lineAt(i);
            // The test is made row by row, so a long line may continue on the next page. nextPage
            // sets y back to top before the row is drawn.
            if (y + row.height() > bottom)
                nextPage();
            // A row at 40 within its layout, with y at 100, is drawn from 60 and so lands at 100.
            row.draw(&painter, QPointF(0, y - row.y()));
            y += row.height();
        }
    }

    // Numbered lines down the page's columns, as many columns as fit.
    void list(const std::vector<std::string> &items)
    {
        std::vector<std::unique_ptr<QTextLayout>> layouts;
        qreal widest = 0;
        for (const std::string &item : items) {
            layouts.push_back(LaidOut(item, font, &device, width));
            widest = std::max(widest, layouts.back()->lineAt(0).naturalTextWidth());
        }
        const qreal gap = metrics.horizontalAdvance(QStringLiteral("MMM"));
        // n columns take n widths and n - 1 gaps, hence the gap added to the page's width. With a
        // width of 1000, a gap of 50 and a widest item of 160, 1050 / 210 gives 5 columns, which
        // fill 5 * 160 + 4 * 50 = 1000 exactly.
        const int columns =
            std::max(1, static_cast<int>(std::floor((width + gap) / (widest + gap))));
        const bool oneLineEach =
            std::all_of(layouts.begin(), layouts.end(),
                        [](const auto &layout) { return layout->lineCount() == 1; });
        // The columns below draw just the first row of an item, so one item that wraps sends the
        // whole list through paragraph, which draws all rows.
        if (columns == 1 || !oneLineEach) {
            for (const std::string &item : items)
                paragraph(item, font);
            return;
        }
        std::size_t next = 0;
        while (next < items.size()) {
            const int rows = static_cast<int>(std::floor((bottom - y) / lineHeight));
            if (rows < 1) {
                nextPage();
                continue;
            }
            const std::size_t room = static_cast<std::size_t>(rows) * columns;
            const std::size_t count = std::min(room, items.size() - next);
            // A page's part of the list fills its columns evenly, top to bottom.
            const std::size_t used = (count + columns - 1) / columns;
            // Items run down a column before the next one starts: 7 items in 3 columns give used =
            // 3, so items 0 to 2 stand in the first column, 3 to 5 in the second and 6 in the
            // third. As count is at most rows * columns, used never exceeds rows.
            for (std::size_t k = 0; k < count; ++k) {
                const QTextLine row = layouts[next + k]->lineAt(0);
                const qreal x = static_cast<qreal>(k / used) * (widest + gap);
                row.draw(&painter,
                         QPointF(x, y + static_cast<qreal>(k % used) * lineHeight - row.y()));
            }
            next += count;
            y += static_cast<qreal>(used) * lineHeight;
            // Without this test a list that ends exactly at the bottom would leave an empty page
            // behind it.
            if (next < items.size())
                nextPage();
        }
    }

    void finish()
    {
        if (pageStarted)
            foot();
        painter.end();
    }

private:
    // The first page needs no newPage(), since the device already opens on one. A head too long
    // for the width shows its first row alone, as the text begins at top, right under the rule.
    void startPage()
    {
        pageStarted = true;
        ++number;
        y = top;
        // The problem and its count, over a rule.
        const std::unique_ptr<QTextLayout> layout = LaidOut(head, font, &device, width);
        layout->lineAt(0).draw(&painter, QPointF(0, 0));
        const qreal rule = lineHeight * 1.3;
        painter.drawLine(QPointF(0, rule), QPointF(width, rule));
    }

    void foot()
    {
        const QString text = QString::number(number);
        const qreal x = (width - metrics.horizontalAdvance(text)) / 2;
        painter.setFont(font);
        // drawText takes the baseline, so the ascent is added to put the number's upper edge one
        // lineHeight above the page's end.
        painter.drawText(QPointF(x, device.height() - lineHeight + metrics.ascent()), text);
    }

    // The number has to be drawn before newPage(), after which the painter can no longer reach the
    // old page.
    void nextPage()
    {
        foot();
        device.newPage();
        startPage();
    }

    QPagedPaintDevice &device;
    QFont font;
    QPainter painter;
    QFontMetricsF metrics;
    qreal lineHeight;
    qreal width;
    qreal top;
    qreal bottom;
    // Where the upper edge of the next row goes.
    qreal y;
    std::string head;
    bool pageStarted = false;
    int number = 0;
};

} // namespace

bool PrintWorkings(QPagedPaintDevice &device, const std::vector<PrintedWorking> &workings,
                   const QFont &font)
{
    Pages pages(device, font);
    // A painter that could not begin on the device is inactive; the check comes before anything is
    // drawn.
    if (!pages.active())
        return false;
    for (const PrintedWorking &working : workings) {
        pages.startWorking(working);
        std::size_t i = 0;
        while (i < working.lines.size()) {
            if (!IsListed(working.lines[i])) {
                pages.paragraph(working.lines[i++], font);
                continue;
            }
            // Neighbouring numbered lines are gathered first, because the column width depends on
            // the widest of them. A line of another kind ends the run, and a later run gets
            // columns of its own.
            std::vector<std::string> items;
            while (i < working.lines.size() && IsListed(working.lines[i]))
                items.push_back(working.lines[i++]);
            pages.list(items);
        }
    }
    pages.finish();
    return true;
}

} // namespace Tovan::Ui
