/*
 * Parses an input-mask string into one slot per entry position, then answers questions about it:
 * which positions take input, what a position stores, how an entry shows with a prompt, and how a
 * text fills an entry. The case markers change the case of every later placeholder and take no
 * position; a backslash makes the next character a literal. For example ">A\-99" gives four slots:
 * an upper-case letter or digit, the literal '-', and two optional digits, so placeholderCount is
 * 3.
 */
#include "platform/editors/InputMask.h"

namespace editors {

InputMask::InputMask(const QString& mask)
{
    // The case stays in force until the next marker; literal slots always get Case::None.
    Case letterCase = Case::None;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '>': letterCase = Case::Upper; continue;
        case '<': letterCase = Case::Lower; continue;
        case '#': slots_.push_back({Kind::Digit, letterCase, {}}); continue;
        case '9': slots_.push_back({Kind::OptionalDigit, letterCase, {}}); continue;
        case '&': slots_.push_back({Kind::Any, letterCase, {}}); continue;
        case 'C': slots_.push_back({Kind::OptionalAny, letterCase, {}}); continue;
        case 'A': slots_.push_back({Kind::AlphaNumeric, letterCase, {}}); continue;
        case 'a': slots_.push_back({Kind::OptionalAlphaNumeric, letterCase, {}}); continue;
        case '?': slots_.push_back({Kind::Letter, letterCase, {}}); continue;
        case '\\':
            // A trailing backslash has nothing to escape and adds no slot.
            if (i + 1 < mask.size())
                slots_.push_back({Kind::Literal, Case::None, mask.at(++i)});
            continue;
        default: slots_.push_back({Kind::Literal, Case::None, c}); continue;
        }
    }
}

int InputMask::placeholderCount() const
{
    int n = 0;
    for (const Slot& slot : slots_)
        n += slot.kind != Kind::Literal;
    return n;
}

bool InputMask::isPlaceholder(int position) const
{
    return position >= 0 && position < length() && slots_[position].kind != Kind::Literal;
}

QChar InputMask::literal(int position) const
{
    return position >= 0 && position < length() ? slots_[position].literal : QChar();
}

QChar InputMask::accept(int position, QChar c) const
{
    // Null characters, literal positions and out-of-range positions are all refused with a null
    // QChar.
    if (!isPlaceholder(position) || c.isNull())
        return {};
    const Slot& slot = slots_[position];
    bool fits = false;
    // Required and optional kinds test the same way here; whether a position may stay empty is not
    // checked.
    switch (slot.kind) {
    case Kind::Digit:
    case Kind::OptionalDigit: fits = c.isDigit(); break;
    case Kind::Any:
    case Kind::OptionalAny: fits = c.isPrint(); break;
    case Kind::AlphaNumeric:
    case Kind::OptionalAlphaNumeric: fits = c.isLetterOrNumber(); break;
    case Kind::Letter: fits = c.isLetter(); break;
    case Kind::Literal: break;
    }
    if (!fits)
        return {};
    if (slot.letterCase == Case::Upper)
        return c.toUpper();
    if (slot.letterCase == Case::Lower)
        return c.toLower();
    return c;
}

// Null QChars, one per position, literals included, so indexes match the slots.
std::vector<QChar> InputMask::blankEntry() const { return std::vector<QChar>(slots_.size()); }

QString InputMask::display(const std::vector<QChar>& entry, QChar prompt) const
{
    QString shown;
    shown.reserve(length());
    for (int i = 0; i < length(); ++i) {
        if (!isPlaceholder(i))
            shown += slots_[i].literal;
        else
            shown += entry[i].isNull() ? prompt : entry[i];
    }
    return shown;
}

bool InputMask::fill(const QString& text, QChar prompt, std::vector<QChar>& entry) const
{
    entry = blankEntry();
    const auto empty = [prompt](QChar c) { return c == QLatin1Char(' ') || c == prompt; };
    // Mask "##-##": the text "12-34" is laid out and is read position by position; "1234" has a
    // different length and takes the ordered path below.
    bool laidOut = text.size() == length();
    for (int i = 0; laidOut && i < length(); ++i)
        laidOut = isPlaceholder(i) || text.at(i) == slots_[i].literal;
    if (laidOut) {
        for (int i = 0; i < length(); ++i) {
            // Spaces and prompt characters leave the placeholder null instead of being tested.
            if (!isPlaceholder(i) || empty(text.at(i)))
                continue;
            entry[i] = accept(i, text.at(i));
            if (entry[i].isNull())
                return false;
        }
        return true;
    }
    int position = 0;
    for (const QChar c : text) {
        // Literals that differ from c are passed over. For "1234" against "##-##", the '3' skips
        // the '-' and lands on position 3.
        while (position < length() && !isPlaceholder(position) && c != slots_[position].literal)
            ++position;
        // There are more characters than the mask can place, so the fill fails and keeps what it
        // filled so far.
        if (position >= length())
            return false;
        if (!isPlaceholder(position)) { // the literal itself
            ++position;
            continue;
        }
        if (!empty(c)) {
            entry[position] = accept(position, c);
            if (entry[position].isNull())
                return false;
        }
        ++position;
    }
    return true;
}

int InputMask::nextPlaceholder(int from) const
{
    // A negative start is treated as 0.
    for (int i = std::max(from, 0); i < length(); ++i)
        if (isPlaceholder(i))
            return i;
    return -1;
}

int InputMask::previousPlaceholder(int before) const
{
    // A start past the end is clamped, so every position can be found.
    for (int i = std::min(before, length()) - 1; i >= 0; --i)
        if (isPlaceholder(i))
            return i;
    return -1;
}

} // namespace editors
