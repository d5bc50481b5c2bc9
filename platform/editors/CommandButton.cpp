#include "platform/editors/CommandButton.h"
#include "platform/forms/KeyCodes.h"
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

namespace editors {

CommandButton::CommandButton(QWidget* parent) : EditorBase(new QPushButton(parent), events)
{
    QPushButton* push = button();
    push->setAutoDefault(false);
    QObject::connect(push, &QPushButton::clicked, push, [this] { raise(events.Click); });
}

QPushButton* CommandButton::button() const { return static_cast<QPushButton*>(widget()); }

QString CommandButton::caption() const { return button()->text(); }
void CommandButton::setCaption(const QString& caption) { button()->setText(caption); }
void CommandButton::click() { button()->click(); }

bool CommandButton::handleKey(QKeyEvent& event, int16_t keyCode, int16_t)
{
    switch (keyCode) {
    case keys::vkReturn:
    case keys::vkSpace:
        // Pressed at once, as a desktop button does; the widget must not press it a second
        // time when the key comes up.
        if (!event.isAutoRepeat())
            click();
        return true;
    case keys::vkLeft:
    case keys::vkUp:
    case keys::vkRight:
    case keys::vkDown:
        // A push button would hand the focus to its neighbour in the tab chain, which may be
        // a button of the form the next Space then presses. A button's key down reports the
        // arrows, and that is all they do.
        return true;
    default:
        return false;
    }
}

void CommandButton::applyBackColor(const QColor& color)
{
    QPalette palette = button()->palette();
    palette.setColor(QPalette::Button, color);
    button()->setPalette(palette);
}

} // namespace editors
