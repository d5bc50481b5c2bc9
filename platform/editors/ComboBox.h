#pragma once
// Editable drop-down combo box over a QComboBox. Change is raised on every change of the
// text (typing, choosing an item, setting Text or ListIndex, Clear); Click when an item is
// chosen from the list or ListIndex is set. Adding items never changes the text. The list
// opens, and Up and Down step, from the item that matches the text, as a desktop combo does;
// from none when the text is no item.
#include "platform/editors/EditorBase.h"

class QComboBox;

namespace editors {

class ComboBox : public EditorBase {
public:
    explicit ComboBox(QWidget* parent);
    QString typeName() const override { return QStringLiteral("ComboBox"); }

    QString text() const;
    void setText(const QString& text);
    void addItem(const QString& item);
    void clear(); // removes the items and empties the text
    int32_t listCount() const;
    QString list(int32_t index) const; // 381 outside 0..listCount-1
    // The chosen item, -1 when the text is not the chosen item's; setting -1..listCount-1
    // (anything else 380).
    int32_t listIndex() const;
    void setListIndex(int32_t index);

    EditorEvents events;

protected:
    void closeDropDown() override;

private:
    QComboBox* combo() const;
    bool quiet_ = false;
};

} // namespace editors
