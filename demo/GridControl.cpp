/*
 * Wraps one sited grid so the forms reach it by member id only. The constructor sites the control
 * with a stored Font and connects an event sink. Handlers added later with on join that sink and
 * run under reportFailures. get, put, putRef and call all go through invoke, which turns a failed
 * dispatch status into a RuntimeError naming the member. defineColumns and setColumnWidths are the
 * column setup that frmSearch runs before BuildGridColumns.
 */
#include "demo/GridControl.h"
#include "demo/ReportFailures.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/forms/PropertyBag.h"
#include <map>

using automation::Args;
using automation::ComPtr;
using automation::DispId;
using automation::InvokeKind;
using automation::Variant;
namespace status = automation::status;

namespace {

// Only used for error texts. An id missing from the table shows as unpadded hex, so id 255 reads
// "member 0xff".
QString memberName(DispId id)
{
    namespace d = HalvernGridCtl::dispid;
    // Function-local static, so the table is built once, on the first failure.
    static const std::map<DispId, const char*> names = {
        {d::Row, "Row"}, {d::Rows, "Rows"}, {d::Col, "Col"}, {d::hWnd, "hWnd"}, {d::TextMatrix, "TextMatrix"},
        {d::RowHeight, "RowHeight"}, {d::GetRowHeight, "GetRowHeight"}, {d::AllowAddNew, "AllowAddNew"},
        {d::DateFormat, "DateFormat"}, {d::Cols, "Cols"}, {d::ColWidth, "ColWidth"},
        {d::CreateColumnDataType, "CreateColumnDataType"}, {d::ColumnHeader, "ColumnHeader"},
        {d::BackColor, "BackColor"}, {d::RaiseError, "RaiseError"}, {d::ShowErrMessage, "ShowErrMessage"},
        {d::SearchCol, "SearchCol"}, {d::Add, "Add"}, {d::Delete, "Delete"}, {d::Clear, "Clear"},
        {d::Minimum, "Minimum"}, {d::Maximum, "Maximum"}, {d::Summation, "Summation"},
        {d::DataSource, "DataSource"}, {d::BuildGridColumns, "BuildGridColumns"}, {d::Font, "Font"},
        {d::Enabled, "Enabled"},
    };
    const auto it = names.find(id);
    return it != names.end() ? QString::fromLatin1(it->second) : QStringLiteral("member 0x%1").arg(uint32_t(id), 0, 16);
}

// A failed call as the run-time error a late-bound call raises.
[[noreturn]] void raiseCallFailure(DispId id, automation::HResult hr, const automation::ExceptionInfo& exception)
{
    const QString member = QStringLiteral("HalvernGrid.") + memberName(id);
    // The control raised its own error: its number is kept, and the member is appended to its
    // description, so "X" becomes "X (HalvernGrid.Row)". An empty source is replaced by the
    // member.
    if (hr == status::kException)
        throw runtime::RuntimeError(exception.number, exception.description + QStringLiteral(" (") + member + u')',
                                       exception.source.isEmpty() ? member : exception.source);
    // Other statuses map to standard run-time numbers, and any status not listed becomes an
    // invalid procedure call.
    int32_t number = runtime::errInvalidProcedureCall;
    if (hr == status::kMemberNotFound || hr == status::kUnknownName)
        number = runtime::errObjectDoesNotSupport;
    else if (hr == status::kBadParamCount || hr == status::kParamNotOptional)
        number = runtime::errWrongArgumentCount;
    else if (hr == status::kTypeMismatch)
        number = runtime::errTypeMismatch;
    throw runtime::RuntimeError(number, runtime::standardErrorDescription(number) + QStringLiteral(": ") + member,
                                   member);
}

} // namespace

GridControl::GridControl(QWidget* parent, const GridPlacement& placement, const ComPtr<automation::Font>& storedFont,
                         const ComPtr<automation::Font>& ambientFont)
{
    // The grid is part of the form's layout: its stored properties are read as it is sited.
    forms::PropertyBag stored;
    // The stored font goes in a property bag under "Font" so the control reads it while being
    // sited, as it would read a saved form.
    stored.WriteProperty(QStringLiteral("Font"), Variant(static_cast<automation::Dispatch*>(storedFont.get())));
    forms::SiteOptions options;
    options.left = placement.left;
    options.top = placement.top;
    options.width = placement.width;
    options.height = placement.height;
    options.storedProperties = &stored;
    options.ambientFont = ambientFont;
    // The site creates the control by ProgID, and the site must exist before events can be
    // connected to it.
    site_ = std::make_unique<forms::ControlSite>(parent, QString::fromLatin1(HalvernGridCtl::kProgId), options);
    // A single sink is connected once, and every later on() registers into it, so handlers added
    // after construction still receive events.
    sink_ = automation::makeObject<automation::EventSink>();
    site_->connectEvents(HalvernGridCtl::eventInterfaceId(), ComPtr<automation::Dispatch>(sink_.get()));
}

GridControl::~GridControl() = default;

void GridControl::on(DispId eventId, std::function<void(Args&)> handler)
{
    // args is passed by reference through both lambdas, so values a handler assigns reach the
    // control's by-reference arguments.
    sink_->on(eventId, [handler = std::move(handler)](Args& args) { reportFailures([&] { handler(args); }); });
}

Variant GridControl::invoke(DispId id, InvokeKind kind, Args& args)
{
    Variant result;
    automation::ExceptionInfo exception;
    // exception is filled in only for kException, which is the one case raiseCallFailure reads it.
    const automation::HResult hr = site_->dispatch()->invoke(id, kind, args, &result, &exception);
    if (automation::failed(hr))
        raiseCallFailure(id, hr, exception);
    return result;
}

// Args are taken by value so callers can pass braced lists. invoke then works on this local copy.
Variant GridControl::get(DispId id, Args args) { return invoke(id, InvokeKind::PropertyGet, args); }
void GridControl::put(DispId id, Args args) { invoke(id, InvokeKind::PropertyPut, args); }
void GridControl::putRef(DispId id, Args args) { invoke(id, InvokeKind::PropertyPutRef, args); }
Variant GridControl::call(DispId id, Args args) { return invoke(id, InvokeKind::Method, args); }

int32_t GridControl::Row() { return get(HalvernGridCtl::dispid::Row).toLong(); }
int32_t GridControl::Col() { return get(HalvernGridCtl::dispid::Col).toLong(); }

QString GridControl::TextMatrix(int32_t row, int32_t col)
{
    return get(HalvernGridCtl::dispid::TextMatrix, {Variant(row), Variant(col)}).toString();
}

void GridControl::setTextMatrix(int32_t row, int32_t col, const QString& text)
{
    put(HalvernGridCtl::dispid::TextMatrix, {Variant(row), Variant(col), Variant(text)});
}

void defineColumns(GridControl& grid, const std::vector<ColumnSpec>& columns)
{
    // Column 0 gets no definition, so there is one column more than there are specs. Two specs
    // give Cols = 3, with definitions at columns 1 and 2.
    grid.put(HalvernGridCtl::dispid::Cols, {Variant(int32_t(columns.size()) + 1)});
    int32_t col = 1;
    // The argument order is: column, name, type, setting, Hide, align, length, adjust, useMask.
    for (const ColumnSpec& c : columns)
        grid.put(HalvernGridCtl::dispid::CreateColumnDataType,
                 {Variant(col++), Variant(c.name), Variant(int32_t(c.type)), Variant(c.setting), Variant::fromBool(false),
                  Variant(int32_t(c.align)), Variant(c.length), Variant(int32_t(c.adjust)), Variant::fromBool(c.useMask)});
}

void setColumnWidths(GridControl& grid, const std::vector<float>& widths)
{
    // Widths start at column 0, unlike defineColumns, which starts at 1. frmSearch passes three
    // widths for its Cols of 3.
    for (size_t k = 0; k < widths.size(); ++k)
        grid.put(HalvernGridCtl::dispid::ColWidth, {Variant(int32_t(k)), Variant(widths[k])});
}
