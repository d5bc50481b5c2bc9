#include "platform/editors/ComboBox.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/EditorChecks.h"
#include "platform/forms/KeyCodes.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace editors {

ComboBox::ComboBox(QWidget* parent) : EditorBase(new QComboBox(parent), events)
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

bool ComboBox::handleKey(QKeyEvent& event, int16_t keyCode, int16_t)
{
    if ((keyCode != keys::vkUp && keyCode != keys::vkDown) || (event.modifiers() & Qt::AltModifier))
        return false;
    QComboBox* box = combo();
    if (box->view() && box->view()->isVisible())
        return false; // the open list moves its own highlight
    const QString text = box->currentText();
    int match = box->findText(text, Qt::MatchExactly);
    if (match < 0)
        match = box->findText(text, Qt::MatchFixedString);
    if (match >= 0 && match != box->currentIndex()) {
        // Only the index the step starts from changes here; the text stays as typed.
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(match);
        box->setEditText(text);
    }
    return false;
}

void ComboBox::closeDropDown()
{
    QComboBox* box = combo();
    if (box && box->view() && box->view()->isVisible())
        box->hidePopup();
}

} // namespace editors
