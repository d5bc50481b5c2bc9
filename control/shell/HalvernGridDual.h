#pragma once
// The early-bound form of the dual interface _HalvernGrid (C++ reserves names that start with
// an underscore and a capital, hence this one). Its virtual members follow the dispatch
// interface's declaration order, a property's accessors in the order declared, after
// Dispatch's own; a host reaches it by querying interfaceId(). Every member returns the
// status; a failure's details are the thread's error information (automation::takeErrorInfo).
// A result comes back through the last parameter, by-reference parameters are references.
// The late-bound table calls these same members, so both bindings run one body. The control
// hands out GridDualInterface, a part of itself that shares its reference count and identity.
#include "control/shell/HalvernGridIds.h"
#include "platform/automation/Com.h"
#include "platform/automation/Font.h"
#include "platform/automation/Variant.h"
#include <QString>
#include <cstdint>
#include <functional>

namespace HalvernGridCtl {

class HalvernGridDual : public automation::Dispatch {
public:
    static const automation::Guid kIid; // interfaceId()

    using HResult = automation::HResult;
    using VBool = automation::VBool;
    using Variant = automation::Variant;

    virtual HResult get_Row(int32_t& value) = 0;
    virtual HResult put_Row(int32_t Row) = 0;
    virtual HResult get_Rows(int32_t& value) = 0;
    virtual HResult get_Col(int32_t& value) = 0;
    virtual HResult put_Col(int32_t Col) = 0;
    virtual HResult get_hWnd(Variant& value) = 0;
    virtual HResult get_TextMatrix(int32_t Row, int32_t Col, QString& value) = 0;
    virtual HResult put_TextMatrix(int32_t Row, int32_t Col, const QString& Text) = 0;
    virtual HResult RowHeight(float Height, VBool ScaleFont, VBool IncludeHeader) = 0;
    virtual HResult get_GetRowHeight(int32_t Row, float& value) = 0;
    virtual HResult put_AllowAddNew(VBool AddNew) = 0;
    virtual HResult get_AllowAddNew(VBool& value) = 0;
    virtual HResult put_DateFormat(const QString& strFormat) = 0;
    virtual HResult put_Cols(int32_t lngCnt) = 0;
    virtual HResult get_Cols(int32_t& value) = 0;
    virtual HResult put_ColWidth(int32_t Col, float ColWidth) = 0;
    virtual HResult put_CreateColumnDataType(int32_t Col, const QString& ColName, FieldControlType ControlType,
                                             const QString& ControlSettingString, VBool Hide,
                                             FieldControlAlign Alignment, int32_t FieldLength,
                                             FieldAutoAdjustType AutoAdjust, VBool UseMask) = 0;
    virtual HResult get_ColumnHeader(int32_t Col, QString& value) = 0;
    virtual HResult put_BackColor(int16_t Index, ColorType Color) = 0;
    virtual HResult put_RaiseError(VBool RaiseErr) = 0;
    virtual HResult get_RaiseError(VBool& value) = 0;
    virtual HResult put_ShowErrMessage(VBool Show) = 0;
    virtual HResult get_ShowErrMessage(VBool& value) = 0;
    virtual HResult SearchCol(int32_t Col, const QString& strSearch, int32_t& value) = 0;
    virtual HResult Add(int32_t Row, int32_t Count) = 0; // a host leaving Count out passes 1
    virtual HResult Delete(int32_t Row) = 0;
    virtual HResult Clear() = 0;
    virtual HResult Minimum(int32_t Col, ManipulateType DataType, VBool& Success, QString& value) = 0;
    virtual HResult Maximum(int32_t Col, ManipulateType DataType, VBool& Success, QString& value) = 0;
    virtual HResult Summation(int32_t Col, VBool& Success, double& value) = 0;
    // The recordset and the connection as the caller's variables, read inside the member's
    // trap, so a wrong object is reported the same way in both bindings.
    virtual HResult putref_DataSource(Variant& rsRec, Variant& cnnObj) = 0;
    virtual HResult BuildGridColumns() = 0;
    virtual HResult get_Font(automation::ComPtr<automation::Font>& value) = 0;
    virtual HResult putref_Font(automation::Font* New_Font) = 0;
    virtual HResult get_Enabled(VBool& value) = 0;
    virtual HResult put_Enabled(VBool New_Enabled) = 0;
};

class HalvernGrid;

class GridDualInterface final : public HalvernGridDual {
public:
    explicit GridDualInterface(HalvernGrid& grid) : grid_(grid) {}
    GridDualInterface(const GridDualInterface&) = delete;
    GridDualInterface& operator=(const GridDualInterface&) = delete;

    HResult queryInterface(const automation::Guid& iid, void** object) override;
    uint32_t addRef() override;
    uint32_t release() override;
    HResult getIdOfName(const QString& name, automation::DispId& id) override;
    HResult invoke(automation::DispId id, automation::InvokeKind kind, automation::Args& args, Variant* result,
                   automation::ExceptionInfo* exception) override;

    HResult get_Row(int32_t& value) override;
    HResult put_Row(int32_t Row) override;
    HResult get_Rows(int32_t& value) override;
    HResult get_Col(int32_t& value) override;
    HResult put_Col(int32_t Col) override;
    HResult get_hWnd(Variant& value) override;
    HResult get_TextMatrix(int32_t Row, int32_t Col, QString& value) override;
    HResult put_TextMatrix(int32_t Row, int32_t Col, const QString& Text) override;
    HResult RowHeight(float Height, VBool ScaleFont, VBool IncludeHeader) override;
    HResult get_GetRowHeight(int32_t Row, float& value) override;
    HResult put_AllowAddNew(VBool AddNew) override;
    HResult get_AllowAddNew(VBool& value) override;
    HResult put_DateFormat(const QString& strFormat) override;
    HResult put_Cols(int32_t lngCnt) override;
    HResult get_Cols(int32_t& value) override;
    HResult put_ColWidth(int32_t Col, float ColWidth) override;
    HResult put_CreateColumnDataType(int32_t Col, const QString& ColName, FieldControlType ControlType,
                                     const QString& ControlSettingString, VBool Hide, FieldControlAlign Alignment,
                                     int32_t FieldLength, FieldAutoAdjustType AutoAdjust, VBool UseMask) override;
    HResult get_ColumnHeader(int32_t Col, QString& value) override;
    HResult put_BackColor(int16_t Index, ColorType Color) override;
    HResult put_RaiseError(VBool RaiseErr) override;
    HResult get_RaiseError(VBool& value) override;
    HResult put_ShowErrMessage(VBool Show) override;
    HResult get_ShowErrMessage(VBool& value) override;
    HResult SearchCol(int32_t Col, const QString& strSearch, int32_t& value) override;
    HResult Add(int32_t Row, int32_t Count) override;
    HResult Delete(int32_t Row) override;
    HResult Clear() override;
    HResult Minimum(int32_t Col, ManipulateType DataType, VBool& Success, QString& value) override;
    HResult Maximum(int32_t Col, ManipulateType DataType, VBool& Success, QString& value) override;
    HResult Summation(int32_t Col, VBool& Success, double& value) override;
    HResult putref_DataSource(Variant& rsRec, Variant& cnnObj) override;
    HResult BuildGridColumns() override;
    HResult get_Font(automation::ComPtr<automation::Font>& value) override;
    HResult putref_Font(automation::Font* New_Font) override;
    HResult get_Enabled(VBool& value) override;
    HResult put_Enabled(VBool New_Enabled) override;

private:
    // Runs one member's body under the guard both bindings share.
    HResult guarded(const std::function<void()>& body);
    HalvernGrid& grid_;
};

} // namespace HalvernGridCtl
