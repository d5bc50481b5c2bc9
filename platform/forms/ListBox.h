#pragma once
// A single-selection, unsorted list box.
#include "platform/forms/FormControl.h"
#include <QString>
#include <functional>

class QListWidget;

namespace forms {

class ListBox : public FormControl {
public:
    struct Events {
        std::function<void()> Click; // the selection changed
    } events;

    explicit ListBox(QWidget* container);
    QString typeName() const override { return QStringLiteral("ListBox"); }

    // Adds at index (-1: at the end); Invalid procedure call (5) for an index out of 0..ListCount.
    void AddItem(const QString& item, int32_t index = -1);
    void RemoveItem(int32_t index);  // Invalid procedure call (5) out of range
    void Clear();
    int32_t ListCount() const;
    QString List(int32_t index) const;              // "" out of range, as the list box answers
    bool Selected(int32_t index) const;             // Invalid property array index (381) out of range
    void setSelected(int32_t index, bool selected); // same
    int32_t ListIndex() const;                      // -1 when nothing is selected
    void setListIndex(int32_t index);               // -1 clears; Invalid property value (380) out of range
    QString Text() const;                           // the selected item's text, or ""
    void Refresh();
    QListWidget* listWidget() const;
};

} // namespace forms
