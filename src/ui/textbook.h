// A line of the "Càlcul" text set as a textbook sets it, for the window's
// text and for the printed page alike: the core's runs (core/textbookline.h)
// in Qt's character formats. Operands below their symbol, PR's parts above
// its m, superscripts all from one font, and the blanks of a chain that may
// not end a line as no-break spaces.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>

#include <string_view>

class QPaintDevice;
class QTextCursor;

namespace Tovan::Ui {

struct TextbookPiece {
    QString text;
    QTextCharFormat format;
};

// The pieces of a line in font, measured on device (the screen when null),
// each format the base one with its script's changes.
QList<TextbookPiece> TextbookPieces(std::string_view line, const QFont &font,
                                    QPaintDevice *device = nullptr,
                                    const QTextCharFormat &base = {});

// The pieces inserted at the cursor.
void InsertTextbookLine(QTextCursor &cursor, std::string_view line, const QFont &font,
                        const QTextCharFormat &base = {});

// The pieces as one text and its formats, for a QTextLayout.
QString TextbookText(const QList<TextbookPiece> &pieces, QList<QTextLayout::FormatRange> &formats);

// The font that draws every superscript character the working writes: the
// given one where it has all ten digits, else the one the system falls back to
// for "⁴", so that ² and ⁴ never come from two fonts.
QFont RaisedFont(const QFont &font);

} // namespace Tovan::Ui
