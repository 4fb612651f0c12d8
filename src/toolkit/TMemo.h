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
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TMemo(QWidget* parent, const QString& name);

    void SetBounds(int left, int top, int width, int height) {
        setGeometry(left, top, width, height);
    }
    // The whole text, its lines joined by CR LF.
    QString Text() const;
    // Replaces the whole text; CR LF, lone CR and LF all end a line.
    void SetText(const QString& text);
    QStringList Lines() const;
    void SetColors(TColor fontColor, TColor color);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }

protected:
    bool event(QEvent* event) override;
    // Pasted or dropped text goes in as plain text, whatever else the source offers. The source is
    // asked for its text once: a clipboard owner may answer one request and quit (a program that
    // exits right after copying, with no clipboard manager to keep its text), and a source asked
    // again then has nothing, not even a list of formats.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void appendSlice();

    // The part of the text still to come: m_rest from m_restFrom on, starting with the line break
    // that ends the part shown.
    QString m_rest;
    qsizetype m_restFrom = 0;
    QTimer* m_loader = nullptr;
};
