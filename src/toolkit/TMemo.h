#pragma once

#include "toolkit/Colors.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextOption>

class QTimer;

// Lines joined as the program hands text on: CR LF between lines, none after the last.
QString JoinCrLf(const QStringList& lines);
// How a text box should wrap this text. Qt's search for a word boundary in a run that has none
// takes time that grows with the square of the run: a megabyte without a blank would freeze the
// window for a minute. Such a run cannot fit on a line anyway, so a text holding one wraps
// anywhere, which is linear; ordinary text wraps at word boundaries.
QTextOption::WrapMode WrapModeFor(const QString& text);

// A plain-text box of several lines with a vertical scroll bar. Long lines wrap at the width.
// Tab moves on to the next control; Enter starts a new line.
//
// A long text shows its beginning at once and the rest follows from the event loop, a slice of
// lines at a time: building a text document costs microseconds per line, so a hundred thousand
// lines put in at once would freeze the window for half a second. Text() has all of it at once.
//
// Qt lays out a paragraph whole, at every change in it, at a microsecond or more a character (far
// more with tabs, ideographs or mixed directions): a line of a megabyte would hold the window for
// a second at each key. So a line longer than a few thousand characters is held as several
// paragraphs, pieces that end where the line may wrap; each after the first is marked as going on
// with the line, and the breaks between them are no part of the text: Text(), a copy, a drag,
// Enter, Backspace and Delete all treat the pieces of a line as one line. On screen such a line
// starts a new row at each piece, where it might have gone on.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TMemo(QWidget* parent, const QString& name);

    void SetBounds(int left, int top, int width, int height) {
        setGeometry(left, top, width, height);
    }
    // The whole text, its lines joined by CR LF.
    QString Text() const;
    // Replaces the whole text; CR LF, lone CR and LF all end a line. The text it shows already,
    // with nothing typed since, is left as it is (and so is the caret).
    void SetText(const QString& text);
    QStringList Lines() const;
    void SetColors(TColor fontColor, TColor color);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A copy or a drag carries the plain text alone.
    QMimeData* createMimeDataFromSelection() const override;
    // Pasted or dropped text goes in as plain text, whatever else the source offers. The source is
    // asked for its text once: a clipboard owner may answer one request and quit (a program that
    // exits right after copying, with no clipboard manager to keep its text), and a source asked
    // again then has nothing, not even a list of formats.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void appendSlice();
    // The document's text from one position to another, the pieces of a line joined, lines ended
    // by LF.
    QString documentText(int from, int to) const;

    // The part of the text still to come (its line breaks LF alone): m_rest from m_restFrom on,
    // a new line or the rest of the line shown last as m_restStartsLine says, the line ending at
    // m_lineEnd and written as m_lineRightToLeft says; m_restLeft while any of it is still to
    // come, an empty last line too.
    QString m_rest;
    qsizetype m_restFrom = 0;
    qsizetype m_lineEnd = 0;
    bool m_restStartsLine = false;
    bool m_lineRightToLeft = false;
    bool m_restLeft = false;
    QTimer* m_loader = nullptr;
    // The text last set, and the document's revision once it was all in: the same text set
    // again over an untouched document changes nothing.
    QString m_given;
    int m_givenRevision = -1;
};
