#pragma once
// A label: plain text caption, optional single border and word wrap.
#include "platform/forms/FormControl.h"
#include <QString>

class QLabel;

namespace forms {

class Label : public FormControl {
public:
    Label(QWidget* container, const QString& caption = {});
    QString typeName() const override { return QStringLiteral("Label"); }

    QString Caption() const;
    void setCaption(const QString& caption);
    // 0 none, 1 fixed single; Invalid property value (380) otherwise.
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t style);
    bool WordWrap() const;
    void setWordWrap(bool on);

private:
    QLabel* label() const;
    int16_t borderStyle_ = 0;
};

} // namespace forms
