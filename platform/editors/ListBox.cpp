#include "platform/editors/ListBox.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/EditorChecks.h"
#include <QListWidget>

namespace editors {
namespace {

// Over a cell the list is about a row high: its top row shows its chosen item, or its first
// when nothing is chosen, never the item an earlier cell chose. Qt scrolls to a new current
// item only while the list is shown, and not at all when the choice is cleared.
class ChosenInView final : public QListWidget {
public:
    using QListWidget::QListWidget;
    void showChosen()
    {
        const QList<QListWidgetItem*> chosen = selectedItems();
        if (chosen.isEmpty())
            scrollToTop();
        else
            scrollToItem(chosen.first(), PositionAtTop);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QListWidget::showEvent(event);
        showChosen();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QListWidget::resizeEvent(event);
        showChosen();
    }
};

} // namespace

ListBox::ListBox(QWidget* parent) : EditorBase(new ChosenInView(parent), events)
{
    auto* list = static_cast<ChosenInView*>(listWidget());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    watchChildren();
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, list] {
        list->showChosen();
        raise(events.Click);
    });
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
