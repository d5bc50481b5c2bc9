// The row operations, reachable by member id through _HalvernGrid. Add's Count arrives as 1
// when the caller leaves it out (the type library gives the default).
#include "control/HalvernGrid.h"

namespace HalvernGridCtl {

using automation::Args;
using automation::InvokeKind;
using automation::Variant;

void HalvernGrid::addRowOperationMembers(automation::DispatchTable<HalvernGrid>& table)
{
    namespace d = dispid;
    constexpr InvokeKind method = InvokeKind::Method;
    table.on(d::Add, method, [](HalvernGrid& g, Args& a, Variant&) { g.Add(a[0].toLong(), a[1].toLong()); })
        .on(d::Delete, method, [](HalvernGrid& g, Args& a, Variant&) { g.Delete(a[0].toLong()); })
        .on(d::Clear, method, [](HalvernGrid& g, Args&, Variant&) { g.Clear(); })
        .on(d::SearchCol, method,
            [](HalvernGrid& g, Args& a, Variant& r) { r = Variant(g.SearchCol(a[0].toLong(), a[1].toString())); });
}

} // namespace HalvernGridCtl
