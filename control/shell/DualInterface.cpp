// The early-bound members of _HalvernGrid: each one the body of its member for both bindings
// (the dispatch table converts the arguments and calls these). A failure leaves the status and
// the thread's error information; a failure the control traps is reported by the trap and the
// member succeeds, whichever binding called it.
#include "control/shell/HalvernGridDual.h"
#include "control/HalvernGrid.h"
#include "platform/automation/ErrorInfo.h"

namespace HalvernGridCtl {

using automation::HResult;
using automation::VBool;
using automation::Variant;

// Parsed from the same text as interfaceId(), so both hold one identity; as a namespace-scope
// static it may not yet be set if read during another file's static initialization, where
// interfaceId() is the one to use.
const automation::Guid HalvernGridDual::kIid = automation::Guid::fromString(kInterfaceIdText);

HResult GridDualInterface::queryInterface(const automation::Guid& iid, void** object)
{
    // The identity members forward to the control, so a query made through this part answers as
    // the control does, and the count it changes is the control's own.
    return grid_.queryInterface(iid, object);
}
uint32_t GridDualInterface::addRef() { return grid_.addRef(); }
uint32_t GridDualInterface::release() { return grid_.release(); }

// Name lookup and late-bound calls are answered by the control's dispatch table, so the ids in
// dispid are resolved in one place for both bindings.
HResult GridDualInterface::getIdOfName(const QString& name, automation::DispId& id) { return grid_.getIdOfName(name, id); }

HResult GridDualInterface::invoke(automation::DispId id, automation::InvokeKind kind, automation::Args& args,
                                  Variant* result, automation::ExceptionInfo* exception)
{
    return grid_.invoke(id, kind, args, result, exception);
}

HResult GridDualInterface::guarded(const std::function<void()>& body)
{
    // The control may be released by a host's event handler while a call runs.
    automation::ComPtr<HalvernGrid> keepAlive(&grid_);
    // keepAlive is declared first, so it outlives callGuarded and its hold on the control covers
    // the body and whatever callGuarded does with a failure afterwards.
    return automation::callGuarded(body, QStringLiteral("HalvernGridCtl"));
}

// Each body captures by reference and assigns its out-parameter only after the control's call
// returns, so a failure leaves the caller's variable as it was: if Row() fails, get_Row returns
// the status and value is unchanged.
HResult GridDualInterface::get_Row(int32_t& value) { return guarded([&] { value = grid_.Row(); }); }
HResult GridDualInterface::put_Row(int32_t Row) { return guarded([&] { grid_.setRow(Row); }); }
HResult GridDualInterface::get_Rows(int32_t& value) { return guarded([&] { value = grid_.Rows(); }); }
HResult GridDualInterface::get_Col(int32_t& value) { return guarded([&] { value = grid_.Col(); }); }
HResult GridDualInterface::put_Col(int32_t Col) { return guarded([&] { grid_.setCol(Col); }); }
// The window handle comes back as a Variant rather than as an integer.
HResult GridDualInterface::get_hWnd(Variant& value) { return guarded([&] { value = grid_.hWnd(); }); }

HResult GridDualInterface::get_TextMatrix(int32_t Row, int32_t Col, QString& value)
{
    return guarded([&] { value = grid_.TextMatrix(Row, Col); });
}
HResult GridDualInterface::put_TextMatrix(int32_t Row, int32_t Col, const QString& Text)
{
    return guarded([&] { grid_.setTextMatrix(Row, Col, Text); });
}

// A method rather than a property, so it has no accessor prefix and yields no value;
// get_GetRowHeight is the separate reader, taking one row.
HResult GridDualInterface::RowHeight(float Height, VBool ScaleFont, VBool IncludeHeader)
{
    return guarded([&] { grid_.RowHeight(Height, ScaleFont, IncludeHeader); });
}
HResult GridDualInterface::get_GetRowHeight(int32_t Row, float& value)
{
    return guarded([&] { value = grid_.GetRowHeight(Row); });
}

HResult GridDualInterface::put_AllowAddNew(VBool AddNew) { return guarded([&] { grid_.setAllowAddNew(AddNew); }); }
HResult GridDualInterface::get_AllowAddNew(VBool& value) { return guarded([&] { value = grid_.AllowAddNew(); }); }
// DateFormat and ColWidth are write-only here: the interface declares no getter for either.
HResult GridDualInterface::put_DateFormat(const QString& strFormat) { return guarded([&] { grid_.setDateFormat(strFormat); }); }
HResult GridDualInterface::put_Cols(int32_t lngCnt) { return guarded([&] { grid_.setCols(lngCnt); }); }
HResult GridDualInterface::get_Cols(int32_t& value) { return guarded([&] { value = grid_.Cols(); }); }
HResult GridDualInterface::put_ColWidth(int32_t Col, float ColWidth) { return guarded([&] { grid_.setColWidth(Col, ColWidth); }); }

// All nine arguments go to setCreateColumnDataType unchanged and in the same order, the
// enumerations still as their interface types.
HResult GridDualInterface::put_CreateColumnDataType(int32_t Col, const QString& ColName, FieldControlType ControlType,
                                                    const QString& ControlSettingString, VBool Hide,
                                                    FieldControlAlign Alignment, int32_t FieldLength,
                                                    FieldAutoAdjustType AutoAdjust, VBool UseMask)
{
    return guarded([&] {
        grid_.setCreateColumnDataType(Col, ColName, ControlType, ControlSettingString, Hide, Alignment, FieldLength,
                                      AutoAdjust, UseMask);
    });
}

HResult GridDualInterface::get_ColumnHeader(int32_t Col, QString& value) { return guarded([&] { value = grid_.ColumnHeader(Col); }); }

HResult GridDualInterface::put_BackColor(int16_t Index, ColorType Color)
{
    // colorValue reinterprets the unsigned colour as the signed Long the control takes, so system
    // colours turn negative: HighLight, 0x8000000D, arrives as -2147483635, while Red, 0xFF, stays
    // 255.
    return guarded([&] { grid_.setBackColor(Index, colorValue(Color)); });
}

HResult GridDualInterface::put_RaiseError(VBool RaiseErr) { return guarded([&] { grid_.setRaiseError(RaiseErr); }); }
HResult GridDualInterface::get_RaiseError(VBool& value) { return guarded([&] { value = grid_.RaiseError(); }); }
HResult GridDualInterface::put_ShowErrMessage(VBool Show) { return guarded([&] { grid_.setShowErrMessage(Show); }); }
HResult GridDualInterface::get_ShowErrMessage(VBool& value) { return guarded([&] { value = grid_.ShowErrMessage(); }); }

HResult GridDualInterface::SearchCol(int32_t Col, const QString& strSearch, int32_t& value)
{
    return guarded([&] { value = grid_.SearchCol(Col, strSearch); });
}
HResult GridDualInterface::Add(int32_t Row, int32_t Count) { return guarded([&] { grid_.Add(Row, Count); }); }
HResult GridDualInterface::Delete(int32_t Row) { return guarded([&] { grid_.Delete(Row); }); }
HResult GridDualInterface::Clear() { return guarded([&] { grid_.Clear(); }); }

// The aggregates start from False whatever the caller's variable holds, and write it back only
// when the member returns normally.
HResult GridDualInterface::Minimum(int32_t Col, ManipulateType DataType, VBool& Success, QString& value)
{
    return guarded([&] {
        VBool success = automation::kFalse;
        value = grid_.Minimum(Col, DataType, success);
        // The local is passed to the control by reference and copied out last, so value and
        // Success are written together or not at all.
        Success = success;
    });
}
HResult GridDualInterface::Maximum(int32_t Col, ManipulateType DataType, VBool& Success, QString& value)
{
    return guarded([&] {
        VBool success = automation::kFalse;
        value = grid_.Maximum(Col, DataType, success);
        Success = success;
    });
}
HResult GridDualInterface::Summation(int32_t Col, VBool& Success, double& value)
{
    return guarded([&] {
        VBool success = automation::kFalse;
        value = grid_.Summation(Col, success);
        Success = success;
    });
}

// Both Variants are forwarded as the caller's own variables, so what setDataSource reads from
// them, and any failure doing so, happens within the guard.
HResult GridDualInterface::putref_DataSource(Variant& rsRec, Variant& cnnObj)
{
    return guarded([&] { grid_.setDataSource(rsRec, cnnObj); });
}
HResult GridDualInterface::BuildGridColumns() { return guarded([&] { grid_.BuildGridColumns(); }); }

HResult GridDualInterface::get_Font(automation::ComPtr<automation::Font>& value) { return guarded([&] { value = grid_.Font(); }); }
HResult GridDualInterface::putref_Font(automation::Font* New_Font)
{
    // The wrapping happens inside the guard, so setFont receives a ComPtr and not the raw pointer
    // the binding passed.
    return guarded([&] { grid_.setFont(automation::ComPtr<automation::Font>(New_Font)); });
}
HResult GridDualInterface::get_Enabled(VBool& value) { return guarded([&] { value = grid_.Enabled(); }); }
HResult GridDualInterface::put_Enabled(VBool New_Enabled) { return guarded([&] { grid_.setEnabled(New_Enabled); }); }

} // namespace HalvernGridCtl
