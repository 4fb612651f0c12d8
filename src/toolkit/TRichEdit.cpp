#include "toolkit/TRichEdit.h"

#include <QTextDocument>

TRichEdit::TRichEdit(QWidget* parent, const QString& name)
    : TMemo(parent, name) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A narrow inset, so that the three lines the message window is made for fit inside its
    // border.
    document()->setDocumentMargin(1);
}
