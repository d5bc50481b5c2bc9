#pragma once
// The field data type of a declared column type, matched on the type's name words
// ("VARCHAR(50)" -> adVarWChar, "DOUBLE PRECISION" -> adDouble). adEmpty when no word is
// known; the value's storage class then decides.
#include <QString>
#include <cstdint>

namespace ado {

int32_t dataTypeOfDeclaredType(const QString& declaredType);

} // namespace ado
