// The column model: one ColDataType record per data column, and the public members that
// size it, fill it and read it.
#include "control/HalvernGrid.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Text.h"
#include <algorithm>

namespace HalvernGridCtl {

namespace {

// The record a column gets when nothing has defined it yet.
ColDataType defaultColumn(int32_t element)
{
    ColDataType c;
    c.cdColName.clear();
    c.cdControlIndex = 0;
    c.cdControlSettingString.clear();
    c.cdControlType = fcNil;
    c.cdHidden = automation::kFalse;
    c.cdAlign = fcLeft;
    c.cdMaxLength = 0;
    // Element 0 maps to grid column 1, because grid column 0 carries no column record.
    c.cdObjectIndex = element + 1;
    c.cdAutoAdjust = faNil;
    c.cdUseMask = automation::kFalse;
    return c;
}

} // namespace

// Element j is the record of grid column j + 1; an index outside the vector raises subscript out
// of range instead of reading past it.
ColDataType& HalvernGrid::ColumnRecord(int32_t Index)
{
    if (Index < 0 || size_t(Index) >= m_ColDataTypes.size())
        runtime::raiseError(runtime::errSubscriptOutOfRange);
    return m_ColDataTypes[size_t(Index)];
}

int32_t HalvernGrid::Cols()
{
    int32_t count = 0;
    // Counts the inner grid's columns, column 0 included; if the trap catches a failure the answer
    // stays 0.
    Trap(QStringLiteral("ColsProperty"), [&] { count = MSFlexGrid1->cols(); });
    return count;
}

void HalvernGrid::setCols(int32_t lngCnt)
{
    Trap(QStringLiteral("ColsProperty"), [&] {
        if (lngCnt < 1)
            return;
        const int32_t oldCount = m_DataCols;
        // The grid's count includes column 0, so setCols(4) leaves 3 data columns, elements 0 to
        // 2.
        m_DataCols = lngCnt - 1;
        MSFlexGrid1->setCols(lngCnt);
        m_Cols = lngCnt;
        CacheGridCursor(); // a current column that went leaves the cursor on the last one, silently
        // Records are reshaped only when the data count changes, so a repeated call with the same
        // count keeps every definition.
        if (oldCount != m_DataCols)
            ReConstructArray(oldCount, m_DataCols);
        RefreshGridColor(1, 1);
    });
}

void HalvernGrid::setColWidth(int32_t Col, float ColWidth)
{
    Trap(QStringLiteral("ColWidthProperty"), [&] {
        if (ColWidth < 0 || Col < 0 || Col >= m_Cols)
            return;
        // A hidden data column keeps its width of 0 and cannot be widened from here; column 0 may
        // be sized.
        if (Col >= 1 && ColumnRecord(Col - 1).cdHidden)
            return;
        MSFlexGrid1->setColWidth(Col, runtime::wholeTwips(ColWidth));
        MSFlexGrid1->refresh();
    });
}

void HalvernGrid::setCreateColumnDataType(int32_t Col, const QString& ColName, int32_t ControlType,
                                          const QString& ControlSettingString, VBool Hide, int32_t Alignment,
                                          int32_t FieldLength, int32_t AutoAdjust, VBool UseMask)
{
    Trap(QStringLiteral("CreateColumnDataTypeProperty"), [&] {
        if (Col < 1 || Col > m_DataCols)
            return;
        ColDataType& c = ColumnRecord(Col - 1);
        const QString setting = runtime::trim(ControlSettingString);
        c.cdColName = ColName;
        c.cdControlType = ControlType;
        c.cdControlSettingString = setting;
        c.cdHidden = Hide;
        c.cdAlign = Alignment;
        // The setting is trimmed first; for a masked column the length is at least the setting's,
        // so setting "##/##/####" with FieldLength 5 stores 10.
        c.cdMaxLength = ControlType == fcMaskedEditBox ? std::max(FieldLength, int32_t(setting.size())) : FieldLength;
        c.cdAutoAdjust = AutoAdjust;
        c.cdUseMask = UseMask;
    });
}

QString HalvernGrid::ColumnHeader(int32_t Col)
{
    QString header;
    Trap(QStringLiteral("ColumnHeaderProperty"), [&] {
        // Column 0, or any column past the grid, gives an empty header; the stored name is
        // untrimmed, the answer trimmed.
        if (Col > 0 && Col < m_Cols)
            header = runtime::trim(ColumnRecord(Col - 1).cdColName);
    });
    return header;
}

void HalvernGrid::InitializeArray()
{
    Trap(QStringLiteral("InitializeArray"), [&] {
        std::vector<ColDataType> fresh;
        // One record more than the data columns: with m_DataCols 3 the vector holds 4. Only
        // element 0 gets defaultColumn's values; the rest keep ColDataType's member defaults,
        // object index 0 included.
        fresh.resize(static_cast<size_t>(std::max(m_DataCols, 0)) + 1);
        fresh[0] = defaultColumn(0);
        m_ColDataTypes = std::move(fresh);
    });
}

void HalvernGrid::ReConstructArray(int32_t OldCount, int32_t NewCount)
{
    Trap(QStringLiteral("ReConstructArray"), [&] {
        if (NewCount < 1)
            return;
        // With no old data column and one new one, the vector is left exactly as it is.
        if (OldCount < 1 && NewCount == 1)
            return;
        std::vector<ColDataType> resized;
        resized.resize(static_cast<size_t>(NewCount));
        for (int32_t i = 0; i < NewCount; ++i)
            resized[size_t(i)] = (i < OldCount && size_t(i) < m_ColDataTypes.size()) ? m_ColDataTypes[size_t(i)] : defaultColumn(i);
        m_ColDataTypes = std::move(resized);
    });
}

} // namespace HalvernGridCtl
