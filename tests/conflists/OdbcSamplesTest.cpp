// The analysed table list of a data source against a real one (unixODBC
// with the SQLite driver): column lists loaded on demand with the login
// of the last run, sorted and ended by the fixed-value field name; sample
// values of ten rows from a position with the table's row count; the
// checks of what is sampled; freeing the lists with and without their
// tables.
#include "SOURCE/imex/ImexSummaries.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "SOURCE/imex/OdbcSamples.h"
#include "SOURCE/imex/OdbcSession.h"
#include "tests/conflists/OdbcFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class OdbcSamplesTest : public zlxtest::OdbcFixture {
protected:
    void SetUp() override
    {
        zlxtest::OdbcFixture::SetUp();
        if (IsSkipped())
            return;
        DropODBCTableList();
        gODBCtableList = xvt_slist_create();
        for (const char* table : {"nodes", "pipes", "we ird"})
            xvt_slist_add_at_elt(gODBCtableList, -1, table, 0);
    }
    void TearDown() override
    {
        DropODBCTableList();
        gODBCLastLogin = ODBCLastLogin();
        zlxtest::OdbcFixture::TearDown();
    }

    static std::vector<std::string> Names(const ODBCColumnList& List)
    {
        std::vector<std::string> names;
        for (const auto& entry : List.Entries)
            names.push_back(entry.first);
        return names;
    }
};

// Without a connection the column list is read with the last login's
// connection string, which the session forgets again; the list is sorted
// by name, ends with the fixed-value field name (no column entry) and is
// kept in the table's entry, so the next call gives the same list.
TEST_F(OdbcSamplesTest, ColumnListsAreLoadedOnDemand)
{
    gODBCLastLogin.ConnectString = "DSN=zlxtest;UID=u;PWD=geheim";
    ODBC_SESSION session;
    ODBCColumnList* list = nullptr;
    ASSERT_EQ(0, session.getFieldListOfTable(gODBCtableList, "PIPES", list)) << session.getErrorText();
    ASSERT_NE(nullptr, list);
    const std::vector<std::string> names = Names(*list);
    ASSERT_EQ(4u, names.size());
    EXPECT_EQ((std::vector<std::string>{"dn", "id", "name"}), std::vector<std::string>(names.begin(), names.end() - 1));
    EXPECT_TRUE(IsConstFldName(names.back().c_str()));
    EXPECT_EQ(nullptr, list->Entries.back().second);
    EXPECT_STREQ("name", list->Entries[2].second->ColumnName);
    EXPECT_EQ(0, session.IsConnected());
    EXPECT_EQ("", session.ConnectStringWithLogin());
    EXPECT_EQ(list, ODBCColumnsOf(gODBCtableList, 1));

    ODBCColumnList* again = nullptr;
    ASSERT_EQ(0, session.getColumnsOfTable(gODBCtableList, "pipes", again));
    EXPECT_EQ(list, again);
    ASSERT_EQ(0, session.getColumnsOfTable(gODBCtableList, "we ird", again)) << session.getErrorText();
    EXPECT_EQ("col\"q", again->Entries.front().first);

    EXPECT_EQ(-1, session.getFieldListOfTable(gODBCtableList, "nope", list));
    EXPECT_STREQ("Table/Column not found in database : nope", session.getErrorText());
    EXPECT_EQ(-1, session.getColumnsOfTable(gODBCtableList, "nope", list));
    EXPECT_NE(nullptr, std::strstr(session.getErrorText(), "Table not found"));
}

// A login that fails loads nothing and leaves the session disconnected;
// a damaged list in an entry is refused.
TEST_F(OdbcSamplesTest, FailedLoadsAndDamagedListsAreRefused)
{
    gODBCLastLogin.ConnectString = "DSN=nosuchsource;PWD=geheim";
    ODBC_SESSION session;
    ODBCColumnList* list = nullptr;
    EXPECT_EQ(-1, session.getFieldListOfTable(gODBCtableList, "pipes", list));
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(nullptr, ODBCColumnsOf(gODBCtableList, 1));
    EXPECT_EQ(0, session.IsConnected());
    EXPECT_EQ(nullptr, session.EnvHandle());
    EXPECT_EQ(std::string::npos, std::string(session.getErrorText()).find("geheim"));

    ODBCColumnList damaged;
    damaged.Magic = 0;
    gODBCtableList->elts[0].second = reinterpret_cast<long>(&damaged);
    EXPECT_EQ(-1, session.getColumnsOfTable(gODBCtableList, "nodes", list));
    EXPECT_NE(nullptr, std::strstr(session.getErrorText(), "List is corrupted "));
    gODBCtableList->elts[0].second = 0;
}

// Ten rows from the start row on are appended to every column's samples
// with the table's row count; a session that was not connected connects
// and disconnects for it, a connected one stays connected. The checks see
// the samples, the lists give them by column or for the first column.
TEST_F(OdbcSamplesTest, SamplesOfTenRowsFromTheStartRow)
{
    ODBC_SESSION session;
    session.setConnectionString("DSN=zlxtest");
    EXPECT_EQ(0, session.allColumnsSampled(gODBCtableList, "pipes"));
    ASSERT_EQ(0, session.getSampleData(gODBCtableList, "pipes", 20)) << session.getErrorText();
    EXPECT_EQ(0, session.IsConnected());
    EXPECT_EQ(1, session.allColumnsSampled(gODBCtableList, "pipes"));
    int16_t flag = 0;
    ASSERT_EQ(0, session.check4SampleData(flag, gODBCtableList, "pipes"));
    EXPECT_EQ(1, flag);
    ASSERT_EQ(0, session.check4SampleData(flag, gODBCtableList, "nodes"));
    EXPECT_EQ(0, flag);

    const std::vector<std::string>* samples = nullptr;
    int32_t rows = 0;
    ASSERT_EQ(0, session.getSampleDataList(gODBCtableList, "pipes", "NAME", samples, rows));
    ASSERT_NE(nullptr, samples);
    EXPECT_EQ((std::vector<std::string>{"R20", "R21", "R22", "R23", "R24"}), *samples);
    EXPECT_EQ(25, rows);
    ASSERT_EQ(0, session.getSampleDataList(gODBCtableList, "pipes", nullptr, samples, rows));
    EXPECT_EQ("120.0", samples->front().substr(0, 5));
    EXPECT_EQ(-1, session.getSampleDataList(gODBCtableList, "pipes", "zz", samples, rows));
    EXPECT_NE(nullptr, std::strstr(session.getErrorText(), "Field not found"));
    EXPECT_EQ(-1, session.getSampleDataList(gODBCtableList, "nodes", nullptr, samples, rows));
    EXPECT_NE(nullptr, std::strstr(session.getErrorText(), "Table not found"));

    ASSERT_EQ(0, session.Connect());
    ASSERT_EQ(0, session.getSampleData(gODBCtableList, "pipes", 0)) << session.getErrorText();
    EXPECT_EQ(1, session.IsConnected());
    ASSERT_EQ(0, session.getSampleDataList(gODBCtableList, "pipes", "name", samples, rows));
    ASSERT_EQ(15u, samples->size());
    EXPECT_EQ("R9", samples->back());
    EXPECT_EQ(-1, session.getSampleData(gODBCtableList, "missing", 0));
}

// Freeing keeps the tables with no column lists (as after an ODBC export)
// or drops the tables too.
TEST_F(OdbcSamplesTest, FreeingKeepsOrDropsTheTables)
{
    ODBC_SESSION session;
    session.setConnectionString("DSN=zlxtest");
    ASSERT_EQ(0, session.getSampleData(gODBCtableList, "pipes", 0)) << session.getErrorText();
    ASSERT_EQ(0, session.getSampleData(gODBCtableList, "nodes", 0)) << session.getErrorText();
    FreeODBCSampleData();
    ASSERT_EQ(3, xvt_slist_count(gODBCtableList));
    EXPECT_EQ(nullptr, ODBCColumnsOf(gODBCtableList, 0));
    EXPECT_EQ(nullptr, ODBCColumnsOf(gODBCtableList, 1));
    EXPECT_EQ(0, session.allColumnsSampled(gODBCtableList, "pipes"));

    ASSERT_EQ(0, session.getSampleData(gODBCtableList, "pipes", 0));
    char error[4096] = {};
    ASSERT_EQ(0, session.freeTableAndColumns(gODBCtableList, error, sizeof error, 0));
    EXPECT_EQ(0, xvt_slist_count(gODBCtableList));
    EXPECT_EQ(-1, session.freeTableAndColumns(nullptr, error, sizeof error, 1));
    EXPECT_NE(nullptr, std::strstr(error, "No Table List allocated"));
}

} // namespace
