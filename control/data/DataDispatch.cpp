// The members of the grid data interface, reachable by member id through _HalvernGrid.
#include "control/HalvernGrid.h"

namespace HalvernGridCtl {

using automation::Args;
using automation::InvokeKind;
using automation::Variant;

void HalvernGrid::addDataMembers(automation::DispatchTable<HalvernGrid>& table)
{
    namespace d = dispid;
    constexpr InvokeKind get = InvokeKind::PropertyGet, put = InvokeKind::PropertyPut,
                         putRef = InvokeKind::PropertyPutRef, method = InvokeKind::Method;
    const auto boolean = [](VBool v) { return Variant::fromBool(v != 0); };

    table.on(d::Row, get, [](HalvernGrid& g, Args&, Variant& r) { r = Variant(g.Row()); })
        .on(d::Row, put, [](HalvernGrid& g, Args& a, Variant&) { g.setRow(a[0].toLong()); })
        .on(d::Rows, get, [](HalvernGrid& g, Args&, Variant& r) { r = Variant(g.Rows()); })
        .on(d::Col, get, [](HalvernGrid& g, Args&, Variant& r) { r = Variant(g.Col()); })
        .on(d::Col, put, [](HalvernGrid& g, Args& a, Variant&) { g.setCol(a[0].toLong()); })
        .on(d::hWnd, get, [](HalvernGrid& g, Args&, Variant& r) { r = g.hWnd(); })
        .on(d::TextMatrix, get,
            [](HalvernGrid& g, Args& a, Variant& r) { r = Variant(g.TextMatrix(a[0].toLong(), a[1].toLong())); })
        .on(d::TextMatrix, put,
            [](HalvernGrid& g, Args& a, Variant&) { g.setTextMatrix(a[0].toLong(), a[1].toLong(), a[2].toString()); })
        .on(d::RowHeight, method,
            [](HalvernGrid& g, Args& a, Variant&) { g.RowHeight(a[0].toSingle(), a[1].toVBool(), a[2].toVBool()); })
        .on(d::GetRowHeight, get, [](HalvernGrid& g, Args& a, Variant& r) { r = Variant(g.GetRowHeight(a[0].toLong())); })
        .on(d::AllowAddNew, get, [boolean](HalvernGrid& g, Args&, Variant& r) { r = boolean(g.AllowAddNew()); })
        .on(d::AllowAddNew, put, [](HalvernGrid& g, Args& a, Variant&) { g.setAllowAddNew(a[0].toVBool()); })
        .on(d::DateFormat, put, [](HalvernGrid& g, Args& a, Variant&) { g.setDateFormat(a[0].toString()); })
        .on(d::BackColor, put, [](HalvernGrid& g, Args& a, Variant&) { g.setBackColor(a[0].toInteger(), a[1].toLong()); })
        .on(d::Minimum, method,
            [boolean](HalvernGrid& g, Args& a, Variant& r) {
                VBool success = 0;
                r = Variant(g.Minimum(a[0].toLong(), a[1].toLong(), success));
                a[2].assign(boolean(success));
            })
        .on(d::Maximum, method,
            [boolean](HalvernGrid& g, Args& a, Variant& r) {
                VBool success = 0;
                r = Variant(g.Maximum(a[0].toLong(), a[1].toLong(), success));
                a[2].assign(boolean(success));
            })
        .on(d::Summation, method,
            [boolean](HalvernGrid& g, Args& a, Variant& r) {
                VBool success = 0;
                r = Variant(g.Summation(a[0].toLong(), success));
                a[1].assign(boolean(success));
            })
        // Set by reference: the recordset is the index argument, the connection the assigned value.
        .on(d::DataSource, putRef, [](HalvernGrid& g, Args& a, Variant&) { g.setDataSource(a[0], a[1]); });
}

} // namespace HalvernGridCtl
