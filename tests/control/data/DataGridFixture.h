#pragma once
// A hosted grid read from an (empty) property bag, as a form's grid is, with helpers to
// define columns and give it data rows, and to call the by-reference members.
#include "tests/control/support/GridHost.h"
#include "platform/forms/PropertyBag.h"
#include "platform/grid/CellGrid.h"
#include <QString>
#include <vector>

namespace datatest {

using automation::Args;
using automation::DispId;
using automation::Variant;
using namespace HalvernGridCtl;

struct ColumnSpec {
    QString name;
    int32_t type = fcTextBox;
    QString setting;
    bool hidden = false;
    int32_t autoAdjust = faNil;
    bool useMask = false;
};

class DataGridTest : public hosttest::GridHostTest {
protected:
    void SetUp() override
    {
        GridHostTest::SetUp();
        forms::SiteOptions options;
        options.width = 9000;
        options.height = 3000;
        options.storedProperties = &bag;
        grid = createGrid(options);
    }

    HalvernGrid& g() const { return grid->object(); }
    grid::CellGrid& cells() const { return *grid->object().MSFlexGrid1; }

    // Cols, one CreateColumnDataType per column, BuildGridColumns.
    void defineColumns(const std::vector<ColumnSpec>& columns)
    {
        grid->put(dispid::Cols, {Variant(int32_t(columns.size() + 1))});
        for (size_t i = 0; i < columns.size(); ++i) {
            const ColumnSpec& c = columns[i];
            grid->put(dispid::CreateColumnDataType,
                      {Variant(int32_t(i + 1)), Variant(c.name), Variant(c.type), Variant(c.setting),
                       Variant::fromBool(c.hidden), Variant(int32_t(fcLeft)), Variant(int32_t(0)), Variant(c.autoAdjust),
                       Variant::fromBool(c.useMask)});
        }
        grid->call(dispid::BuildGridColumns);
    }
    void defineTextColumns(int count, int32_t autoAdjust = faNil)
    {
        std::vector<ColumnSpec> columns;
        for (int i = 1; i <= count; ++i)
            columns.push_back({QStringLiteral("Col%1").arg(i), fcTextBox, {}, false, autoAdjust, false});
        defineColumns(columns);
    }

    // Gives the grid data rows directly, as a load or Add would leave them.
    void giveRows(int32_t dataRows)
    {
        cells().setRows(dataRows + 1);
        g().m_Rows = dataRows + 1;
    }

    QString text(int32_t row, int32_t col) { return grid->get(dispid::TextMatrix, {Variant(row), Variant(col)}).toString(); }
    void setText(int32_t row, int32_t col, const QString& value)
    {
        grid->put(dispid::TextMatrix, {Variant(row), Variant(col), Variant(value)});
    }

    // A member with a by-reference Success, which the control writes back to the caller.
    Variant callWithSuccess(DispId id, Args args, bool& success)
    {
        Variant out = Variant::fromBool(false);
        args.push_back(Variant::byRef(out));
        const Variant result = grid->call(id, args);
        EXPECT_EQ(out.type(), automation::VarType::Boolean);
        success = out.toBool();
        return result;
    }

    forms::PropertyBag bag;
};

} // namespace datatest
