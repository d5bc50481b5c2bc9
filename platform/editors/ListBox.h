#pragma once
// Single-selection, unsorted list box over a QListWidget. Click is raised on every change
// of the selection, by the user or by the program. It scrolls to show its selected item, or
// its first item when none is selected.
#include "platform/editors/EditorBase.h"

class QListWidget;

namespace editors {

class ListBox : public EditorBase {
public:
    explicit ListBox(QWidget* parent);
    QString typeName() const override { return QStringLiteral("ListBox"); }

    void addItem(const QString& item);
    void clear();
    int32_t listCount() const;
    QString list(int32_t index) const;        // 381 outside 0..listCount-1
    bool selected(int32_t index) const;       // 381 outside 0..listCount-1
    // Selecting one item clears the others and makes it the current item, where Up and Down
    // start from. Clearing the current item leaves the list without one, so a list loaded
    // with a text that is no item starts from the top, not from an item of an earlier text.
    void setSelected(int32_t index, bool on);
    int32_t listIndex() const;                // -1 when nothing is selected
    void setListIndex(int32_t index);         // -1..listCount-1, anything else 380
    // The selected item's text ("" when none). Setting it selects the first item whose text
    // equals it ignoring letter case, and clears the selection when none does.
    QString text() const;
    void setText(const QString& text);

    EditorEvents events;

private:
    QListWidget* listWidget() const;
    void checkIndex(int32_t index) const;
    void selectNone(); // no selected and no current item
};

} // namespace editors
