// Loading the data rows from a recordset: one walk to count, one to copy every record into
// a row by field position. There is no live binding; the recordset is read only here.
#include "control/HalvernGrid.h"
#include "control/data/FieldText.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Text.h"

#include <QScopeGuard>
#include <memory>
#include <vector>

namespace HalvernGridCtl {

using automation::ComPtr;
using automation::kFalse;
using automation::kTrue;
using automation::toVBool;
using automation::Variant;
using automation::VarType;

namespace {

// The object a by-reference argument holds, or none for Nothing, Empty and Null; Type
// mismatch (13) when it holds another kind of object or a plain value.
template <class T>
ComPtr<T> objectArgument(const Variant& argument)
{
    const Variant& value = argument.target();
    if (value.isEmpty() || value.isNull())
        return {};
    const ComPtr<automation::Dispatch> object = value.toObject();
    if (!object)
        return {};
    ComPtr<T> typed = object.query<T>();
    if (!typed)
        runtime::raiseError(runtime::errTypeMismatch);
    return typed;
}

// A masked-edit column whose setting is not an input mask shows its numbers in that display format.
QString displayFormatOf(const ColDataType& record)
{
    if (record.cdControlType != fcMaskedEditBox || record.cdUseMask)
        return {};
    return runtime::trim(record.cdControlSettingString);
}

} // namespace

void HalvernGrid::setDataSource(Variant& rsRec, Variant& cnnObj)
{
    // What this load changed of the guards, so that a failure part-way leaves none of them set:
    // a stuck loading flag or inverted marker switch would disable the editors and the marker
    // until the next successful load.
    const VBool showPictureBefore = m_ShowPicture;
    bool pictureInverted = false;
    bool trackingStopped = false;

    TrapWithConnection(
        QStringLiteral("DataSource"),
        [&]() -> ado::Connection* {
            ado::Connection* connection = nullptr;
            const Variant& value = cnnObj.target();
            if (value.type() == VarType::Object)
                if (const ComPtr<automation::Dispatch> object = value.toObject())
                    connection = object.query<ado::Connection>().get(); // the host keeps its reference
            return connection;
        },
        [&] {
            const GeometryFollowsGrid geometry(*this);
            runtime::setMousePointer(runtime::mpHourglass);
            m_Loading = kTrue;
            const ComPtr<ado::Recordset> recordset = objectArgument<ado::Recordset>(rsRec);
            if (recordset && m_DataCols > 0) {
                m_Recordset = recordset;
                m_ShowPicture = toVBool(!m_ShowPicture);
                pictureInverted = true;
                const bool keptRows = recordset->eof();
                if (!keptRows) {
                    // The count and the copy read one state of the file, the one the recordset
                    // reads now: a program writing beside the load then changes neither's rows.
                    // It is let go when the load ends, however it ends.
                    const std::shared_ptr<void> oneState = recordset->holdRead();
                    recordset->moveFirst();
                    int32_t fieldCount = 0;
                    int32_t recordCount = 0;
                    GetRecSize(fieldCount, recordCount);
                    recordset->moveFirst();

                    grid::CellGrid& cells = *MSFlexGrid1;
                    cells.setRows(1); // drops every old row with its texts, colours and marker
                    cells.setRows(recordCount + 1);
                    m_Rows = recordCount + 1;
                    CacheGridCursor(); // the old rows took the cursor silently to the header row
                    m_TrackCellEvents = kFalse;
                    trackingStopped = true;

                    // Per column: the field that fills it (none past the last field) and its display format.
                    struct Column {
                        ComPtr<ado::Field> field;
                        QString displayFormat;
                        QString text; // the cell text in the making, its buffer reused row after row
                    };
                    std::vector<Column> columns(static_cast<size_t>(m_DataCols));
                    const ComPtr<ado::Fields> recordFields = recordset->fields();
                    for (int32_t j = 0; j < m_DataCols && j < fieldCount; ++j) {
                        columns[size_t(j)].field = recordFields->item(j);
                        columns[size_t(j)].displayFormat = displayFormatOf(ColumnRecord(j));
                    }
                    const int32_t rowHeight = runtime::wholeTwips(m_RowHeight);
                    const DateCellFormat dateFormat(m_DateFormat);

                    // The grid keeps just the records the copy read whole, whatever the count
                    // said (a damaged index answers it apart from the table) and however the
                    // copy ends: no row is left blank, none half written.
                    int32_t lastRow = 0;
                    RowPainter painter(*this, m_Cols); // after the rows are kept, it ends the walk
                    {
                        const auto keepCopiedRows = qScopeGuard([&] {
                            if (cells.rows() != lastRow + 1) {
                                cells.setRows(lastRow + 1);
                                CacheGridCursor(); // a cursor on a dropped row went up silently
                            }
                            m_Rows = lastRow + 1;
                        });
                        for (int32_t row = 1; !recordset->eof(); ++row) {
                            if (row >= cells.rows())
                                cells.setRows(row + 1);
                            for (int32_t j = 0; j < m_DataCols; ++j) {
                                const int32_t col = j + 1;
                                if (j >= fieldCount) {
                                    cells.setTextMatrix(row, col, QString());
                                    continue;
                                }
                                Column& column = columns[size_t(j)];
                                QString& text = column.text;
                                const int32_t type = column.field->type();
                                // Each value is converted once: straight from the store where its text
                                // needs no Variant, else through one.
                                bool written = storedCellText(type, column.field->storedValue(), column.displayFormat,
                                                              dateFormat, text);
                                if (!written) {
                                    if (auto converted = fieldCellText(type, column.field->value(), column.displayFormat,
                                                                       m_DateFormat)) {
                                        text = std::move(*converted);
                                        written = true;
                                    }
                                }
                                if (written)
                                    cells.setTextMatrix(row, col, text);
                                WidenColumnToText(col, faContent,
                                                  runtime::trimView(written ? text : cells.cellText(row, col)));
                            }
                            cells.setRowHeight(row, rowHeight);
                            cells.setRedraw(true);
                            painter.paint(row, BackColorOf(row));
                            lastRow = row;
                            recordset->moveNext();
                        }
                    }
                    painter.finish();

                    m_TrackCellEvents = kTrue;
                    trackingStopped = false;
                    if (m_FirstVisibleCol > 0) {
                        cells.setLeftCol(m_FirstVisibleCol);
                        cells.setCol(m_FirstVisibleCol);
                        cells.setColSel(m_FirstVisibleCol);
                    }
                    if (m_Rows > 1) { // the copy may have read no record whole
                        cells.setRow(1);
                        cells.setTopRow(1);
                    }
                    recordset->moveFirst();
                }
                m_ShowPicture = showPictureBefore;
                pictureInverted = false;
                // After a reload the old rows are gone with their marker; kept rows may still show one.
                if (keptRows && m_PictureRow > 1 && m_PictureRow < m_Rows)
                    RefreshPicture(ptNone, m_PictureRow);
                if (RefreshPicture(ptArrow, 1))
                    m_PictureRow = 1;
            }
            m_Loading = kFalse;
        },
        [&] {
            m_Loading = kFalse;
            if (pictureInverted)
                m_ShowPicture = showPictureBefore;
            if (trackingStopped)
                m_TrackCellEvents = kTrue;
            runtime::setMousePointer(runtime::mpDefault);
        });
}

void HalvernGrid::GetRecSize(int32_t& FieldCount, int32_t& RecCount)
{
    FieldCount = 0;
    RecCount = 0;
    Trap(QStringLiteral("GetRecSize"), [&] {
        if (!m_Recordset)
            return;
        m_Recordset->moveFirst();
        FieldCount = m_Recordset->fields()->count();
        // The walk reads no value: the recordset passes its rows by a count where the store
        // can give one equal to the rows it would step to, and steps them otherwise. Either
        // way a row that cannot be read ends the walk with the count reached.
        while (!m_Recordset->eof()) {
            ++RecCount;
            m_Recordset->moveNext();
        }
    });
}

} // namespace HalvernGridCtl
