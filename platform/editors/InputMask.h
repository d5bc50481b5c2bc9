#pragma once
// The input-mask language of the masked edit and the state of one masked entry:
//   #  digit                 9  digit or nothing        &  any character   C  any character or nothing
//   A  letter or digit       a  letter, digit or nothing ?  letter
//   >  upper-case what follows   <  lower-case what follows   \x  x as a literal
// Every other character is a literal that stands in the entry as it is.
#include <QChar>
#include <QString>
#include <vector>

namespace editors {

class InputMask {
public:
    InputMask() = default;
    explicit InputMask(const QString& mask);

    bool isEmpty() const { return slots_.empty(); }
    int length() const { return int(slots_.size()); }    // positions, literals included
    int placeholderCount() const;
    bool isPlaceholder(int position) const;
    QChar literal(int position) const;                  // the literal at a literal position
    // The character as the position stores it (case applied), or a null QChar when the
    // position does not take it.
    QChar accept(int position, QChar c) const;

    // Entry state: one character per position, null where nothing is entered.
    std::vector<QChar> blankEntry() const;
    // What the user sees: literals, entered characters, the prompt where nothing is entered.
    QString display(const std::vector<QChar>& entry, QChar prompt) const;

    // Fills an entry from a text: a text laid out like the display (same length, literals in
    // place) is read position by position; any other text fills the placeholders in order,
    // passing over characters that equal the next literal. Spaces and prompts leave a
    // placeholder empty. Returns false when a character fits nowhere (entry filled so far).
    bool fill(const QString& text, QChar prompt, std::vector<QChar>& entry) const;

    int nextPlaceholder(int from) const;     // first placeholder at or after from, or -1
    int previousPlaceholder(int before) const; // last placeholder before before, or -1

private:
    enum class Kind { Literal, Digit, OptionalDigit, Any, OptionalAny, AlphaNumeric, OptionalAlphaNumeric, Letter };
    enum class Case { None, Upper, Lower };
    struct Slot {
        Kind kind;
        Case letterCase;
        QChar literal;
    };
    std::vector<Slot> slots_;
};

} // namespace editors
