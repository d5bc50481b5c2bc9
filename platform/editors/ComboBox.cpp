#include "platform/editors/ComboBox.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/EditorChecks.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace editors {
namespace {

// The item a text stands for: the one with exactly that text, else the first that equals it
// ignoring letter case; -1 for none.
int itemOfText(const QComboBox& box, const QString& text)
{
    const int exact = box.findText(text, Qt::MatchExactly);
    return exact >= 0 ? exact : box.findText(text, Qt::MatchFixedString);
}

// Makes the item the text stands for the combo's current one (none when the text is no item),
// keeping the text as it is and raising nothing: QComboBox keeps the item last chosen as
// current when its text is set or typed, and its list would open on that stale item.
void matchCurrentToText(QComboBox& box)
{
    const QString text = box.currentText();
    const int item = itemOfText(box, text);
    if (item == box.currentIndex())
        return;
    const QSignalBlocker blocker(box);
    box.setCurrentIndex(item);
    if (box.currentText() != text)
        box.setEditText(text);
}

// The list opens, and Up, Down, Page Up, Page Down and the wheel step, from the item of the
// text that stands in the box (from none when the text is no item); Enter in a list without
// a current item closes it and keeps the text.
class DropDownCombo final : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        matchCurrentToText(*this);
        QComboBox::showPopup();
        QAbstractItemView* list = view();
        if (currentIndex() < 0 && list->selectionModel())
            list->selectionModel()->clear(); // taking the focus, the view made its first item current
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view() && event->type() == QEvent::KeyPress && !view()->currentIndex().isValid()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                hidePopup();
                return true;
            }
        }
        return QComboBox::eventFilter(watched, event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only before a step: matching may rewrite the text, which would move the caret.
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: matchCurrentToText(*this); break;
        default: break;
        }
        QComboBox::keyPressEvent(event);
    }
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* event) override
    {
        matchCurrentToText(*this);
        QComboBox::wheelEvent(event);
    }
#endif
};

} // namespace

ComboBox::ComboBox(QWidget* parent) : EditorBase(new DropDownCombo(parent), events)
{
    QComboBox* box = combo();
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // Enter must not add the typed text as an item
    box->setCompleter(nullptr);                // typing shows what is typed, nothing more
    watchChildren();
    QObject::connect(box, &QComboBox::editTextChanged, box, [this] {
        if (!quiet_)
            raise(events.Change);
    });
    QObject::connect(box, &QComboBox::activated, box, [this] { raise(events.Click); });
}

QComboBox* ComboBox::combo() const { return static_cast<QComboBox*>(widget()); }

QString ComboBox::text() const { return combo()->currentText(); }
void ComboBox::setText(const QString& text) { combo()->setEditText(text); }

void ComboBox::addItem(const QString& item)
{
    QComboBox* box = combo();
    const bool wasEmpty = box->count() == 0;
    const QString keep = box->currentText();
    quiet_ = true;
    box->addItem(item);
    if (wasEmpty) {
        // QComboBox chooses the first item added; the text stays what it was.
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(-1);
        box->setEditText(keep);
    }
    quiet_ = false;
}

void ComboBox::clear()
{
    QComboBox* box = combo();
    const bool hadText = !box->currentText().isEmpty();
    quiet_ = true;
    box->clear();
    box->setEditText(QString());
    quiet_ = false;
    if (hadText)
        raise(events.Change);
}

int32_t ComboBox::listCount() const { return combo()->count(); }

QString ComboBox::list(int32_t index) const
{
    requireItemIndex(index, combo()->count());
    return combo()->itemText(index);
}

int32_t ComboBox::listIndex() const
{
    const int index = combo()->currentIndex();
    return index >= 0 && combo()->itemText(index) == combo()->currentText() ? index : -1;
}

void ComboBox::setListIndex(int32_t index)
{
    QComboBox* box = combo();
    if (index < -1 || index >= box->count())
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: ListIndex %1 is not -1 or an item number").arg(index));
    box->setCurrentIndex(index);
    if (index < 0)
        box->setEditText(QString());
    else
        box->setEditText(box->itemText(index));
    raise(events.Click);
}

void ComboBox::closeDropDown()
{
    QComboBox* box = combo();
    if (box && box->view() && box->view()->isVisible())
        box->hidePopup();
}

} // namespace editors
