#include "platform/editors/ListBox.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/EditorChecks.h"
#include <QListWidget>

namespace editors {

ListBox::ListBox(QWidget* parent) : EditorBase(new QListWidget(parent), events)
{
    QListWidget* list = listWidget();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    watchChildren();
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { raise(events.Click); });
}

QListWidget* ListBox::listWidget() const { return static_cast<QListWidget*>(widget()); }

void ListBox::checkIndex(int32_t index) const { requireItemIndex(index, listWidget()->count()); }

void ListBox::addItem(const QString& item) { listWidget()->addItem(item); }
void ListBox::clear() { listWidget()->clear(); }
int32_t ListBox::listCount() const { return listWidget()->count(); }

QString ListBox::list(int32_t index) const
{
    checkIndex(index);
    return listWidget()->item(index)->text();
}

bool ListBox::selected(int32_t index) const
{
    checkIndex(index);
    return listWidget()->item(index)->isSelected();
}

void ListBox::setSelected(int32_t index, bool on)
{
    checkIndex(index);
    QListWidget* list = listWidget();
    if (on) {
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        return;
    }
    list->item(index)->setSelected(false);
    if (list->currentRow() == index) // the keyboard's place goes with it, or the next key starts there
        list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

void ListBox::selectNone() { listWidget()->setCurrentRow(-1, QItemSelectionModel::Clear); }

int32_t ListBox::listIndex() const
{
    const QList<QListWidgetItem*> chosen = listWidget()->selectedItems();
    return chosen.isEmpty() ? -1 : listWidget()->row(chosen.first());
}

void ListBox::setListIndex(int32_t index)
{
    if (index < -1 || index >= listWidget()->count())
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: ListIndex %1 is not -1 or an item number").arg(index));
    if (index < 0)
        selectNone();
    else
        setSelected(index, true);
}

QString ListBox::text() const
{
    const int32_t index = listIndex();
    return index < 0 ? QString() : listWidget()->item(index)->text();
}

void ListBox::setText(const QString& text)
{
    QListWidget* list = listWidget();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) {
            setSelected(i, true);
            return;
        }
    }
    selectNone();
}

} // namespace editors
