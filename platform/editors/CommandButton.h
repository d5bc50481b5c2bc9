#pragma once
// Command button over a QPushButton. Click comes from a mouse press-release, from Enter or
// Space (unless a KeyDown handler set the key code to 0; Alt+Space is a command and presses
// nothing) and from click(). The arrow keys raise KeyDown and keep the focus on the button.
// An "&" in the caption marks the access key.
#include "platform/editors/EditorBase.h"

class QPushButton;

namespace editors {

class CommandButton : public EditorBase {
public:
    explicit CommandButton(QWidget* parent);
    QString typeName() const override { return QStringLiteral("CommandButton"); }

    QString caption() const;
    void setCaption(const QString& caption);
    void click(); // presses the button as the user would

    EditorEvents events;

protected:
    bool handleKey(QKeyEvent& event, int16_t keyCode, int16_t keyAscii) override;
    void applyBackColor(const QColor& color) override;

private:
    QPushButton* button() const;
};

} // namespace editors
