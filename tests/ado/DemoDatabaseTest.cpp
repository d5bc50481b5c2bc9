/*
 * Builds the demo database by running a separate tool on a script, then checks its staff table
 * through the ado layer. The checks cover the column types by position, what each row holds, and a
 * two-column search query. A failing script must leave no new or half-written file and must not
 * change an existing database. Every test starts from a freshly built file in its own temporary
 * directory.
 */
#include "ScratchDatabase.h"
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using automation::Variant;

namespace {

// Gives the tool's exit code, or -1 when it does not finish within 60 seconds or does not exit
// normally, so a hang or crash never reads as success.
int runTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(HG_DEMO_TOOL), arguments);
    if (!tool.waitForFinished(60000))
        return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

class DemoDatabase : public testing::Test {
protected:
    // Builds demo.mdb from the demo script before each test; any exit code other than 0 stops the
    // test at once.
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("demo.mdb"));
        ASSERT_EQ(runTool({path, QStringLiteral(HG_DEMO_SCRIPT)}), 0);
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(DemoDatabase, StaffFillsTheTenGridColumnsByPosition)
{
    // A finished build leaves no file with the .partial suffix beside the database.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".partial")));
    auto connection = ado::Connection::create();
    connection->setMode(ado::adModeReadWrite);
    connection->open(ScratchDatabase::connectionStringFor(path));
    auto rs = ado::Recordset::create();
    rs->open(QStringLiteral("select * from staff order by id asc"), connection.get(), ado::adOpenDynamic,
             ado::adLockOptimistic, ado::adCmdText);
    const auto fields = rs->fields();
    ASSERT_EQ(fields->count(), 10);
    // Expected codes in column order; adDBTimeStamp at position 8 is read back below as a Date
    // variant.
    const int32_t types[] = {ado::adInteger, ado::adVarWChar, ado::adDate,    ado::adVarWChar,      ado::adVarWChar,
                             ado::adVarWChar, ado::adBoolean, ado::adLongVarWChar, ado::adDBTimeStamp, ado::adVarWChar};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(fields->item(i)->type(), types[i]) << fields->item(i)->name().toStdString();

    const QStringList departments = QStringLiteral("MainBranch|HK Branch|KLN Branch|NT Branch").split(u'|');
    const QStringList grades = QStringLiteral("Senior|General|Jounior").split(u'|');
    // Matches exactly ten characters: any seven, then one character inside parentheses, e.g.
    // "ABCDEFG(H)".
    const QRegularExpression identity(QStringLiteral("^.{7}\\(.\\)$"));
    int rows = 0, nullDates = 0;
    int32_t previousId = 0;
    // previousId starts at 0, so the first id must be positive and each later one larger, as the
    // ascending order by id requires.
    for (; !rs->eof(); rs->moveNext(), ++rows) {
        const int32_t id = fields->item(0)->value().toLong();
        EXPECT_GT(id, previousId);
        previousId = id;
        EXPECT_FALSE(fields->item(1)->value().toString().trimmed().isEmpty());
        const Variant born = fields->item(2)->value();
        // The birth date may be Null or a date and nothing else; Nulls are counted for the check
        // after the loop.
        EXPECT_TRUE(born.isNull() || born.type() == automation::VarType::Date);
        nullDates += born.isNull();
        EXPECT_TRUE(identity.match(fields->item(3)->value().toString()).hasMatch()) << id;
        EXPECT_TRUE(departments.contains(fields->item(4)->value().toString())) << id;
        EXPECT_TRUE(grades.contains(fields->item(5)->value().toString())) << id;
        const Variant exempted = fields->item(6)->value();
        EXPECT_TRUE(exempted.isNull() || exempted.type() == automation::VarType::Boolean) << id;
        // Column 8 must hold a date on every row; a Null here fails the test.
        EXPECT_EQ(fields->item(8)->value().type(), automation::VarType::Date) << id;
    }
    EXPECT_GE(rows, 24);
    EXPECT_GE(nullDates, 1); // a few Nulls exercise the empty date cell
}

TEST_F(DemoDatabase, SearchQueryGivesIdAndName)
{
    auto connection = ado::Connection::create();
    connection->open(ScratchDatabase::connectionStringFor(path));
    auto rs = ado::Recordset::create();
    rs->open(QStringLiteral("select id, name from staff order by id asc"), connection.get(), ado::adOpenDynamic,
             ado::adLockOptimistic, ado::adCmdText);
    // Only the two selected columns appear, and the query must find at least one row.
    ASSERT_EQ(rs->fields()->count(), 2);
    EXPECT_FALSE(rs->eof());
}

// A script that fails leaves neither the database nor a half-written file behind, and an
// earlier good database stays as it was.
TEST_F(DemoDatabase, FailedBuildLeavesNoHalfDatabase)
{
    // The script creates a table and then inserts into one that does not exist, so the tool fails
    // part-way through.
    const QString bad = dir.filePath(QStringLiteral("bad.sql"));
    QFile script(bad);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("CREATE TABLE staff (id INTEGER); INSERT INTO nowhere VALUES (1);");
    script.close();
    const QString fresh = dir.filePath(QStringLiteral("fresh.mdb"));
    EXPECT_NE(runTool({fresh, bad}), 0);
    // Neither the target file nor its .partial file may remain after the failure.
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_FALSE(QFileInfo::exists(fresh + QStringLiteral(".partial")));

    // Running the failing script over the good database must leave its size unchanged and its
    // staff rows readable, still at least the 24 the build gives.
    const qint64 before = QFileInfo(path).size();
    EXPECT_NE(runTool({path, bad}), 0);
    EXPECT_EQ(QFileInfo(path).size(), before);
    auto connection = ado::Connection::create();
    connection->open(ScratchDatabase::connectionStringFor(path));
    auto rs = ado::Recordset::create();
    rs->open(QStringLiteral("select count(*) from staff"), connection.get());
    EXPECT_GE(rs->fields()->item(0)->value().toLong(), 24);
}

} // namespace
