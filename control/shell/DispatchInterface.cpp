// Late binding of _HalvernGrid: one dispatch table built from the type library's description,
// to which each subsystem adds the handlers of the members it implements. A handler converts
// the arguments and calls the member's early-bound form (HalvernGridDual), so both bindings
// run one body and fail alike. A member without a
// handler answers kMemberNotFound. Arguments arrive in declaration order, the assigned value
// of a write last; a failed conversion is the call's error, before the member runs.
#include "control/HalvernGrid.h"
#include "control/shell/TypeLibrary.h"
#include "platform/automation/ErrorInfo.h"
#include "platform/runtime/RuntimeError.h"

namespace HalvernGridCtl {

using automation::Args;
using automation::InvokeKind;
using automation::Variant;

const automation::DispatchTable<HalvernGrid>& HalvernGrid::dispatchTable()
{
    // Built once on first use and shared by every control object; C++ runs a function-local
    // static's initializer one time even when threads race. The three add calls each register
    // their own subsystem's handlers on the same table.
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
    // Names resolve against the shared table, so every instance answers with the same ids.
    return dispatchTable().getIdOfName(name, id);
}

automation::HResult HalvernGrid::invoke(automation::DispId id, InvokeKind kind, Args& args, Variant* result,
                                        automation::ExceptionInfo* exception)
{
    // The control may be released by a host's event handler while a call runs.
    automation::ComPtr<HalvernGrid> keepAlive(this);
    // The table picks the handler by id and kind together, so a property's get and its put are
    // separate entries.
    return dispatchTable().invoke(*this, id, kind, args, result, exception);
}

void HalvernGrid::addShellMembers(automation::DispatchTable<HalvernGrid>& t)
{
    namespace d = dispid;
    using automation::raiseOnFailure;
    // Each getter lets the early-bound member fill a local and has raiseOnFailure turn a failing
    // status into the call's error. It writes the result only after that check.
    t.on(d::Cols, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) {
        int32_t value = 0;
        raiseOnFailure(g.dual().get_Cols(value));
        r = Variant(value);
    });
    t.on(d::Cols, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().put_Cols(a[0].toLong())); });
    // Argument 0 is the column and argument 1 the assigned width, converted to Single.
    t.on(d::ColWidth, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) {
        const int32_t col = a[0].toLong();
        const float width = a[1].toSingle();
        raiseOnFailure(g.dual().put_ColWidth(col, width));
    });
    // Nine arguments: the column first and UseMask, the assigned value, last. The enum casts take
    // any long as it comes and add no range check.
    t.on(d::CreateColumnDataType, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) {
        const int32_t col = a[0].toLong();
        const QString name = a[1].toString();
        const auto type = FieldControlType(a[2].toLong());
        const QString setting = a[3].toString();
        const VBool hide = a[4].toVBool();
        const auto align = FieldControlAlign(a[5].toLong());
        const int32_t length = a[6].toLong();
        const auto adjust = FieldAutoAdjustType(a[7].toLong());
        const VBool useMask = a[8].toVBool();
        raiseOnFailure(g.dual().put_CreateColumnDataType(col, name, type, setting, hide, align, length, adjust, useMask));
    });
    // Unlike the other getters, this one takes the column as argument 0.
    t.on(d::ColumnHeader, InvokeKind::PropertyGet, [](HalvernGrid& g, Args& a, Variant& r) {
        QString value;
        raiseOnFailure(g.dual().get_ColumnHeader(a[0].toLong(), value));
        r = Variant(value);
    });
    t.on(d::BuildGridColumns, InvokeKind::Method, [](HalvernGrid& g, Args&, Variant&) { raiseOnFailure(g.dual().BuildGridColumns()); });
    t.on(d::RaiseError, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) {
        VBool value = 0;
        raiseOnFailure(g.dual().get_RaiseError(value));
        // Any nonzero stored value reads back as the Boolean True.
        r = Variant::fromBool(value != 0);
    });
    t.on(d::RaiseError, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().put_RaiseError(a[0].toVBool())); });
    t.on(d::ShowErrMessage, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) {
        VBool value = 0;
        raiseOnFailure(g.dual().get_ShowErrMessage(value));
        r = Variant::fromBool(value != 0);
    });
    t.on(d::ShowErrMessage, InvokeKind::PropertyPut,
         [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().put_ShowErrMessage(a[0].toVBool())); });
    t.on(d::Font, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) {
        automation::ComPtr<automation::Font> value;
        raiseOnFailure(g.dual().get_Font(value));
        r = Variant(value.get());
    });
    t.on(d::Font, InvokeKind::PropertyPutRef, [](HalvernGrid& g, Args& a, Variant&) {
        const automation::ComPtr<automation::Dispatch> object = a[0].toObject();
        automation::ComPtr<automation::Font> font = object.query<automation::Font>();
        // An object that is not a font is a type mismatch, raised before the member runs; a null
        // object passes on as a null font.
        if (object && !font)
            runtime::raiseError(runtime::errTypeMismatch);
        raiseOnFailure(g.dual().putref_Font(font.get()));
    });
    t.on(d::Enabled, InvokeKind::PropertyGet, [](HalvernGrid& g, Args&, Variant& r) {
        VBool value = 0;
        raiseOnFailure(g.dual().get_Enabled(value));
        r = Variant::fromBool(value != 0);
    });
    // Enabled converts like the other Boolean puts: the assigned value is argument 0, read as
    // VBool.
    t.on(d::Enabled, InvokeKind::PropertyPut, [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().put_Enabled(a[0].toVBool())); });
}

} // namespace HalvernGridCtl
