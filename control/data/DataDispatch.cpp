// The members of the grid data interface, reachable by member id through _HalvernGrid: each
// handler converts the arguments and calls the early-bound member.
#include "control/HalvernGrid.h"
#include "platform/automation/ErrorInfo.h"

namespace HalvernGridCtl {

using automation::Args;
using automation::raiseOnFailure;
using automation::InvokeKind;
using automation::Variant;

// Registers the data members on the table by chaining on() calls; each entry pairs a member id
// with an invoke kind, and its handler gets the control, the argument list and the result variant,
// converts the arguments and calls the matching member of dual().
void HalvernGrid::addDataMembers(automation::DispatchTable<HalvernGrid>& table)
{
    namespace d = dispid;
    // One member id can carry several entries, one per kind: Row has both a get and a put handler,
    // while DateFormat has only a put.
    constexpr InvokeKind get = InvokeKind::PropertyGet, put = InvokeKind::PropertyPut,
                         putRef = InvokeKind::PropertyPutRef, method = InvokeKind::Method;
    // Any nonzero VBool becomes a true Boolean variant, so AllowAddNew and the success flags reach
    // the caller as Booleans rather than as integers.
    const auto boolean = [](VBool v) { return Variant::fromBool(v != 0); };

    table.on(d::Row, get, [](HalvernGrid& g, Args&, Variant& r) {
            int32_t value = 0;
            // The result variant is assigned only once raiseOnFailure has returned.
            raiseOnFailure(g.dual().get_Row(value));
            r = Variant(value);
        })
        .on(d::Row, put, [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().put_Row(a[0].toLong())); })
        .on(d::Rows, get, [](HalvernGrid& g, Args&, Variant& r) {
            int32_t value = 0;
            raiseOnFailure(g.dual().get_Rows(value));
            r = Variant(value);
        })
        .on(d::Col, get, [](HalvernGrid& g, Args&, Variant& r) {
            int32_t value = 0;
            raiseOnFailure(g.dual().get_Col(value));
            r = Variant(value);
        })
        .on(d::Col, put, [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().put_Col(a[0].toLong())); })
        .on(d::hWnd, get, [](HalvernGrid& g, Args&, Variant& r) { raiseOnFailure(g.dual().get_hWnd(r)); })
        .on(d::TextMatrix, get,
            [](HalvernGrid& g, Args& a, Variant& r) {
                // The index arguments come in order: the row first, then the column.
                const int32_t row = a[0].toLong();
                const int32_t col = a[1].toLong();
                QString value;
                raiseOnFailure(g.dual().get_TextMatrix(row, col, value));
                r = Variant(value);
            })
        .on(d::TextMatrix, put,
            [](HalvernGrid& g, Args& a, Variant&) {
                const int32_t row = a[0].toLong();
                const int32_t col = a[1].toLong();
                // The new text is the third argument, after the row and column indexes.
                raiseOnFailure(g.dual().put_TextMatrix(row, col, a[2].toString()));
            })
        .on(d::RowHeight, method,
            [](HalvernGrid& g, Args& a, Variant&) {
                const float height = a[0].toSingle();
                const VBool scaleFont = a[1].toVBool();
                // The third argument is converted inside the call, alongside the height and the
                // scaleFont flag.
                raiseOnFailure(g.dual().RowHeight(height, scaleFont, a[2].toVBool()));
            })
        .on(d::GetRowHeight, get,
            [](HalvernGrid& g, Args& a, Variant& r) {
                float value = 0;
                // A get with an index: the first argument chooses the row whose height is read.
                raiseOnFailure(g.dual().get_GetRowHeight(a[0].toLong(), value));
                r = Variant(value);
            })
        .on(d::AllowAddNew, get,
            [boolean](HalvernGrid& g, Args&, Variant& r) {
                VBool value = 0;
                raiseOnFailure(g.dual().get_AllowAddNew(value));
                r = boolean(value);
            })
        .on(d::AllowAddNew, put, [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().put_AllowAddNew(a[0].toVBool())); })
        .on(d::DateFormat, put, [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().put_DateFormat(a[0].toString())); })
        .on(d::BackColor, put,
            [](HalvernGrid& g, Args& a, Variant&) {
                const int16_t index = a[0].toInteger();
                // The Long passes through uint32_t first, so a negative value keeps its bit
                // pattern: -1 becomes 0xFFFFFFFF before it is turned into a colour.
                const auto color = ColorType(uint32_t(a[1].toLong()));
                raiseOnFailure(g.dual().put_BackColor(index, color));
            })
        .on(d::Minimum, method,
            [boolean](HalvernGrid& g, Args& a, Variant& r) {
                const int32_t col = a[0].toLong();
                // The second argument picks the comparison kind as a number, taken as a
                // ManipulateType.
                const auto type = ManipulateType(a[1].toLong());
                VBool success = 0;
                QString value;
                raiseOnFailure(g.dual().Minimum(col, type, success, value));
                r = Variant(value);
                // The success flag goes back through the by-reference third argument, after the
                // result has been set.
                a[2].assign(boolean(success));
            })
        .on(d::Maximum, method,
            [boolean](HalvernGrid& g, Args& a, Variant& r) {
                const int32_t col = a[0].toLong();
                const auto type = ManipulateType(a[1].toLong());
                VBool success = 0;
                QString value;
                // Maximum handles its arguments exactly as Minimum does; only the member it calls
                // differs.
                raiseOnFailure(g.dual().Maximum(col, type, success, value));
                r = Variant(value);
                a[2].assign(boolean(success));
            })
        .on(d::Summation, method,
            [boolean](HalvernGrid& g, Args& a, Variant& r) {
                VBool success = 0;
                double value = 0;
                raiseOnFailure(g.dual().Summation(a[0].toLong(), success, value));
                r = Variant(value);
                // Summation takes only the column, so its success flag is the second argument, not
                // the third.
                a[1].assign(boolean(success));
            })
        // Set by reference: the recordset is the index argument, the connection the assigned value.
        .on(d::DataSource, putRef,
            [](HalvernGrid& g, Args& a, Variant&) { raiseOnFailure(g.dual().putref_DataSource(a[0], a[1])); });
}

} // namespace HalvernGridCtl
