#include "toolkit/TRichEdit.h"

TRichEdit::TRichEdit(QWidget* parent, const QString& name)
    : TMemo(parent, name) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
