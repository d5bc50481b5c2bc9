#pragma once
// A hosted grid read from an (empty) property bag, as a form's grid is, with helpers to read
// and write cell texts and to call the by-reference members.
#include "tests/control/support/GridHost.h"
#include "platform/forms/PropertyBag.h"
#include "platform/grid/CellGrid.h"
#include <QString>
#include <vector>

namespace datatest {

using automation::Args;
using automation::DispId;
using automation::Variant;
using hosttest::ColumnSpec;
using namespace HalvernGridCtl;

class DataGridTest : public hosttest::GridHostTest {
protected:
    void SetUp() override
    {
        GridHostTest::SetUp();
        grid = createStoredGrid(bag, 9000, 3000);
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
