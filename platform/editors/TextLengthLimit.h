#pragma once
// The length limit of the editors with a maximum length. The limit counts what the editor's
// Text counts: UTF-16 units, so a character outside the Basic Multilingual Plane takes two and,
// in the rich text box, a line break (CR LF) two. What the user types, pastes, drops or commits
// through an input method is taken in whole characters up to the limit and the rest cut off its
// end; a text the program sets may be longer and stays whole (the user may shorten it, not
// lengthen it), and undo gives back the texts the box held.
#include <QString>
#include <QValidator>
#include <optional>

class QLineEdit;

namespace editors {

// Line breaks of an inserted text: as they stand (one unit each, a line edit), or as the one
// "\n" of a document that Text reads as CR LF (two units).
enum class LineBreaks { AsTyped, CrLf };

// What of `inserted` may take the place of `replaced` units of a text of `length` units under
// `limit` (0: no limit): the text may grow up to `limit`, or up to `length` when it was already
// longer. The result is the longest start of `inserted` that fits and ends between two whole
// characters (grapheme clusters, so a surrogate pair, a character with its combining marks and a
// CR LF go whole or not at all); a lone surrogate in `inserted` never gets in.
QString fitInsertion(QStringView inserted, qsizetype length, qsizetype replaced, int limit,
                     LineBreaks breaks = LineBreaks::AsTyped);

// The units of Text that a piece of a document's plain text stands for: every line break ("\n"
// or a line or paragraph separator) is CR LF.
qsizetype documentTextLength(QStringView documentText);

// The limit of a QLineEdit, as its validator, so that every way text gets in (keys, paste,
// drop, the middle button, the context menu, an input method) goes through it. The line edit
// holds the new text while it asks; the validator finds what the edit put in by comparing it
// with the text before, and fits that.
class TextLengthLimit : public QValidator {
public:
    explicit TextLengthLimit(QLineEdit* edit);
    void setLimit(int limit) { limit_ = limit; }
    // Sets the line edit's text as the program does: kept whole, whatever its length.
    void setProgramText(const QString& text);
    State validate(QString& input, int& pos) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An edit that validate cut: the line edit forgets its history when its validator changes
    // a text, so the cut edit is made again from the text before it and undo gives that back.
    struct Cut {
        QString before;
        qsizetype start = 0;
        qsizetype replaced = 0;
        QString fitted;
        int caret = 0;
    };
    void redoAsEdit(const Cut& cut);

    QLineEdit* edit_;
    int limit_ = 0;
    QString accepted_; // the line edit's text before the edit being validated
    bool programmatic_ = false;
    bool composing_ = false; // an input method shows text it has not committed
    mutable std::optional<Cut> cut_;
};

} // namespace editors
