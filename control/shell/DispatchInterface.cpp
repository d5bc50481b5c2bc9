// Late binding of _HalvernGrid: one dispatch table built from the type library's description,
// to which each subsystem adds the handlers of the members it implements. A member without a
// handler answers kMemberNotFound. Arguments arrive in declaration order, the assigned value
// of a write last; a failed conversion is the call's error, before the member runs.
#include "control/HalvernGrid.h"
#include "control/shell/TypeLibrary.h"

namespace HalvernGridCtl {

using automation::Args;
using automation::InvokeKind;
using automation::Variant;

const automation::DispatchTable<HalvernGrid>& HalvernGrid::dispatchTable()
{
    static const automation::DispatchTable<HalvernGrid> table = [] {
        automation::DispatchTable<HalvernGrid> t(&gridInterface(), QStringLiteral("HalvernGridCtl"));
        addShellMembers(t);
        addDataMembers(t);
        addRowOperationMembers(t);
        return t;
    }();
    return table;
}

automation::HResult HalvernGrid::getIdOfName(const QString& name, automation::DispId& id)
{
    return dispatchTable().getIdOfName(name, id);
}

automation::HResult HalvernGrid::invoke(automation::DispId id, InvokeKind kind, Args& args, Variant* result,
                                        automation::ExceptionInfo* exception)
{
    // The control may be released by a host's event handler while a call runs.
    automation::ComPtr<HalvernGrid> keepAlive(this);
    return dispatchTable().invoke(*this, id, kind, args, result, exception);
}

void HalvernGrid::addShellMembers(automation::DispatchTable<HalvernGrid>& t)
{
    namespace d = dispid;
    t.on(d::Cols, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) { r = Variant(g.Cols()); });
    t.on(d::Cols, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) { g.setCols(a[0].toLong()); });
    t.on(d::ColWidth, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) {
        const int32_t col = a[0].toLong();
        const float width = a[1].toSingle();
        g.setColWidth(col, width);
    });
    t.on(d::CreateColumnDataType, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) {
        const int32_t col = a[0].toLong();
        const QString name = a[1].toString();
        const int32_t type = a[2].toLong();
        const QString setting = a[3].toString();
        const VBool hide = a[4].toVBool();
        const int32_t align = a[5].toLong();
        const int32_t length = a[6].toLong();
        const int32_t adjust = a[7].toLong();
        const VBool useMask = a[8].toVBool();
        g.setCreateColumnDataType(col, name, type, setting, hide, align, length, adjust, useMask);
    });
    t.on(d::ColumnHeader, InvokeKind::PropertyGet, [](HalvernGrid& g, Args& a, Variant& r) { r = Variant(g.ColumnHeader(a[0].toLong())); });
    t.on(d::BuildGridColumns, InvokeKind::Method, [](HalvernGrid& g, Args&, Variant&) { g.BuildGridColumns(); });
    t.on(d::RaiseError, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) { r = Variant::fromBool(g.RaiseError() != 0); });
    t.on(d::RaiseError, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) { g.setRaiseError(a[0].toVBool()); });
    t.on(d::ShowErrMessage, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) { r = Variant::fromBool(g.ShowErrMessage() != 0); });
    t.on(d::ShowErrMessage, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) { g.setShowErrMessage(a[0].toVBool()); });
    t.on(d::Font, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) { r = Variant(g.Font().get()); });
    t.on(d::Font, InvokeKind::PropertyPutRef, [](HalvernGrid& g, Args& a, Variant&) {
        const automation::ComPtr<automation::Dispatch> object = a[0].toObject();
        automation::ComPtr<automation::Font> font = object.query<automation::Font>();
        if (object && !font)
            automation::raiseError(automation::errTypeMismatch);
        g.setFont(font);
    });
    t.on(d::Enabled, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) { r = Variant::fromBool(g.Enabled() != 0); });
    t.on(d::Enabled, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) { g.setEnabled(a[0].toVBool()); });
}

} // namespace HalvernGridCtl
