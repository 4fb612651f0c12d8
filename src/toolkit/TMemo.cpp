#include "toolkit/TMemo.h"

#include "toolkit/SunkenBorder.h"
#include "toolkit/TEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace {

// One slice of a long text: at most this many lines (or pieces of a line), or the ones that
// reach this many characters; about 10 ms of work on a slow machine.
constexpr int SliceLines = 1000;
constexpr qsizetype SliceChars = 64 * 1024;

// The longest piece of a line: laid out in a few milliseconds, whatever the script.
constexpr qsizetype PieceChars = 4096;
// How far back from that length a place to end the piece is looked for.
constexpr qsizetype PieceLookBack = 256;

// Marks a paragraph that goes on with the line of the one before it.
constexpr int GoesOnWithLine = QTextFormat::UserProperty + 1;

bool goesOnWithLine(const QTextBlock& block) {
    return block.blockFormat().boolProperty(GoesOnWithLine);
}

QTextBlockFormat pieceFormat() {
    QTextBlockFormat format;
    format.setProperty(GoesOnWithLine, true);
    return format;
}

// Every way the document would take a character as the end of a paragraph, as LF.
QString withLfBreaks(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar& c : lines) {
        if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
            c == QChar(0xFDD1))
            c = u'\n';
    }
    return lines;
}

bool strongIn(QChar c, bool rightToLeft) {
    switch (c.direction()) {
    case QChar::DirL:
        return !rightToLeft;
    case QChar::DirR:
    case QChar::DirAL:
        return rightToLeft;
    default:
        return false;
    }
}

// Where the piece of `line` that starts at `from` ends: the whole rest when it is short enough,
// else the last place in reach where the line may wrap, best one before a character of the line's
// own direction, so that the next piece is ordered as the line is; failing any, at the length
// limit, never inside a surrogate pair or before a combining mark.
qsizetype pieceEnd(QStringView line, qsizetype from, bool rightToLeft) {
    const qsizetype limit = from + PieceChars;
    if (limit >= line.size())
        return line.size();
    const qsizetype reach = limit - PieceLookBack;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line.mid(reach, PieceLookBack + 1));
    breaks.toEnd();
    qsizetype any = -1;
    for (qsizetype at = breaks.toPreviousBoundary(); at > 0; at = breaks.toPreviousBoundary()) {
        if (at > PieceLookBack)
            continue;
        if (strongIn(line[reach + at], rightToLeft))
            return reach + at;
        if (any < 0)
            any = reach + at;
    }
    if (any > 0)
        return any;
    qsizetype end = limit;
    while (end > from + 1 && (line[end].isLowSurrogate() || line[end].isMark()))
        --end;
    return end;
}

} // namespace

QString JoinCrLf(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

QTextOption::WrapMode WrapModeFor(const QString& text) {
    constexpr qsizetype LongestWord = 256;
    qsizetype run = 0;
    for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongestWord)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

TMemo::TMemo(QWidget* parent, const QString& name)
    : QPlainTextEdit(parent) {
    setObjectName(name);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UseSunkenBorder(this);
    SetColors(clBlack, clWhite);
}

bool TMemo::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint)
        PaintSunkenBorder(this);
    return handled;
}

QString TMemo::documentText(int from, int to) const {
    QString text;
    text.reserve(std::max(0, to - from));
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // The break before this paragraph lies in the range.
        if (block.position() > from && !goesOnWithLine(block))
            text += QLatin1Char('\n');
        const int start = std::max(from - block.position(), 0);
        const int end = std::min(to - block.position(), block.length() - 1);
        if (end > start)
            text += QStringView(block.text()).mid(start, end - start);
    }
    // A line break typed with Shift+Enter stays inside its paragraph; in the text it is one too.
    return text.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

QString TMemo::Text() const {
    QString text = documentText(0, document()->characterCount() - 1);
    if (m_restLeft) {
        if (m_restStartsLine)
            text += QLatin1Char('\n');
        text += QStringView(m_rest).mid(m_restFrom);
    }
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QStringList TMemo::Lines() const {
    return Text().split(QStringLiteral("\r\n"));
}

void TMemo::SetText(const QString& text) {
    if (text == m_given && document()->revision() == m_givenRevision)
        return;
    if (m_loader)
        m_loader->stop();
    // Emptied first: a change of wrapping lays out again whatever text is there.
    clear();
    setWordWrapMode(WrapModeFor(text));

    m_rest = withLfBreaks(text);
    m_restFrom = 0;
    m_lineEnd = -1;
    m_restStartsLine = true;
    m_restLeft = true;
    m_given = text;
    // Slices put in by the program are no edits of the user's to undo.
    document()->setUndoRedoEnabled(false);
    appendSlice();
    moveCursor(QTextCursor::Start);
    if (!m_restLeft)
        return;
    if (!m_loader) {
        m_loader = new QTimer(this);
        m_loader->setInterval(0);
        connect(m_loader, &QTimer::timeout, this, &TMemo::appendSlice);
    }
    m_loader->start();
}

void TMemo::appendSlice() {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // One change for the document's layout, which then lays out only what it shows.
    cursor.beginEditBlock();
    qsizetype chars = 0;
    for (int pieces = 0; m_restLeft && pieces < SliceLines && chars < SliceChars; ++pieces) {
        if (m_lineEnd < m_restFrom) {
            m_lineEnd = m_rest.indexOf(QLatin1Char('\n'), m_restFrom);
            if (m_lineEnd < 0)
                m_lineEnd = m_rest.size();
            m_lineRightToLeft =
                QStringView(m_rest).mid(m_restFrom, m_lineEnd - m_restFrom).isRightToLeft();
        }
        const QStringView line = QStringView(m_rest).left(m_lineEnd);
        const qsizetype end = pieceEnd(line, m_restFrom, m_lineRightToLeft);
        // The first piece goes into the paragraph the emptied document has.
        if (m_restFrom > 0)
            cursor.insertBlock(m_restStartsLine ? QTextBlockFormat() : pieceFormat());
        cursor.insertText(line.mid(m_restFrom, end - m_restFrom).toString());
        chars += end - m_restFrom;
        m_restStartsLine = end == m_lineEnd;
        m_restFrom = m_restStartsLine ? end + 1 : end;
        m_restLeft = m_restFrom <= m_rest.size();
    }
    cursor.endEditBlock();
    m_givenRevision = document()->revision();
    if (m_restLeft)
        return;
    if (m_loader)
        m_loader->stop();
    m_rest.clear();
    m_restFrom = 0;
    document()->setUndoRedoEnabled(true);
    m_givenRevision = document()->revision();
}

void TMemo::SetColors(TColor fontColor, TColor color) {
    SetFieldColors(this, fontColor, color);
    // The scroll bar keeps the window's grey, not the field's colour.
    QPalette bar = verticalScrollBar()->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        bar.setColor(group, QPalette::Window, ToQColor(clBtnFace));
        bar.setColor(group, QPalette::Button, ToQColor(clBtnFace));
        bar.setColor(group, QPalette::Base, ToQColor(0xE0E0E0));
        bar.setColor(group, QPalette::ButtonText, ToQColor(clBlack));
        bar.setColor(group, QPalette::WindowText, ToQColor(clBlack));
    }
    verticalScrollBar()->setPalette(bar);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    const QString text = source ? source->text() : QString();
    if (text.isEmpty())
        return;
    if (WrapModeFor(text) == QTextOption::WrapAnywhere)
        setWordWrapMode(QTextOption::WrapAnywhere);
    // Its lines start paragraphs of their own, and long ones go in as pieces, as SetText puts
    // them: the document's own insertion would give every new paragraph the format of the one
    // the caret is in, a piece's mark included.
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QString lines = withLfBreaks(text);
    qsizetype from = 0;
    for (bool startsLine = false;;) {
        qsizetype lineEnd = lines.indexOf(QLatin1Char('\n'), from);
        if (lineEnd < 0)
            lineEnd = lines.size();
        const QStringView line = QStringView(lines).left(lineEnd);
        const bool rightToLeft = line.mid(from).isRightToLeft();
        do {
            const qsizetype end = pieceEnd(line, from, rightToLeft);
            if (from > 0)
                cursor.insertBlock(startsLine ? QTextBlockFormat() : pieceFormat());
            cursor.insertText(line.mid(from, end - from).toString());
            startsLine = false;
            from = end;
        } while (from < lineEnd);
        if (lineEnd == lines.size())
            break;
        from = lineEnd + 1;
        startsLine = true;
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* TMemo::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(documentText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    QTextCursor cursor = textCursor();
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Enter inside a piece ends the line there: the paragraph it starts begins a line.
    QTextCursor start = cursor;
    start.setPosition(cursor.selectionStart());
    if (event->matches(QKeySequence::InsertParagraphSeparator) && goesOnWithLine(start.block())) {
        cursor.insertBlock(QTextBlockFormat());
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    // At a break between pieces the caret stands beside both: Backspace and Delete are meant for
    // the character beyond the break, and a piece left empty goes with its break.
    const bool back =
        event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
    const bool forward = event->matches(QKeySequence::Delete);
    if (!cursor.hasSelection() && (back || forward)) {
        const int before = cursor.position();
        while (back && cursor.atBlockStart() && goesOnWithLine(cursor.block())) {
            if (cursor.block().length() == 1)
                cursor.deletePreviousChar();
            else
                cursor.movePosition(QTextCursor::PreviousCharacter);
        }
        while (forward && cursor.atBlockEnd() && goesOnWithLine(cursor.block().next())) {
            if (cursor.block().next().length() == 1)
                cursor.deleteChar();
            else
                cursor.movePosition(QTextCursor::NextCharacter);
        }
        if (cursor.position() != before)
            setTextCursor(cursor);
    }
    QPlainTextEdit::keyPressEvent(event);
}
