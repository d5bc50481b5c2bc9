#include "platform/editors/MaskedEdit.h"
#include "platform/editors/EditorChecks.h"
#include "platform/editors/TextLengthLimit.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Format.h"
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace editors {

// The line edit of a masked edit: with a mask, what an input method commits is typed through
// the mask like keys; its composing text is not shown, since it would stand outside the mask.
// (The commit's key-up, which an owner that reads the entry at key-up hears, is the event
// bridge's, as for every editor.)
class MaskedEdit::Line final : public QLineEdit {
public:
    Line(MaskedEdit& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

protected:
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (owner_.mask_.isEmpty())
            QLineEdit::inputMethodEvent(event);
        else if (!event->commitString().isEmpty())
            owner_.typeText(event->commitString());
        event->accept();
    }

private:
    MaskedEdit& owner_;
};

MaskedEdit::MaskedEdit(QWidget* parent) : EditorBase(new Line(*this, parent), events)
{
    QLineEdit* line = edit();
    limit_ = new TextLengthLimit(line);
    // A caret the user moves no longer stands just past the literals it passed by itself.
    QObject::connect(line, &QLineEdit::cursorPositionChanged, line, [this] { passed_ = {}; });
    // Every edit goes through the mask: no menu or drop that would bypass it.
    line->setContextMenuPolicy(Qt::NoContextMenu);
    line->setDragEnabled(false);
    line->setAcceptDrops(false);
    QObject::connect(line, &QLineEdit::textChanged, line, [this] { raise(events.Change); });
}

QLineEdit* MaskedEdit::edit() const { return static_cast<QLineEdit*>(widget()); }

QString MaskedEdit::text() const
{
    if (mask_.isEmpty())
        return edit()->text();
    return mask_.display(entry_, promptInclude_ ? prompt_ : QLatin1Char(' '));
}

void MaskedEdit::setText(const QString& text)
{
    if (mask_.isEmpty()) {
        limit_->setProgramText(text);
        return;
    }
    std::vector<QChar> entry;
    if (!mask_.fill(text, prompt_, entry))
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: \"%1\" does not fit the mask \"%2\"").arg(text, maskText_));
    entry_ = std::move(entry);
    showEntry(0);
}

QString MaskedEdit::formattedText() const
{
    if (!mask_.isEmpty()) {
        const bool nothingEntered = std::all_of(entry_.begin(), entry_.end(), [](QChar c) { return c.isNull(); });
        if (!nothingEntered)
            return mask_.display(entry_, QLatin1Char(' '));
        // The blank entry reads as the formatter shows a blank text with the mask, so that an
        // owner can recognise "nothing entered" by formatting spaces with the mask itself.
        const QString pattern = maskText_.trimmed();
        return runtime::formatText(QString(pattern.size(), QLatin1Char(' ')), pattern);
    }
    const QString plain = edit()->text();
    return format_.isEmpty() ? plain : runtime::formatText(plain, format_);
}

void MaskedEdit::setMask(const QString& mask)
{
    const QString current = mask_.isEmpty() ? edit()->text() : mask_.display(entry_, QLatin1Char(' '));
    maskText_ = mask;
    mask_ = InputMask(mask);
    if (mask_.isEmpty()) {
        entry_.clear();
        limit_->setLimit(maxLength_);
        limit_->setProgramText(current);
        return;
    }
    limit_->setLimit(0); // the mask alone decides the length
    mask_.fill(current, prompt_, entry_);
    showEntry(0);
}

void MaskedEdit::setFormat(const QString& format) { format_ = format; }

void MaskedEdit::setMaxLength(int16_t length)
{
    requireNonNegative(length, "MaxLength");
    maxLength_ = length;
    if (mask_.isEmpty())
        limit_->setLimit(length);
}

int32_t MaskedEdit::selStart() const { return edit()->cursorPosition(); }

void MaskedEdit::setSelStart(int32_t position)
{
    requireNonNegative(position, "SelStart");
    edit()->setCursorPosition(std::min<int32_t>(position, edit()->text().size()));
}

void MaskedEdit::showEntry(int caret)
{
    edit()->setText(mask_.display(entry_, prompt_));
    edit()->setCursorPosition(std::clamp(caret, 0, mask_.length()));
    passed_ = {};
}

void MaskedEdit::clearRange(int from, int to)
{
    for (int i = std::max(from, 0); i < std::min(to, mask_.length()); ++i)
        if (mask_.isPlaceholder(i))
            entry_[i] = QChar();
}

bool MaskedEdit::typeCharacter(QChar c)
{
    // A place holds one UTF-16 unit: half of a character outside the Basic Multilingual Plane
    // would be a broken character, so no place takes one.
    if (c.isSurrogate()) {
        QApplication::beep();
        return false;
    }
    const int caret = edit()->cursorPosition();
    // A literal typed where the mask puts it steps over it: one that stands at the caret, or
    // one the caret has just passed by itself after the character before it. "Z123456(7)"
    // into "&&&&&&&(&)" leaves the caret past "(" after the "6"; that "(" is the typed one.
    if (caret == passed_.to) {
        for (int i = passed_.from; i < passed_.to; ++i) {
            if (c == mask_.literal(i)) {
                passed_.from = i + 1;
                return true;
            }
        }
    }
    if (caret < mask_.length() && !mask_.isPlaceholder(caret) && c == mask_.literal(caret)) {
        showEntry(caret + 1);
        return true;
    }
    const int position = mask_.nextPlaceholder(caret);
    const QChar stored = mask_.accept(position, c);
    if (stored.isNull()) {
        QApplication::beep();
        return false;
    }
    entry_[position] = stored;
    const int next = mask_.nextPlaceholder(position + 1);
    const int to = next < 0 ? mask_.length() : next;
    showEntry(to);
    passed_ = {position + 1, to};
    return true;
}

void MaskedEdit::typeText(const QString& text)
{
    QLineEdit* line = edit();
    if (line->hasSelectedText()) {
        const int from = line->selectionStart();
        clearRange(from, from + int(line->selectedText().size()));
        showEntry(from);
    }
    for (const QChar c : text)
        if (!typeCharacter(c))
            break;
}

bool MaskedEdit::handleKey(QKeyEvent& event, int16_t keyCode, int16_t keyAscii)
{
    if (mask_.isEmpty())
        return false;
    QLineEdit* line = edit();
    const bool hasSelection = line->hasSelectedText();
    const int selFrom = hasSelection ? line->selectionStart() : line->cursorPosition();
    const int selTo = hasSelection ? selFrom + int(line->selectedText().size()) : selFrom;

    if (event.matches(QKeySequence::Paste)) {
        typeText(QApplication::clipboard()->text());
        return true;
    }
    if (event.matches(QKeySequence::Cut)) {
        QApplication::clipboard()->setText(line->selectedText());
        clearRange(selFrom, selTo);
        showEntry(selFrom);
        return true;
    }
    if (event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo))
        return true; // the entry keeps no history of its own
    if (keyCode == keys::vkBack) {
        if (hasSelection) {
            clearRange(selFrom, selTo);
            showEntry(selFrom);
        } else if (const int position = mask_.previousPlaceholder(selFrom); position >= 0) {
            entry_[position] = QChar();
            showEntry(position);
        }
        return true;
    }
    if (keyCode == keys::vkDelete) {
        if (hasSelection)
            clearRange(selFrom, selTo);
        else if (const int position = mask_.nextPlaceholder(selFrom); position >= 0)
            entry_[position] = QChar();
        showEntry(selFrom);
        return true;
    }
    // The key's whole text: a character outside the Basic Multilingual Plane is two units, of
    // which the character code is the first (and a code from U+8000 on is negative).
    if (keyAscii != 0 && char16_t(keyAscii) >= 32) {
        typeText(event.text());
        return true;
    }
    return false; // caret movement and selection are the line edit's own
}

} // namespace editors
