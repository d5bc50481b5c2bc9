// The row operations, reachable by member id through _HalvernGrid. Add's Count arrives as 1
// when the caller leaves it out (the type library gives the default).
#include "control/HalvernGrid.h"
#include "platform/automation/ErrorInfo.h"

namespace HalvernGridCtl {

using automation::Args;
using automation::raiseOnFailure;
using automation::InvokeKind;
using automation::Variant;

void HalvernGrid::addRowOperationMembers(automation::DispatchTable<HalvernGrid>& table)
{
    namespace d = dispid;
    constexpr InvokeKind method = InvokeKind::Method;
    table.on(d::Add, method,
                [](HalvernGrid& g, Args& a, Variant&) {
                    const int32_t row = a[0].toLong();
                    raiseOnFailure(g.dual().Add(row, a[1].toLong()));
                })
        .on(d::Delete, method, [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().Delete(a[0].toLong())); })
        .on(d::Clear, method, [](HalvernGrid& g, Args&, Variant&) { raiseOnFailure(g.dual().Clear()); })
        .on(d::SearchCol, method, [](HalvernGrid& g, Args& a, Variant& r) {
            const int32_t col = a[0].toLong();
            const QString text = a[1].toString();
            int32_t value = 0;
            raiseOnFailure(g.dual().SearchCol(col, text, value));
            r = Variant(value);
        });
}

} // namespace HalvernGridCtl
