#pragma once
// Image component over a QLabel: shows its Picture at its natural size; no events.
#include "platform/forms/ContainedControl.h"
#include <QPixmap>
#include <QPointer>

class QLabel;

namespace editors {

class Image : public forms::ContainedControl {
public:
    explicit Image(QWidget* parent);
    ~Image() override;
    QString typeName() const override { return QStringLiteral("Image"); }

    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

private:
    QPixmap picture_;
    QPointer<QWidget> owned_; // gone already when the container was destroyed first
};

// The row marker: 13 x 13 pixels, transparent, a dark-grey arrowhead pointing right.
QPixmap rowMarkerArrow();

} // namespace editors
