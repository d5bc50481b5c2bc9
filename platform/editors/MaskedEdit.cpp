#include "platform/editors/MaskedEdit.h"
#include "platform/editors/EditorChecks.h"
#include "platform/editors/TextLengthLimit.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Format.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace editors {

MaskedEdit::MaskedEdit(QWidget* parent) : EditorBase(new QLineEdit(parent), events)
{
    QLineEdit* line = edit();
    limit_ = new TextLengthLimit(line);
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
}

void MaskedEdit::clearRange(int from, int to)
{
    for (int i = std::max(from, 0); i < std::min(to, mask_.length()); ++i)
        if (mask_.isPlaceholder(i))
            entry_[i] = QChar();
}

bool MaskedEdit::typeCharacter(QChar c)
{
    const int caret = edit()->cursorPosition();
    // Typing the literal that stands at the caret steps over it.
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
    showEntry(next < 0 ? mask_.length() : next);
    return true;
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
        clearRange(selFrom, selTo);
        showEntry(selFrom);
        for (const QChar c : QApplication::clipboard()->text())
            if (!typeCharacter(c))
                break;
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
    if (keyAscii >= 32) {
        if (hasSelection) {
            clearRange(selFrom, selTo);
            showEntry(selFrom);
        }
        typeCharacter(QChar{char16_t(uint16_t(keyAscii))});
        return true;
    }
    return false; // caret movement and selection are the line edit's own
}

} // namespace editors
