#pragma once
// The stock font page: edits an object's "Font" property (the standard font object) with a
// family list, a size and the four styles, shows a sample, and applies the choice by setting
// the property by reference to a new font through the object's dispatch interface.
#include "platform/automation/Font.h"
#include "platform/forms/PropertyPage.h"

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;

namespace forms {

class FontPropertyPage final : public PropertyPage {
public:
    explicit FontPropertyPage(QWidget* parent = nullptr);

    QString title() const override { return QStringLiteral("Font"); }
    void setObject(const automation::ComPtr<automation::Dispatch>& object) override;
    void apply() override;

    // The font the page would apply (a new object each time).
    automation::ComPtr<automation::Font> chosenFont() const;

    QFontComboBox* nameBox() const { return name_; }
    QDoubleSpinBox* sizeBox() const { return size_; }
    QCheckBox* boldBox() const { return bold_; }
    QCheckBox* italicBox() const { return italic_; }
    QCheckBox* underlineBox() const { return underline_; }
    QCheckBox* strikethroughBox() const { return strikethrough_; }

private:
    automation::ComPtr<automation::Font> readFont() const; // the object's Font now
    void show(const automation::Font& font);               // into the controls, clean
    void edited();

    automation::ComPtr<automation::Dispatch> object_;
    automation::DispId fontId_ = automation::kDispIdUnknown;
    automation::ComPtr<automation::Font> shown_; // what the controls started from
    QString shownFamily_;                        // as the family list shows it
    double shownSize_ = 0;
    QFontComboBox* name_ = nullptr;
    QDoubleSpinBox* size_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QCheckBox* strikethrough_ = nullptr;
    QLabel* sample_ = nullptr;
    bool loading_ = false;
};

} // namespace forms
