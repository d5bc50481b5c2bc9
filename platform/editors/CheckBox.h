#pragma once
// Check box over a QCheckBox. Click is raised on every change of Value, by the user or by
// the program; setting the value it already has raises nothing.
#include "platform/editors/EditorBase.h"

class QCheckBox;

namespace editors {

class CheckBox : public EditorBase {
public:
    enum Value : int16_t { Unchecked = 0, Checked = 1, Grayed = 2 };

    explicit CheckBox(QWidget* parent);
    QString typeName() const override { return QStringLiteral("CheckBox"); }

    int16_t value() const;
    void setValue(int16_t value); // 0, 1 or 2; anything else 380
    QString caption() const;
    void setCaption(const QString& caption);
    // 0: box at the left, caption to its right; 1: caption at the left, box at the right.
    int16_t alignment() const { return alignment_; }
    void setAlignment(int16_t alignment); // 0 or 1; anything else 380

    EditorEvents events;

protected:
    void applyBackColor(const QColor& color) override;

private:
    QCheckBox* box() const;
    int16_t alignment_ = 0;
};

} // namespace editors
