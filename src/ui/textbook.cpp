#include "ui/textbook.h"

#include "core/textbookline.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QStringList>
#include <QTextCursor>

namespace Tovan::Ui {

namespace {

// The width of text in font with the format's vertical alignment, as a
// line of a QTextLayout lays it out on device.
qreal ScriptWidth(const QString &text, const QFont &font, QPaintDevice *device,
                  QTextCharFormat::VerticalAlignment alignment)
{
    QTextLayout layout(text, font, device);
    QTextCharFormat format;
    format.setVerticalAlignment(alignment);
    layout.setFormats({{0, static_cast<int>(text.size()), format}});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return line.naturalTextWidth();
}

bool HasAll(const QRawFont &font, const QString &characters)
{
    for (QChar character : characters)
        if (!font.supportsCharacter(character))
            return false;
    return true;
}

// The font for superscripts: see RaisedFont.
QFont FindRaisedFont(const QFont &font)
{
    // The digits: a font without ⁱ or ⁺ is still the one for them.
    const QString raised = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    if (HasAll(QRawFont::fromFont(font), raised))
        return font;
    QTextLayout layout(QStringLiteral("⁴"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return font;
    QFont fallback = font;
    fallback.setFamilies({runs.front().rawFont().familyName()});
    if (HasAll(QRawFont::fromFont(fallback), raised))
        return fallback;
    // The system's fallback for ⁴ may lack some of the others (under wine it
    // does): the first installed family that has them all.
    for (const QString &family : QFontDatabase::families()) {
        QFont candidate = font;
        candidate.setFamilies({family});
        const QRawFont raw = QRawFont::fromFont(candidate);
        if (raw.familyName() == family && HasAll(raw, raised))
            return candidate;
    }
    return font;
}

} // namespace

QFont RaisedFont(const QFont &font)
{
    // Asked for each superscript of a list of thousands of lines: found once
    // for each font (the window's thread alone asks).
    // Families only: no font outlives the application.
    static QHash<QString, QStringList> found;
    const QString key = font.key();
    auto known = found.constFind(key);
    if (known == found.constEnd())
        known = found.insert(key, FindRaisedFont(font).families());
    QFont raised = font;
    raised.setFamilies(*known);
    return raised;
}

QList<TextbookPiece> TextbookPieces(std::string_view line, const QFont &font, QPaintDevice *device,
                                    const QTextCharFormat &base)
{
    const std::vector<TextbookRun> runs = TextbookRuns(line);
    QList<TextbookPiece> pieces;
    qreal lowerWidth = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const QString text = QString::fromStdString(runs[i].text);
        QTextCharFormat format = base;
        switch (runs[i].script) {
        case Script::Normal:
            break;
        case Script::Lower:
            format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            lowerWidth = ScriptWidth(text, font, device, QTextCharFormat::AlignSubScript);
            break;
        case Script::Joint: {
            // Kept in the text, so that a screen reader and a copy read
            // "PR11;1,4,4,2", but drawn as nothing: tiny, clear, and
            // stepping back over the m below, so that the parts stand above it.
            QFont tiny = font;
            tiny.setPixelSize(1);
            format.setFont(tiny, QTextCharFormat::FontPropertiesSpecifiedOnly);
            format.setForeground(Qt::transparent);
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(-lowerWidth
                                        - QFontMetricsF(tiny, device).horizontalAdvance(text));
            break;
        }
        case Script::Upper: {
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            // Parts narrower than the m below end where the m ends.
            const qreal width = ScriptWidth(text, font, device, QTextCharFormat::AlignSuperScript);
            if (width < lowerWidth && text.size() > 0) {
                pieces.append({text.left(text.size() - 1), format});
                QTextCharFormat last = format;
                last.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                last.setFontLetterSpacing(lowerWidth - width);
                pieces.append({text.right(1), last});
                continue;
            }
            break;
        }
        case Script::Raised:
            format.setFont(RaisedFont(font));
            break;
        }
        pieces.append({text, format});
    }
    return pieces;
}

void InsertTextbookLine(QTextCursor &cursor, std::string_view line, const QFont &font,
                        const QTextCharFormat &base)
{
    for (const TextbookPiece &piece : TextbookPieces(line, font, nullptr, base))
        cursor.insertText(piece.text, piece.format);
}

QString TextbookText(const QList<TextbookPiece> &pieces, QList<QTextLayout::FormatRange> &formats)
{
    QString text;
    for (const TextbookPiece &piece : pieces) {
        formats.append(
            {static_cast<int>(text.size()), static_cast<int>(piece.text.size()), piece.format});
        text += piece.text;
    }
    return text;
}

} // namespace Tovan::Ui
