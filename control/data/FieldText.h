#pragma once
// The cell text of a loaded field value, by the field's data-type code.
#include "platform/ado/Provider.h"
#include "platform/automation/Variant.h"
#include "platform/runtime/Format.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace HalvernGridCtl {

// The pattern of a load's date cells, read once for all of them.
using DateCellFormat = runtime::DateFormat;

// Numbers take displayFormat when it is not empty (Null shows as 0), dates dateFormat (Null
// shows nothing), texts are trimmed, Booleans show "True" or "False" (Null: "False").
// Types the grid does not show (a unique identifier, for example) give nullopt: the cell
// is left as it is.
std::optional<QString> fieldCellText(int32_t type, const automation::Variant& value, const QString& displayFormat,
                                     const QString& dateFormat);

// fieldCellText's text taken straight from the value as the store holds it, for the values
// whose text needs no Variant: texts, Nulls, whole numbers of a Long's range without a display
// format, Booleans, and ISO date texts. False for any other value: the caller converts it and
// asks fieldCellText.
bool storedCellText(int32_t type, const ado::StoredValue& stored, const QString& displayFormat,
                    const DateCellFormat& dateFormat, QString& text);

} // namespace HalvernGridCtl
