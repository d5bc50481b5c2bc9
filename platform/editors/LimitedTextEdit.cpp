#include "platform/editors/LimitedTextEdit.h"
#include "platform/editors/TextLengthLimit.h"
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace editors {
namespace {

// Every line break of an inserted text as the one "\n" the document turns into a new line.
QString withNewlines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

QString LimitedTextEdit::fitted(const QString& inserted) const
{
    if (limit_ <= 0)
        return inserted;
    const QTextDocument* doc = document();
    const QTextCursor cursor = textCursor();
    // In the document a line break is one block separator; in Text it is two characters.
    const qsizetype length = doc->characterCount() - 1 + doc->blockCount() - 1;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const qsizetype selected = end - start + doc->findBlock(end).blockNumber() - doc->findBlock(start).blockNumber();
    const qsizetype added = inserted.size() + inserted.count(QLatin1Char('\n'));
    qsizetype excess = lengthOverLimit(length, length - selected + added, limit_);
    qsizetype keep = inserted.size();
    // A line break goes whole or not at all.
    while (excess > 0 && keep > 0)
        excess -= inserted.at(--keep) == QLatin1Char('\n') ? 2 : 1;
    return inserted.left(keep);
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    // The keys that QTextEdit types as text; the others (moves, shortcuts such as paste) are its own.
    const QString typed = event->text();
    if (limit_ > 0 && !isReadOnly() && !typed.isEmpty() && (typed.front().isPrint() || typed.front() == QLatin1Char('\t'))) {
        const QString kept = fitted(typed);
        if (kept.size() < typed.size()) {
            if (!kept.isEmpty())
                textCursor().insertText(kept);
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    if (limit_ > 0 && !committed.isEmpty()) {
        const QString kept = fitted(withNewlines(committed));
        if (kept != committed) {
            QInputMethodEvent cut(event->preeditString(), event->attributes());
            cut.setCommitString(kept, event->replacementStart(), event->replacementLength());
            QTextEdit::inputMethodEvent(&cut);
            return;
        }
    }
    QTextEdit::inputMethodEvent(event);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (limit_ <= 0 || !source || !source->hasText()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // The text box takes plain text only: what fits of it stands for the whole.
    QMimeData cut;
    cut.setText(fitted(withNewlines(source->text())));
    QTextEdit::insertFromMimeData(&cut);
}

} // namespace editors
