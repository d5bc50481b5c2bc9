#include "platform/forms/CommandButton.h"
#include "platform/forms/AccessKeys.h"
#include <QKeyEvent>
#include <QPushButton>

namespace forms {

namespace {
constexpr const char* kDefaultRole = "hgDefault";
constexpr const char* kCancelRole = "hgCancel";

// One button per window carries a role: giving it to this one takes it from the others.
void takeRole(QPushButton* button, const char* role, bool on)
{
    if (on)
        for (QPushButton* other : button->window()->findChildren<QPushButton*>())
            other->setProperty(role, false);
    button->setProperty(role, on);
}

// An Alt command presses no button: Alt+Space is the window's, not the button's Space.
class Button final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (isAltCommand(*event))
            event->ignore();
        else
            QPushButton::keyPressEvent(event);
    }
};
} // namespace

CommandButton::CommandButton(QWidget* container, const QString& caption) : FormControl(new Button(container))
{
    button()->setAutoDefault(false);
    QObject::connect(button(), &QPushButton::clicked, button(), [this] {
        if (events.Click)
            events.Click();
    });
    setCaption(caption);
    button()->show();
}

QPushButton* CommandButton::button() const { return static_cast<QPushButton*>(widget()); }

// Qt reads "&" the same way: the marked letter becomes an Alt shortcut, "&&" a literal ampersand.
void CommandButton::setCaption(const QString& caption)
{
    caption_ = caption;
    button()->setText(caption);
}

QChar CommandButton::accessKey() const { return accessKeyOf(caption_); }

bool CommandButton::Default() const { return button()->property(kDefaultRole).toBool(); }
void CommandButton::setDefault(bool on) { takeRole(button(), kDefaultRole, on); }
bool CommandButton::Cancel() const { return button()->property(kCancelRole).toBool(); }
void CommandButton::setCancel(bool on) { takeRole(button(), kCancelRole, on); }

void CommandButton::click()
{
    if (visible() && enabled())
        button()->click();
}

} // namespace forms
