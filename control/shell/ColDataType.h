#pragma once
// One data column of the column model: what it is called, which in-cell editor it gets and
// with which setting, whether it is hidden, its alignment, maximum length and widening rule.
#include "platform/automation/Variant.h"
#include <QString>
#include <cstdint>

namespace HalvernGridCtl {

struct ColDataType {
    QString cdColName;               // header text, stored untrimmed
    int32_t cdObjectIndex = 0;       // grid column number (element number + 1)
    int32_t cdControlType = 0;       // FieldControlType
    QString cdControlSettingString;  // items "a|b", a mask or display format, or a caption; trimmed
    int16_t cdControlIndex = 0;      // element of the kind's per-column instances
    automation::VBool cdHidden = 0;
    int32_t cdAlign = 0;             // FieldControlAlign
    int32_t cdMaxLength = 0;
    int32_t cdAutoAdjust = 0;        // FieldAutoAdjustType
    automation::VBool cdUseMask = 0; // masked column: the setting is an input mask (else a display format)
};

} // namespace HalvernGridCtl
