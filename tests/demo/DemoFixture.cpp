/*
 * Builds the per-test environment for the demo tests, plus helpers that read back what a test
 * changed. SetUp must run first: it makes the temporary folder, points the grid's class registry
 * at a file inside it, starts recording message boxes, registers the control and copies the demo
 * database in. TearDown undoes these steps in reverse order. MainFormFixture shows the main form
 * over that folder, and staffCount, reportedMissing and gridCells read the database, the recorded
 * boxes and the grid.
 */
#include "tests/demo/DemoFixture.h"
#include "demo/ControlRegistration.h"
#include "demo/DBConnect.h"
#include "platform/ado/Recordset.h"
#include <QDir>
#include <QFile>

namespace demotest {

void DemoTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    // The variable must be set before RegisterGridControl, so registration writes to this test's
    // own registry file.
    qputenv("HALVERNGRID_REGISTRY", QDir(folder()).filePath(QStringLiteral("registry.json")).toLocal8Bit());
    boxes = std::make_unique<runtime::ScopedMessageBoxRecorder>();
    ASSERT_TRUE(RegisterGridControl(QStringLiteral(HG_CONTROL_LIBRARY)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(HG_DEMO_DATABASE), databasePath()));
    // QFile::copy keeps the source file's permissions; owner read and write let tests modify, lock
    // or replace the copy.
    QFile::setPermissions(databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Clearing the global path keeps one test's database path from reaching the next test.
    DBConnect::g_DatabasePath.clear();
}

void DemoTest::TearDown()
{
    DBConnect::g_DatabasePath.clear();
    boxes.reset();
    qunsetenv("HALVERNGRID_REGISTRY");
    // The temporary folder goes last, taking everything the test wrote into it.
    dir.reset();
}

void MainFormFixture::SetUp()
{
    DemoTest::SetUp();
    // After a fatal failure in the base SetUp the control or database may be missing, so the form
    // is not built.
    if (HasFatalFailure())
        return;
    form = std::make_unique<frmTabloom>(folder());
    form->Show();
}

void MainFormFixture::TearDown()
{
    // The form is destroyed before the base TearDown removes the registry and folder it uses.
    form.reset();
    DemoTest::TearDown();
}

QString DemoTest::databasePath() const { return QDir(folder()).filePath(QStringLiteral("demo.mdb")); }

int DemoTest::staffCount() const
{
    // Uses a fresh connection of its own, so the count reflects the file on disk regardless of any
    // form's state.
    automation::ComPtr<ado::Connection> connection = ado::Connection::create();
    connection->open(DBConnect::ConnectionStringFor(databasePath()));
    automation::ComPtr<ado::Recordset> rs = ado::Recordset::create();
    rs->open(QStringLiteral("select count(*) from staff"), connection.get());
    const int count = rs->fields()->item(int32_t(0))->value().toLong();
    rs->close();
    connection->close();
    return count;
}

bool DemoTest::reportedMissing(const char* member) const
{
    // Matches a box whose text holds both the quoted '438' and the member's name qualified with
    // HalvernGrid.
    const QString name = QStringLiteral("HalvernGrid.") + QString::fromLatin1(member);
    for (const runtime::MessageBoxRequest& box : boxes->calls())
        if (box.text.contains(QStringLiteral("'438'")) && box.text.contains(name))
            return true;
    return false;
}

QStringList gridCells(GridControl& grid)
{
    QStringList cells;
    // Row 0 and column 0 are included, so headers take part in the comparison.
    const int32_t rows = grid.get(dispid::Rows).toLong(), cols = grid.get(dispid::Cols).toLong();
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            cells << grid.TextMatrix(r, c);
    return cells;
}

} // namespace demotest
