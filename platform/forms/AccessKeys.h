#pragma once
// Access keys of captions: "&" marks the next character as the key, "&&" is a literal "&".
#include <QChar>
#include <QString>

namespace forms {

// The access key of caption upper-cased, or a null QChar when it has none.
QChar accessKeyOf(const QString& caption);
// The caption as displayed: markers removed, "&&" shown as "&".
QString displayedCaption(const QString& caption);

} // namespace forms
