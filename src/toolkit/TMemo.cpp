#include "toolkit/TMemo.h"

#include "toolkit/SunkenBorder.h"
#include "toolkit/TEdit.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// One slice of a long text: at most this many lines, or the lines that reach this many
// characters; about 10 ms of work on a slow machine. A line is never cut.
constexpr int SliceLines = 1000;
constexpr qsizetype SliceChars = 64 * 1024;

// Where the slice that starts at `from` ends: at a line break, or at the end of the text.
qsizetype sliceEnd(const QString& text, qsizetype from) {
    int lines = 0;
    for (qsizetype i = from;; ++i) {
        i = text.indexOf(QLatin1Char('\n'), i);
        if (i < 0)
            return text.size();
        if (++lines >= SliceLines || i - from >= SliceChars)
            return i;
    }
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

QString TMemo::Text() const {
    // The document keeps its own paragraph separators; plain text gives them as LF.
    QString text = toPlainText();
    text.append(QStringView(m_rest).mid(m_restFrom));
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QStringList TMemo::Lines() const {
    return Text().split(QStringLiteral("\r\n"));
}

void TMemo::SetText(const QString& text) {
    if (m_loader)
        m_loader->stop();
    m_rest.clear();
    m_restFrom = 0;
    // Emptied first: a change of wrapping lays out again whatever text is there.
    clear();
    setWordWrapMode(WrapModeFor(text));

    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const qsizetype shown = sliceEnd(lines, 0);
    if (shown == lines.size()) {
        setPlainText(lines);
        document()->setUndoRedoEnabled(true);
        return;
    }
    // Slices put in by the program are no edits of the user's to undo.
    document()->setUndoRedoEnabled(false);
    setPlainText(lines.left(shown));
    m_rest = std::move(lines);
    m_restFrom = shown;
    if (!m_loader) {
        m_loader = new QTimer(this);
        m_loader->setInterval(0);
        connect(m_loader, &QTimer::timeout, this, &TMemo::appendSlice);
    }
    m_loader->start();
}

void TMemo::appendSlice() {
    const qsizetype end = sliceEnd(m_rest, m_restFrom + 1);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_rest.mid(m_restFrom, end - m_restFrom));
    m_restFrom = end;
    if (m_restFrom < m_rest.size())
        return;
    m_loader->stop();
    m_rest.clear();
    m_restFrom = 0;
    document()->setUndoRedoEnabled(true);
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
    insertPlainText(text);
}
