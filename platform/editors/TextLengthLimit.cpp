#include "platform/editors/TextLengthLimit.h"
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <utility>

namespace editors {
namespace {

bool isLoneSurrogateAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

QString withoutLoneSurrogates(QStringView text)
{
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!isLoneSurrogateAt(text, i))
            whole.append(text[i]);
    return whole;
}

qsizetype unitsOf(QStringView piece, LineBreaks breaks)
{
    return breaks == LineBreaks::CrLf ? documentTextLength(piece) : piece.size();
}

} // namespace

qsizetype documentTextLength(QStringView documentText)
{
    qsizetype length = documentText.size();
    for (const QChar c : documentText)
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            ++length;
    return length;
}

QString fitInsertion(QStringView inserted, qsizetype length, qsizetype replaced, int limit, LineBreaks breaks)
{
    QString whole = withoutLoneSurrogates(inserted);
    if (limit <= 0)
        return whole;
    const qsizetype room = std::max<qsizetype>(limit - length, 0) + replaced;
    if (unitsOf(whole, breaks) <= room)
        return whole;
    qsizetype kept = 0;
    qsizetype used = 0;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
    for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
        // Qt's grapheme boundaries may fall inside a surrogate pair (Qt 6.4 puts one there when
        // the text also holds Devanagari or Thai): a pair goes whole or not at all.
        if (next < whole.size() && whole[next].isLowSurrogate())
            continue;
        used += unitsOf(QStringView(whole).sliced(kept, next - kept), breaks);
        if (used > room)
            break;
        kept = next;
    }
    whole.truncate(kept);
    return whole;
}

TextLengthLimit::TextLengthLimit(QLineEdit* edit) : QValidator(edit), edit_(edit), accepted_(edit->text())
{
    // The line edit would cut every text, a program-set one too, at its own 32,767 characters
    // (and refuse a longer paste whole); this validator is the only limit.
    edit->setMaxLength(std::numeric_limits<int>::max());
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        accepted_ = text;
        if (cut_)
            redoAsEdit(*std::exchange(cut_, std::nullopt));
    });
    edit->setValidator(this);
    edit->installEventFilter(this);
}

bool TextLengthLimit::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::InputMethod)
        composing_ = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
    return false;
}

void TextLengthLimit::redoAsEdit(const Cut& cut)
{
    // Setting the text would commit what an input method still composes; that history is lost.
    if (composing_)
        return;
    // The line edit already shows the cut text and tells it; making it again tells nothing more.
    const QSignalBlocker quiet(edit_);
    setProgramText(cut.before);
    accepted_ = cut.before;
    edit_->setSelection(int(cut.start), int(cut.replaced));
    edit_->insert(cut.fitted);
    accepted_ = edit_->text();
    edit_->setCursorPosition(cut.caret);
}

void TextLengthLimit::setProgramText(const QString& text)
{
    programmatic_ = true;
    edit_->setText(text);
    programmatic_ = false;
}

QValidator::State TextLengthLimit::validate(QString& input, int& pos) const
{
    // Undo gives back a text the box held, and redo repeats an edit that was fitted when it was
    // made. The line edit asks after it has moved in its history, and only an undo or a redo
    // leaves a redo to be had (every other edit drops what could be redone).
    if (programmatic_ || limit_ <= 0 || input == accepted_ || edit_->isRedoAvailable())
        return Acceptable;
    const QStringView before(accepted_);
    const QStringView after(input);

    // The edit put after[start, end) where before had the units between the same start and tail.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype start = 0;
    qsizetype tail = 0;
    const qsizetype afterCaret = after.size() - pos;
    if (pos >= 0 && afterCaret >= 0 && afterCaret <= before.size() &&
        after.sliced(pos) == before.sliced(before.size() - afterCaret)) {
        // The caret ends what was put in: what follows it is the text that followed before. What
        // was put in may repeat the text around it, so the caret, not the comparison, ends it.
        tail = afterCaret;
        start = std::min({prefix, before.size() - tail, qsizetype(pos)});
    } else {
        // An input method placed the caret elsewhere: what changed lies between the parts
        // both texts share.
        while (tail < shorter - prefix && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
        start = prefix;
    }
    qsizetype end = after.size() - tail;
    // A character the edit split at either side (an input method replacing half of a pair)
    // is part of what changed, so that no half of it stays behind.
    if (start > 0 && after[start - 1].isHighSurrogate())
        --start;
    if (end < after.size() && after[end].isLowSurrogate())
        ++end;

    const QStringView changed = after.sliced(start, end - start);
    const qsizetype replaced = before.size() - (after.size() - changed.size());
    const QString fitted = fitInsertion(changed, before.size(), replaced, limit_);
    if (fitted == changed)
        return Acceptable;
    // Nothing of it fitted: refused whole, so the line edit keeps its text and selection, and
    // reports no change.
    if (fitted.isEmpty())
        return Invalid;
    const qsizetype cut = changed.size() - fitted.size();
    if (pos >= end)
        pos -= int(cut);
    else if (pos > start + fitted.size())
        pos = int(start + fitted.size());
    cut_ = Cut{accepted_, start, replaced, fitted, pos};
    QString kept = after.first(start).toString();
    kept += fitted;
    kept += after.sliced(end);
    input = kept;
    return Acceptable;
}

} // namespace editors
