/*
 * Wraps a QListWidget in single-selection mode and maps the list box members onto its rows;
 * out-of-range indexes raise different errors by member, while List and Text answer an empty
 * string.
 */
#include "platform/forms/ListBox.h"
#include "platform/runtime/RuntimeError.h"
#include <QListWidget>

namespace forms {

using runtime::raiseError;

ListBox::ListBox(QWidget* container) : FormControl(new QListWidget(container))
{
    listWidget()->setSelectionMode(QAbstractItemView::SingleSelection);
    listWidget()->setSortingEnabled(false);
    // Click comes from Qt's selection signal, so changes made from code through setListIndex or
    // setSelected raise it as well as user clicks.
    QObject::connect(listWidget(), &QListWidget::itemSelectionChanged, listWidget(), [this] {
        if (events.Click)
            events.Click();
    });
    listWidget()->show();
}

QListWidget* ListBox::listWidget() const { return static_cast<QListWidget*>(widget()); }

void ListBox::AddItem(const QString& item, int32_t index)
{
    // Index ListCount itself is allowed and appends: with 3 items, index 3 adds a fourth, index 4
    // raises.
    if (index < -1 || index > ListCount())
        raiseError(runtime::errInvalidProcedureCall);
    listWidget()->insertItem(index == -1 ? ListCount() : index, item);
}

void ListBox::RemoveItem(int32_t index)
{
    if (index < 0 || index >= ListCount())
        raiseError(runtime::errInvalidProcedureCall);
    // takeItem hands the item back to the caller, so it is deleted here.
    delete listWidget()->takeItem(index);
}

void ListBox::Clear() { listWidget()->clear(); }
int32_t ListBox::ListCount() const { return listWidget()->count(); }

QString ListBox::List(int32_t index) const
{
    // A negative index never reaches item(); an index past the end gets null from item(); both
    // give an empty string.
    const QListWidgetItem* item = index >= 0 ? listWidget()->item(index) : nullptr;
    return item ? item->text() : QString();
}

bool ListBox::Selected(int32_t index) const
{
    if (index < 0 || index >= ListCount())
        raiseError(runtime::errInvalidPropertyArrayIndex);
    return listWidget()->item(index)->isSelected();
}

void ListBox::setSelected(int32_t index, bool selected)
{
    if (index < 0 || index >= ListCount())
        raiseError(runtime::errInvalidPropertyArrayIndex);
    // Selecting uses ClearAndSelect so the previous selection is dropped and the row becomes
    // current; deselecting touches only that item.
    if (selected)
        listWidget()->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else
        listWidget()->item(index)->setSelected(false);
}

int32_t ListBox::ListIndex() const
{
    const QList<QListWidgetItem*> selected = listWidget()->selectedItems();
    // With single selection at most one item is selected, and its row is the index.
    return selected.isEmpty() ? -1 : listWidget()->row(selected.first());
}

void ListBox::setListIndex(int32_t index)
{
    if (index < -1 || index >= ListCount())
        raiseError(runtime::errInvalidPropertyValue);
    if (index == -1)
        listWidget()->clearSelection();
    else
        listWidget()->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString ListBox::Text() const { return List(ListIndex()); }
void ListBox::Refresh() { listWidget()->update(); }

} // namespace forms
