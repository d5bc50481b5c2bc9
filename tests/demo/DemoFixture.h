#pragma once
// A private program folder for the demo: a temporary class registry with the grid control
// registered into it, a copy of the built demo database, and a message-box recorder.
#include "control/shell/HalvernGridIds.h"
#include "demo/GridControl.h"
#include "demo/frmTabloom.h"
#include "platform/runtime/MessageBox.h"
#include "tests/runtime/QStringPrinter.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace demotest {

using automation::Args;
using automation::Variant;
namespace dispid = HalvernGridCtl::dispid;

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return dir->path(); }
    QString databasePath() const;
    // The staff table as the database holds it: its row count, and one query's first column.
    int staffCount() const;

    // True when a recorded message box reports that the grid lacks the member.
    bool reportedMissing(const char* member) const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<runtime::ScopedMessageBoxRecorder> boxes;
};

// The demo's main form, shown over that program folder.
class MainFormFixture : public DemoTest {
protected:
    void SetUp() override;
    void TearDown() override;
    GridControl& grid() { return *form->hvgData; }

    std::unique_ptr<frmTabloom> form;
};

// Every cell of a grid, row by row, for comparing two states.
QStringList gridCells(GridControl& grid);

} // namespace demotest
