#pragma once
// A command button: caption with an "&" access key, Click event, Default (Enter) and Cancel
// (Esc) roles on its form.
#include "platform/forms/FormControl.h"
#include <QString>
#include <functional>

class QPushButton;

namespace forms {

class CommandButton : public FormControl {
public:
    struct Events {
        std::function<void()> Click;
    } events;

    CommandButton(QWidget* container, const QString& caption = {});
    QString typeName() const override { return QStringLiteral("CommandButton"); }

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QChar accessKey() const; // upper-cased, null when the caption has none

    // At most one default and one cancel button per top-level window: setting one clears the other's.
    bool Default() const;
    void setDefault(bool on);
    bool Cancel() const;
    void setCancel(bool on);

    // Presses the button as the user would (only when visible and enabled): raises Click.
    void click();
    QPushButton* button() const;

private:
    QString caption_;
};

} // namespace forms
