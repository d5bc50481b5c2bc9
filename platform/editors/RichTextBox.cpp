#include "platform/editors/RichTextBox.h"
#include "platform/editors/EditorChecks.h"
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace editors {

RichTextBox::RichTextBox(QWidget* parent) : EditorBase(new QTextEdit(parent), events)
{
    QTextEdit* box = edit();
    box->setAcceptRichText(false);
    watchChildren();
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [this](int position, int removed, int added) { onContentsChange(position, removed, added); });
    QObject::connect(box, &QTextEdit::textChanged, box, [this] {
        const QString now = text();
        if (now == lastText_)
            return; // a change of formatting only
        lastText_ = now;
        raise(events.Change);
    });
}

QTextEdit* RichTextBox::edit() const { return static_cast<QTextEdit*>(widget()); }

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
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    programmatic_ = true;
    edit()->setPlainText(plain);
    programmatic_ = false;
}

namespace {
// Positions in text() count CR LF as two characters, in the document as one.
int documentPosition(const QString& plain, int32_t position)
{
    int textPos = 0;
    int docPos = 0;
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
}

void RichTextBox::onContentsChange(int position, int, int added)
{
    if (programmatic_ || maxLength_ <= 0 || added <= 0)
        return;
    const int excess = int(text().size()) - maxLength_;
    if (excess <= 0)
        return;
    // Drop the end of what the user just typed or pasted.
    QTextCursor cursor(edit()->document());
    const int keep = std::max(0, added - excess);
    cursor.setPosition(position + keep);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void RichTextBox::applyBackColor(const QColor& color)
{
    QPalette palette = edit()->viewport()->palette();
    palette.setColor(QPalette::Base, color);
    edit()->setPalette(palette);
}

} // namespace editors
