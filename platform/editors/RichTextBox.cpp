/*
 * Presents a LimitedTextEdit holding plain text as a text whose line breaks are CR LF, converting
 * both text and caret positions between the document's one-character breaks and the component's
 * two. Change is raised only when that CR LF text differs from the last text seen, so a change of
 * formatting alone stays quiet. MaxLength is handed to the edit, which fits what the user puts in,
 * and fittedAtEnd applies the same fitInsertion rule to text added at the end.
 */
#include "platform/editors/RichTextBox.h"
#include "platform/editors/EditorChecks.h"
#include "platform/editors/LimitedTextEdit.h"
#include "platform/editors/TextLengthLimit.h"
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>

namespace editors {

RichTextBox::RichTextBox(QWidget* parent) : EditorBase(new LimitedTextEdit(parent), events)
{
    QTextEdit* box = edit();
    box->setAcceptRichText(false);
    watchChildren();
    QObject::connect(box, &QTextEdit::textChanged, box, [this] {
        const QString now = text();
        // lastText_ starts empty, so clearing an already empty box raises nothing.
        if (now == lastText_)
            return; // a change of formatting only
        lastText_ = now;
        raise(events.Change);
    });
}

LimitedTextEdit* RichTextBox::edit() const { return static_cast<LimitedTextEdit*>(widget()); }

// QTextDocument keeps lines as paragraphs; the component's text joins them with CR LF.
QString RichTextBox::text() const
{
    QString plain = edit()->toPlainText();
    plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return plain;
}

void RichTextBox::setText(const QString& text)
{
    QString plain = text;
    // "a\r\nb" becomes the document's "a\nb"; a lone CR is left as it is.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit()->setPlainText(plain);
}

namespace {
// Positions in text() count CR LF as two characters, in the document as one.
int documentPosition(const QString& plain, int32_t position)
{
    int textPos = 0;
    int docPos = 0;
    // For "ab\ncd" and position 4, 'a' and 'b' count 1 each and the break 2, so the loop stops at
    // document position 3; position 3, between CR and LF, also gives 3, just after the break.
    while (docPos < plain.size() && textPos < position) {
        textPos += plain.at(docPos) == QLatin1Char('\n') ? 2 : 1;
        ++docPos;
    }
    return docPos;
}
} // namespace

int32_t RichTextBox::selStart() const
{
    const QString plain = edit()->toPlainText();
    const int docPos = edit()->textCursor().position();
    // Each break before the caret adds one: caret 3 in "ab\ncd" reads as 4.
    return docPos + int32_t(plain.left(docPos).count(QLatin1Char('\n')));
}

void RichTextBox::setSelStart(int32_t position)
{
    requireNonNegative(position, "SelStart");
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(documentPosition(edit()->toPlainText(), position));
    edit()->setTextCursor(cursor);
}

void RichTextBox::setMaxLength(int32_t length)
{
    requireNonNegative(length, "MaxLength");
    maxLength_ = length;
    edit()->setLimit(length);
}

QString RichTextBox::fittedAtEnd(const QString& added) const
{
    // Nothing is replaced, and the length counted is Text's, with CR LF.
    return fitInsertion(added, text().size(), 0, maxLength_);
}

void RichTextBox::applyBackColor(const QColor& color)
{
    QPalette palette = edit()->viewport()->palette();
    palette.setColor(QPalette::Base, color);
    edit()->setPalette(palette);
}

} // namespace editors
