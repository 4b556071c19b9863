// The ODBC session against a real data source (unixODBC with the SQLite
// driver, the database built by the sqlite3 program): the data sources,
// the connection and its string without the login, the tables and views,
// the columns, the checks of tables and columns, sample rows, quoted
// identifiers, and the connection strings' "DBQ=" part and login.
#include "SOURCE/imex/OdbcSession.h"
#include "tests/conflists/OdbcFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class OdbcSessionTest : public zlxtest::OdbcFixture {
protected:
    static bool Has(const std::vector<std::string>& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST(OdbcConnectString, DbqPartAndLoginAreCut)
{
    struct Case {
        const char* In;
        const char* Dbq;
        const char* NoLogin;
    };
    const Case cases[] = {
        {"DSN=a;DBQ=C:\\Daten\\netz.mdb;DriverId=25;", "C:\\Daten\\netz.mdb", "DSN=a;DBQ=C:\\Daten\\netz.mdb;DriverId=25;"},
        {"DSN=a;DBQ=/data/x.db", "/data/x.db", "DSN=a;DBQ=/data/x.db;"},
        {"DSN=a;dbq=/x.db;UID=meier;PWD=geheim;", "DSN=a;dbq=/x.db;UID=meier;PWD=geheim;", "DSN=a;dbq=/x.db;"},
        {"DSN=a;Pwd={ge;heim};uid=m", "DSN=a;Pwd={ge;heim};uid=m", "DSN=a;"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Dbq, ExtractDBQ(c.In)) << c.In;
        EXPECT_EQ(c.NoLogin, StripConnectLogin(c.In)) << c.In;
    }
    std::string dsn;
    ODBC_SESSION::getDSN("Driver=x; DSN = Netz ;UID=u", dsn);
    EXPECT_EQ("Netz", dsn);
    ODBC_SESSION::getDSN("Driver=x;Database=/y", dsn);
    EXPECT_EQ("", dsn);
}

// The data source of the test's own files is listed with its driver's
// description.
TEST_F(OdbcSessionTest, TheDataSourcesAreListed)
{
    std::vector<ODBCDataSource> sources;
    std::string error;
    ASSERT_EQ(0, ODBC_SESSION::ListDataSources(sources, error)) << error;
    const auto it = std::find_if(sources.begin(), sources.end(), [](auto& s) { return s.Name == zlxtest::kOdbcDsn; });
    ASSERT_NE(it, sources.end());
    EXPECT_EQ("SQLite3", it->Description);
}

// A login keeps user and password for the connection only; what can be
// shown, traced or stored holds neither. The tables and the view are
// read, the columns of each, and the checks find what exists.
TEST_F(OdbcSessionTest, ConnectsAndReadsTablesAndColumns)
{
    ODBC_SESSION session;
    session.setConnectionString("DSN=zlxtest;UID=meier;PWD=geheim;");
    ASSERT_EQ(0, session.Connect()) << session.getErrorText();
    EXPECT_EQ(1, session.IsConnected());
    EXPECT_NE(nullptr, session.ConnHandle());
    EXPECT_STREQ("\"", session.QuoteText());
    const std::string shown = session.getConnectionString();
    EXPECT_NE(std::string::npos, shown.find("DSN=zlxtest")) << shown;
    EXPECT_EQ(std::string::npos, shown.find("geheim")) << shown;
    EXPECT_EQ(std::string::npos, shown.find("meier")) << shown;
    EXPECT_NE(std::string::npos, session.ConnectStringWithLogin().find("PWD=geheim"));

    std::vector<std::string> tables;
    ASSERT_EQ(0, session.getTables(tables)) << session.getErrorText();
    for (const char* name : {"pipes", "nodes", "we ird", "pipe_view"})
        EXPECT_TRUE(Has(tables, name)) << name;

    std::vector<std::string> columns;
    ASSERT_EQ(0, session.getColumns("pipes", columns));
    EXPECT_EQ((std::vector<std::string>{"id", "name", "dn"}), columns);
    ASSERT_EQ(0, session.getColumns("we ird", columns)) << session.getErrorText();
    EXPECT_EQ((std::vector<std::string>{"col\"q"}), columns);
    EXPECT_NE(0, session.getColumns("missing", columns));
    EXPECT_STRNE("No Error,", session.getErrorText());

    EXPECT_EQ(1, session.CheckField("pipes"));
    EXPECT_EQ(1, session.CheckField("pipes", "dn"));
    EXPECT_EQ(0, session.CheckField("pipes", "DN2"));
    EXPECT_EQ(0, session.CheckField("missing"));
    EXPECT_EQ(1, session.CheckField("pipe_view", "name"));
    ASSERT_EQ(0, session.Disconnect());
    EXPECT_EQ(0, session.IsConnected());
    EXPECT_EQ(nullptr, session.ConnHandle());
    EXPECT_EQ(-1, session.CheckField("pipes"));
}

// Names are quoted with the driver's quote character, inner quotes
// doubled, so that a name never becomes statement text.
TEST_F(OdbcSessionTest, IdentifiersAreQuoted)
{
    ODBC_SESSION session;
    EXPECT_EQ("plain_1", session.QuoteIdentifier("plain_1"));
    EXPECT_EQ("", session.QuoteIdentifier("x; DROP TABLE pipes"));
    session.setConnectionString("DSN=zlxtest");
    ASSERT_EQ(0, session.Connect()) << session.getErrorText();
    EXPECT_EQ("\"a\"\"b\"", session.QuoteIdentifier("a\"b"));
    EXPECT_EQ("", session.QuoteIdentifier(""));
    // A name built to end the statement is just a table that is not there.
    std::vector<std::string> columns;
    EXPECT_NE(0, session.getColumns("pipes\" WHERE 1=0; DROP TABLE nodes; --", columns));
    EXPECT_EQ(1, session.CheckField("nodes"));
}

// Sample rows: a window of rows from a position, the table's row count,
// the position kept inside the table.
TEST_F(OdbcSessionTest, SampleRowsFromAPosition)
{
    ODBC_SESSION session;
    session.setConnectionString("DSN=zlxtest");
    ASSERT_EQ(0, session.Connect()) << session.getErrorText();
    ODBCSampleData sample;
    ASSERT_EQ(0, session.ReadSample("pipes", 20, 10, sample)) << session.getErrorText();
    EXPECT_EQ(25, sample.TotalRows);
    EXPECT_EQ(20, sample.FirstRow);
    ASSERT_EQ(3u, sample.Columns.size());
    EXPECT_EQ(5, sample.RowCount());
    EXPECT_EQ("R20", sample.Values[1].front());
    EXPECT_EQ("R24", sample.Values[1].back());
    ASSERT_EQ(0, session.ReadSample("pipes", 1000, 10, sample));
    EXPECT_EQ(24, sample.FirstRow);
    ASSERT_EQ(0, session.ReadSample("pipes", -5, 10, sample));
    EXPECT_EQ(0, sample.FirstRow);
    EXPECT_EQ(10, sample.RowCount());
    EXPECT_NE(0, session.ReadSample("missing", 0, 10, sample));
}

// A data source that does not exist gives the driver manager's error.
TEST_F(OdbcSessionTest, AFailedConnectionSaysWhy)
{
    ODBC_SESSION session;
    session.setConnectionString("DSN=nosuchsource;PWD=geheim");
    EXPECT_EQ(-1, session.Connect());
    EXPECT_EQ(0, session.IsConnected());
    EXPECT_NE(std::string::npos, std::string(session.getErrorText()).find("SQLDriverConnect"))
        << session.getErrorText();
    EXPECT_EQ(std::string::npos, std::string(session.getErrorText()).find("geheim"));
    std::vector<std::string> tables;
    EXPECT_EQ(-1, session.getTables(tables));
}

} // namespace
