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
    // Enter and Space press the button at once, as a desktop button does; the widget must
    // not press it a second time when the key comes up.
    if (keyCode != keys::vkReturn && keyCode != keys::vkSpace)
        return false;
    if (!event.isAutoRepeat())
        click();
    return true;
}

void CommandButton::applyBackColor(const QColor& color)
{
    QPalette palette = button()->palette();
    palette.setColor(QPalette::Button, color);
    button()->setPalette(palette);
}

} // namespace editors
