#pragma once
// Base of the simple controls a form holds: the extender over a widget that this object owns
// (deleted with it unless its container deleted it first), and a font applied to the widget.
#include "platform/automation/Font.h"
#include "platform/forms/ContainedControl.h"
#include <QPointer>

namespace forms {

class FormControl : public ContainedControl {
public:
    explicit FormControl(QWidget* widget);
    ~FormControl() override;

    // The font (shared reference); its later changes reach the widget.
    automation::ComPtr<automation::Font> font() const { return font_; }
    void setFont(const automation::ComPtr<automation::Font>& font); // Object not set (91) for null

private:
    QPointer<QWidget> owned_;
    automation::ComPtr<automation::Font> font_;
    int listener_ = 0;
};

} // namespace forms
