#include "platform/editors/LimitedTextEdit.h"
#include "platform/editors/TextLengthLimit.h"
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>

namespace editors {
namespace {

// Every line break of an inserted text as the one "\n" the document turns into a new line. A
// line separator is one too: Text reads it as CR LF like any other.
QString withNewlines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// What the text edit types for a key ("\n" for the keys that break the line), by the test the
// text edit itself makes: a format character, a printable one, one for private use, a surrogate
// pair or a tab, but nothing from a Ctrl or Ctrl+Shift chord.
QString typedText(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::InsertParagraphSeparator) || event.matches(QKeySequence::InsertLineSeparator))
        return QStringLiteral("\n");
    const QString text = event.text();
    if (text.isEmpty())
        return {};
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers chord = event.modifiers();
    if (chord == Qt::ControlModifier || chord == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse || first == QLatin1Char('\t') ||
        (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()))
        return text;
    return {};
}

// The plain text of a clipboard or a drag. The text edit would take markdown before plain text,
// formatted, even with rich text off; this box takes the plain text, and from a source that
// offers only markdown or HTML, the text they show (without the marks of their images).
QString plainTextOf(const QMimeData& source)
{
    static const QString markdown = QStringLiteral("text/markdown");
    if (source.hasText())
        return source.text();
    QTextDocumentFragment shown;
    if (source.hasFormat(markdown))
        shown = QTextDocumentFragment::fromMarkdown(QString::fromUtf8(source.data(markdown)));
    else if (source.hasHtml())
        shown = QTextDocumentFragment::fromHtml(source.html());
    else
        return {};
    return shown.toPlainText().remove(QChar::ObjectReplacementCharacter);
}

} // namespace

QString LimitedTextEdit::fitted(const QString& inserted, qsizetype replaced) const
{
    return fitInsertion(inserted, documentTextLength(toPlainText()), replaced, limit_, LineBreaks::CrLf);
}

qsizetype LimitedTextEdit::selectedLength() const { return documentTextLength(textCursor().selectedText()); }

void LimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    // The keys that QTextEdit types as text; the others (moves, shortcuts such as paste) are its own.
    const QString typed = limit_ > 0 && !isReadOnly() ? withNewlines(typedText(*event)) : QString();
    if (!typed.isEmpty()) {
        const QString kept = fitted(typed, selectedLength());
        if (kept != typed) {
            if (!kept.isEmpty())
                insertPlainText(kept);
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (limit_ <= 0 || isReadOnly() || (event->commitString().isEmpty() && event->replacementLength() == 0)) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    // Where the commit goes, as the text edit places it: the selection is taken out first and
    // the replacement counts from the caret then; it takes whole characters.
    const QString document = toPlainText();
    const QTextCursor cursor = textCursor();
    const qsizetype selStart = cursor.selectionStart();
    const qsizetype selEnd = cursor.selectionEnd();
    const QString rest = QString(document).remove(selStart, selEnd - selStart);
    const qsizetype caret = selStart;
    qsizetype from = std::clamp<qsizetype>(caret + event->replacementStart(), 0, rest.size());
    qsizetype to = std::clamp<qsizetype>(from + event->replacementLength(), from, rest.size());
    if (from > 0 && from < rest.size() && rest[from].isLowSurrogate() && rest[from - 1].isHighSurrogate())
        --from;
    if (to > 0 && to < rest.size() && rest[to].isLowSurrogate() && rest[to - 1].isHighSurrogate())
        ++to;
    const qsizetype replaced = documentTextLength(QStringView(document).sliced(selStart, selEnd - selStart)) +
                               documentTextLength(QStringView(rest).sliced(from, to - from));
    const QString committed = event->commitString();
    QString kept = fitted(withNewlines(committed), replaced);
    if (kept == committed && from == caret + event->replacementStart() && to - from == event->replacementLength()) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    if (kept.isEmpty() && !committed.isEmpty())
        from = to = caret; // nothing of it fits: refused whole, what it would replace stays
    // A caret or selection the input method placed after its commit moves back with the cut.
    const qsizetype lineStart = from == 0 ? 0 : rest.lastIndexOf(QLatin1Char('\n'), from - 1) + 1;
    const qsizetype keptEnd = from - lineStart + kept.size();
    const qsizetype commitEnd = from - lineStart + committed.size();
    QList<QInputMethodEvent::Attribute> attributes = event->attributes();
    for (QInputMethodEvent::Attribute& a : attributes)
        if (a.type == QInputMethodEvent::Selection && a.start > keptEnd)
            a.start = int(std::max(keptEnd, a.start - (commitEnd - keptEnd)));
    QInputMethodEvent cut(event->preeditString(), attributes);
    cut.setCommitString(kept, int(from - caret), int(to - from));
    QTextEdit::inputMethodEvent(&cut);
}

bool LimitedTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && !plainTextOf(*source).isEmpty();
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    QString plain = plainTextOf(*source);
    if (plain.isNull())
        return;
    if (limit_ > 0) {
        const QString kept = fitted(withNewlines(plain), selectedLength());
        if (kept.isEmpty() && !plain.isEmpty())
            return; // nothing of it fits: refused whole, the selection stays
        plain = kept;
    }
    QMimeData taken;
    taken.setText(plain);
    QTextEdit::insertFromMimeData(&taken);
}

} // namespace editors
