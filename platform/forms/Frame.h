#pragma once
// A frame: a captioned group box whose children are placed in twips within it.
#include "platform/forms/FormControl.h"
#include <QString>

class QGroupBox;

namespace forms {

class Frame : public FormControl {
public:
    Frame(QWidget* container, const QString& caption = {});
    QString typeName() const override { return QStringLiteral("Frame"); }

    QString Caption() const;
    void setCaption(const QString& caption);
    QWidget* inner() const; // the parent for the frame's own controls

private:
    QGroupBox* box() const;
};

} // namespace forms
