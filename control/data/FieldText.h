#pragma once
// The cell text of a loaded field value, by the field's data-type code.
#include "platform/automation/Variant.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace HalvernGridCtl {

// Numbers take displayFormat when it is not empty (Null shows as 0), dates dateFormat (Null
// shows nothing), texts are trimmed, Booleans show "True" or "False" (Null: "False").
// Types the grid does not show (a unique identifier, for example) give nullopt: the cell
// is left as it is.
std::optional<QString> fieldCellText(int32_t type, const automation::Variant& value, const QString& displayFormat,
                                     const QString& dateFormat);

} // namespace HalvernGridCtl
