/*
 * Image component that creates a centred, translucent QLabel and deletes it with the component,
 * unless its parent has already destroyed it.
 */
#include "platform/editors/Image.h"
#include <QLabel>

namespace editors {

Image::Image(QWidget* parent) : forms::ContainedControl(new QLabel(parent)), owned_(widget())
{
    auto* label = static_cast<QLabel*>(widget());
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAlignment(Qt::AlignCenter);
}

Image::~Image() { delete owned_.data(); }

void Image::setPicture(const QPixmap& picture)
{
    // A copy is kept so that picture() returns what was set.
    picture_ = picture;
    static_cast<QLabel*>(widget())->setPixmap(picture);
}

} // namespace editors
