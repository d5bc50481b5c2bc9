#include "demo/ControlRegistration.h"
#include "demo/DBConnect.h"
#include "demo/ErrorText.h"
#include "tests/demo/DemoFixture.h"
#include <QFile>
#include <QRegularExpression>

using namespace demotest;
using automation::ComPtr;

namespace {

class DBConnectTest : public DemoTest {};

} // namespace

TEST(DBConnectPaths, ConnectionStringAndDatabasePath)
{
    EXPECT_EQ(DBConnect::ConnectionStringFor(QStringLiteral("/opt/tabloom/demo.mdb")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/tabloom/demo.mdb;User Id=Admin;"
                             "Jet OLEDB:Database Password="));
    EXPECT_EQ(DBConnect::DemoDatabasePath(QStringLiteral("/opt/tabloom")), QStringLiteral("/opt/tabloom/demo.mdb"));
    EXPECT_EQ(DBConnect::DemoDatabasePath(QStringLiteral("/")), QStringLiteral("/demo.mdb"));
}

TEST_F(DBConnectTest, OpensReadWriteWithTheTimeOutAndClosesAnEarlierConnection)
{
    ComPtr<ado::Connection> conn;
    bool success = false;
    DBConnect::ConnectDatabase(databasePath(), conn, success);
    ASSERT_TRUE(success);
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->state(), ado::adStateOpen);
    EXPECT_EQ(conn->mode(), ado::adModeReadWrite);
    EXPECT_EQ(conn->connectionTimeout(), 30);
    EXPECT_EQ(conn->connectionString(), DBConnect::ConnectionStringFor(databasePath()));

    const ComPtr<ado::Connection> earlier = conn;
    DBConnect::ConnectDatabase(databasePath(), conn, success);
    EXPECT_TRUE(success);
    EXPECT_EQ(earlier->state(), ado::adStateClosed);
    EXPECT_NE(conn.get(), earlier.get());
    EXPECT_EQ(conn->state(), ado::adStateOpen);
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(DBConnectTest, AFileTheProviderCannotOpenListsItsErrorsOnceAndLeavesNoConnection)
{
    const QString damaged = databasePath() + QStringLiteral(".damaged");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    for (const QString& path : {damaged, databasePath() + QStringLiteral(".missing")}) {
        boxes->clear();
        ComPtr<ado::Connection> conn = ado::Connection::create();
        bool success = true;
        DBConnect::ConnectDatabase(path, conn, success);
        EXPECT_FALSE(success) << path.toStdString();
        EXPECT_FALSE(conn) << path.toStdString();
        ASSERT_EQ(boxes->count(), 1u) << path.toStdString();
        EXPECT_EQ(boxes->last().style, runtime::vbOKOnly);
        static const QRegularExpression lines(QStringLiteral("^(Error # -?\\d+ [^\\r\\n]*\\r\\n)+$"));
        EXPECT_TRUE(lines.match(boxes->last().text).hasMatch()) << boxes->last().text.toStdString();
    }
    EXPECT_FALSE(QFile::exists(databasePath() + QStringLiteral(".missing"))); // never created
}

TEST(ErrorTextTest, WithoutAdoErrorsTheFailureItselfIsListed)
{
    const automation::RuntimeError failure(429, QStringLiteral("ActiveX component can't create object"));
    EXPECT_EQ(adoErrorList(nullptr, failure), QStringLiteral("Error # 429 ActiveX component can't create object\r\n"));
    const ComPtr<ado::Connection> unused = ado::Connection::create();
    EXPECT_EQ(adoErrorList(unused.get(), failure), adoErrorList(nullptr, failure));
}

TEST_F(DBConnectTest, AControlLibraryThatCannotBeRegisteredIsReported)
{
    const QString missing = folder() + QStringLiteral("/libMissing.so");
    EXPECT_FALSE(RegisterGridControl(missing));
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_TRUE(boxes->last().text.contains(missing));
}
