// The ODBC session's statements and the ODBC exchange against a real data
// source (unixODBC with the SQLite driver; sqlite3 reads the effects back):
// the sorted table list, SELECT with joins and a condition, the counts, the
// refused statements, updates whose values are bound (quotes and SQL in
// values stored literally), values read whole, and the exchange network's
// login and probe of missing tables and columns.
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/OdbcExchange.h"
#include "SOURCE/imex/OdbcLinks.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "SOURCE/imex/OdbcSession.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/shell/CmdLine.h"
#include "platform/kit/App.h"
#include "platform/kit/Question.h"
#include "tests/conflists/OdbcFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace {

using imexrec::PutI16;
using imexrec::PutText;

class OdbcExchangeTest : public zlxtest::OdbcFixture {
protected:
    void SetUp() override
    {
        OdbcFixture::SetUp();
        if (IsSkipped())
            return;
        Sql("CREATE TABLE t(id INTEGER, name TEXT, val REAL, note TEXT);"
            "INSERT INTO t VALUES(1,'a',0,'n1');INSERT INTO t VALUES(2,'b',0,'n2');"
            "INSERT INTO t VALUES(3,'c',0,'n3');");
        ASSERT_EQ(0, mSession.setConnectionString("DSN=zlxtest;"));
        ASSERT_EQ(0, mSession.Connect()) << mSession.getErrorText();
    }
    void TearDown() override
    {
        gODBCLastLogin = ODBCLastLogin();
        OdbcFixture::TearDown();
    }

    // Runs Statements on the database with the sqlite3 program; its output.
    std::string Sql(const std::string& Statements)
    {
        const auto script = mScratch.write("q.sql", Statements);
        const auto out = mScratch.path() / "q.out";
        const std::string cmd = "sqlite3 '" + mSource.Db.string() + "' < '" + script.string() + "' > '" +
                                out.string() + "' 2>&1";
        EXPECT_EQ(0, std::system(cmd.c_str())) << Statements;
        return zlxtest::ScratchDir::read(out);
    }

    // The columns id (the key), name, val and note of table t.
    void UpdateStatementOfT()
    {
        ASSERT_EQ(0, mSession.newStatement("t"));
        ASSERT_EQ(0, mSession.addTableToStatementTable("t"));
        ASSERT_EQ(0, mSession.completeStatement("id", 1, "t", nullptr, 0, 0, 0, 1));
        ASSERT_EQ(0, mSession.completeStatement("name", 2, "t", nullptr, 0, 1, 1, 0));
        ASSERT_EQ(0, mSession.completeStatement("val", 3, "t", nullptr, 0, 2, 1, 0));
        ASSERT_EQ(0, mSession.completeStatement("note", 4, "t", nullptr, 0, 3, 1, 0));
    }

    int Update()
    {
        const char* sql = mSession.getUpdateStatement();
        if (!sql)
            return -9;
        const int rc = mSession.doQuery(sql);
        (void)mSession.freeStatement();
        mSession.clearValues();
        return rc;
    }

    ODBC_SESSION mSession;
};

bool CaseLess(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

TEST_F(OdbcExchangeTest, TablesComeSorted)
{
    std::vector<std::string> tables;
    ASSERT_EQ(0, mSession.getTables(tables)) << mSession.getErrorText();
    EXPECT_TRUE(std::is_sorted(tables.begin(), tables.end(), CaseLess));
    EXPECT_NE(std::find(tables.begin(), tables.end(), "we ird"), tables.end());
}

// A SELECT over a join with a condition returns the joined rows, counted
// the same; a COUNT without statement tables counts the named table.
TEST_F(OdbcExchangeTest, JoinedSelectAndCounts)
{
    ASSERT_EQ(0, mSession.newStatement("pipes", "\"pipes\".\"dn\" < 200"));
    ASSERT_EQ(0, mSession.addTableToStatementTable("pipes"));
    ASSERT_EQ(0, mSession.addRefToRefTable("pipes", "id", "nodes", "id"));
    ASSERT_EQ(0, mSession.addRefToRefTable("PIPES", "ID", "Nodes", "Id")) << "the same join once";
    ASSERT_EQ(0, mSession.addTableToStatementTable("nodes"));
    ASSERT_EQ(0, mSession.completeStatement("name", 1, "pipes", nullptr, 0, 0, 0, 0));
    ASSERT_EQ(0, mSession.completeStatement("z", 2, "nodes", nullptr, 0, 1, 0, 0));
    const char* sql = mSession.getStatement();
    ASSERT_NE(nullptr, sql) << mSession.getErrorText();
    EXPECT_STREQ("SELECT \"pipes\".\"name\", \"nodes\".\"z\" FROM \"pipes\", \"nodes\" WHERE \"pipes\".\"id\" = "
                 "\"nodes\".\"id\" AND \"pipes\".\"dn\" < 200",
                 sql);
    int32_t count = -1;
    ASSERT_EQ(0, mSession.getTableCount("pipes", count)) << mSession.getErrorText();
    EXPECT_EQ(1, count);
    ASSERT_EQ(0, mSession.doQuery(mSession.getStatement())) << mSession.getErrorText();
    ASSERT_EQ(0, mSession.bindStatement());
    ASSERT_EQ(0, mSession.doFetch());
    ASSERT_EQ(0, mSession.getRow());
    std::string name, z;
    EXPECT_EQ(0, mSession.getData("name", 1, name));
    EXPECT_EQ(0, mSession.getData("z", 2, z));
    EXPECT_EQ("R1", name);
    EXPECT_EQ(12.5, std::atof(z.c_str()));
    EXPECT_EQ(-1, mSession.getData("name", 2, name)) << "named by column and number";
    EXPECT_EQ(-4, mSession.doFetch());
    EXPECT_NE(nullptr, std::strstr(mSession.getErrorText(), "No Data found"));
    EXPECT_EQ(0, mSession.freeStatement());
    EXPECT_EQ(0, mSession.freeInfo());

    ASSERT_EQ(0, mSession.newStatement("pipes"));
    ASSERT_EQ(-3, mSession.newStatement("pipes")) << "a second statement before freeInfo";
    ASSERT_EQ(0, mSession.getTableCount("pipes", count));
    EXPECT_EQ(25, count);
    EXPECT_EQ("SELECT COUNT(*)  FROM \"pipes\"", mSession.StatementText());
    EXPECT_EQ(0, mSession.freeInfo());
}

// Statements that would run more than was asked are refused, as are those
// over 4095 characters; a session without connection string does not
// connect.
TEST_F(OdbcExchangeTest, RefusedStatements)
{
    for (const char* condition : {"1=1; DROP TABLE t", "1=1 -- rest", "1=1 /* x */"}) {
        EXPECT_EQ(-1, mSession.newStatement("t", condition)) << condition;
        EXPECT_NE(nullptr, std::strstr(mSession.getErrorText(), "comment")) << condition;
    }
    ASSERT_EQ(0, mSession.newStatement("t"));
    EXPECT_EQ(-1, mSession.completeStatement("x", 1, "t", "1); DELETE FROM t; (", 0, 0, 0, 0));
    std::string longCondition = "\"id\" = 0";
    while (longCondition.size() < 4100)
        longCondition += " OR \"id\" = 0";
    (void)mSession.freeInfo();
    ASSERT_EQ(0, mSession.newStatement("t", longCondition.c_str()));
    ASSERT_EQ(0, mSession.completeStatement("id", 1, "t", nullptr, 0, 0, 0, 0));
    EXPECT_EQ(nullptr, mSession.getStatement());
    EXPECT_NE(nullptr, std::strstr(mSession.getErrorText(), "4095")) << mSession.getErrorText();
    (void)mSession.freeInfo();
    ODBC_SESSION empty;
    EXPECT_EQ(-3, empty.Connect());
    EXPECT_EQ(-1, empty.setConnectionString(std::string(1024, 'x')));
    EXPECT_NE(nullptr, std::strstr(empty.getErrorText(), "Connetion String length overflow"));
}

// Values are bound: quotes and SQL in a text are stored as they are and the
// table stays; a number keeps its digits; a column without a value is left
// out of SET; values of one row never reach the next.
TEST_F(OdbcExchangeTest, UpdatesBindTheirValues)
{
    UpdateStatementOfT();
    ASSERT_EQ(0, mSession.setData("id", 1, "1", 1));
    ASSERT_EQ(0, mSession.setData("name", 2, "O'Brien", 1));
    ASSERT_EQ(0, mSession.setData("val", 3, "1234567.891", 2, 1234567.891));
    const char* sql = mSession.getUpdateStatement();
    ASSERT_NE(nullptr, sql) << mSession.getErrorText();
    EXPECT_STREQ("UPDATE \"t\" SET \"name\" = ?, \"val\" = ? WHERE \"id\" = ?", sql);
    ASSERT_EQ(0, mSession.doQuery(sql)) << mSession.getErrorText();
    (void)mSession.freeStatement();
    mSession.clearValues();
    ASSERT_EQ(0, mSession.setData("id", 1, "2", 1));
    ASSERT_EQ(0, mSession.setData("name", 2, "x'; DROP TABLE t; --", 1));
    ASSERT_EQ(0, Update()) << mSession.getErrorText();
    ASSERT_EQ(0, mSession.setData("id", 1, "3", 1));
    ASSERT_EQ(0, mSession.setData("note", 4, "a,b", 1));
    ASSERT_EQ(0, Update()) << mSession.getErrorText();
    (void)mSession.freeInfo();
    EXPECT_EQ("1|O'Brien|1234567.891|n1\n"
              "2|x'; DROP TABLE t; --|0.0|n2\n"
              "3|c|0.0|a,b\n",
              Sql("SELECT id, name, val, note FROM t ORDER BY id;"));
}

TEST_F(OdbcExchangeTest, UpdatesNeedAKeyAndNoWrittenExpression)
{
    ASSERT_EQ(0, mSession.newStatement("t"));
    ASSERT_EQ(0, mSession.completeStatement("name", 1, "t", nullptr, 0, 0, 1, 0));
    ASSERT_EQ(0, mSession.setData("name", 1, "z", 1));
    EXPECT_EQ(nullptr, mSession.getUpdateStatement());
    EXPECT_STREQ("Found No Index Field for this Table,", mSession.getErrorText());
    (void)mSession.freeInfo();
    ASSERT_EQ(0, mSession.newStatement("t"));
    ASSERT_EQ(0, mSession.completeStatement("id", 1, "t", nullptr, 0, 0, 0, 1));
    ASSERT_EQ(0, mSession.completeStatement("twice", 2, "t", "\"val\" * 2", 0, 1, 1, 0));
    EXPECT_EQ(nullptr, mSession.getUpdateStatement());
    EXPECT_NE(nullptr, std::strstr(mSession.getErrorText(), "Can\xb4t write to an expression"));
    (void)mSession.freeInfo();
}

// A long value and a long table name arrive whole.
TEST_F(OdbcExchangeTest, LongValuesArriveWhole)
{
    const std::string table(60, 'L');
    const std::string value(300, 'v');
    Sql("CREATE TABLE " + table + "(id INTEGER, txt TEXT);INSERT INTO " + table + " VALUES(1,'" + value + "');");
    std::vector<std::string> tables;
    ASSERT_EQ(0, mSession.getTables(tables));
    EXPECT_NE(std::find(tables.begin(), tables.end(), table), tables.end());
    ASSERT_EQ(0, mSession.newStatement(table.c_str()));
    ASSERT_EQ(0, mSession.completeStatement("txt", 1, table, nullptr, 0, 0, 0, 0));
    ASSERT_EQ(0, mSession.doQuery(mSession.getStatement())) << mSession.getErrorText();
    ASSERT_EQ(0, mSession.doFetch());
    ASSERT_EQ(0, mSession.getRow());
    std::string got;
    ASSERT_EQ(0, mSession.getData("txt", 1, got));
    EXPECT_EQ(value, got);
    (void)mSession.freeStatement();
    (void)mSession.freeInfo();
}

// A table record and field definitions of the ODBC exchange.
std::array<unsigned char, 2934> OdbcTableRec(short Typ, const char* Table, const char* Condition = "")
{
    std::array<unsigned char, 2934> rec{};
    PutI16(rec.data(), 36, Typ);
    PutText(rec.data(), 38, 64, Table);
    PutText(rec.data(), 102, 1024, Condition);
    return rec;
}

std::array<unsigned char, 2080> OdbcFldDef(const char* Ref, const char* Column, int16_t No, bool Key, bool Written)
{
    std::array<unsigned char, 2080> def{};
    PutText(def.data(), ODBCFLD_COLUMN_AT, ODBC_NAME_SIZE, Column);
    PutText(def.data(), 656, imexopt::FLDREF_NAME_SIZE, Ref);
    def[ODBCFLD_KEYMARK_AT] = Written ? 1 : 0;
    def[ODBCFLD_CHECK207_AT] = Key ? 1 : 0;
    PutI16(def.data(), ODBCFLD_INDEX_AT, No);
    return def;
}

class OdbcNetTest : public OdbcExchangeTest {
protected:
    void SetUp() override
    {
        OdbcExchangeTest::SetUp();
        if (IsSkipped())
            return;
        (void)mSession.Disconnect();
        mDesc.fill(0);
        PutText(mDesc.data(), IMEXNET_ODBC_DSN_AT, IMEXNET_ODBC_LOGIN_SIZE, zlxtest::kOdbcDsn);
        mNet = std::make_unique<CODBCNetWork>(mDesc.data());
        // The last login of the run, with a password that must stay hidden.
        gODBCLastLogin.DataSource = zlxtest::kOdbcDsn;
        gODBCLastLogin.ConnectString = "DSN=zlxtest;PWD=Geheim42;";
    }
    CODBCTable* AddTable(short Typ, const char* Table, std::vector<std::array<unsigned char, 2080>> Defs)
    {
        const auto rec = OdbcTableRec(Typ, Table);
        auto* table = new CODBCTable(rec.data(), nullptr);
        for (const auto& d : Defs)
            table->AddFld(new CODBCFld(d.data()));
        mNet->AddTable(table);
        return table;
    }
    std::array<unsigned char, 3674> mDesc{};
    std::unique_ptr<CODBCNetWork> mNet;
};

// The last login is taken again; a missing table is only warned about and
// fails its own opening, a missing column is warned about; the password
// shows nowhere.
TEST_F(OdbcNetTest, OpenProbesTablesAndColumns)
{
    CODBCTable* pipes = AddTable(2, "t", {OdbcFldDef("KEY", "id", 1, true, false), OdbcFldDef("NAME", "name", 2, false, true),
                                           OdbcFldDef("X", "nope", 3, false, false)});
    CODBCTable* missing = AddTable(2, "missing", {OdbcFldDef("KEY", "id", 1, true, false)});
    const size_t before = Trace().size();
    ASSERT_EQ(0, mNet->Open(1));
    const std::string trace = Trace().substr(before);
    EXPECT_NE(std::string::npos, trace.find("zlxtest")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("Geheim42")) << trace;
    EXPECT_EQ(1, missing->IsUnavailable());
    EXPECT_EQ(0, pipes->IsUnavailable());
    EXPECT_EQ(-1, missing->Open(1, nullptr));
    EXPECT_EQ(0, mNet->Close());
    EXPECT_EQ(std::string::npos, gODBCLastLogin.ConnectString.find("UID")) << "kept as given";
}

// Cancelling the question about a missing column fails the opening; the
// question about the last login answered No asks for a new login, which
// without a window connects nothing.
TEST_F(OdbcNetTest, CancelledQuestionsFailOpen)
{
    AddTable(2, "t", {OdbcFldDef("KEY", "id", 1, true, false), OdbcFldDef("X", "nope", 3, false, false)});
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const int saved = gBatchMode.exchange(0);
    kit::PushScriptedAnswer(0); // the last login: Yes
    kit::PushScriptedAnswer(1); // the missing column: Cancel
    EXPECT_EQ(-1, mNet->Open(1));
    kit::ClearScriptedAnswers();
    gBatchMode = saved;
    xvt_app_destroy();
}

// A table read through the exchange: its rows in order with their values;
// written: each row updates its record by key, an empty value leaves the
// column of that row alone; the fixed-value field takes part in neither
// statement.
TEST_F(OdbcNetTest, TablesReadAndUpdateRows)
{
    CODBCTable* table = AddTable(2, "t", {OdbcFldDef("KEY", "id", 1, true, false), OdbcFldDef("NAME", "name", 2, false, true),
                                          OdbcFldDef("C", GetStr1(105), 3, false, true)});
    ASSERT_EQ(0, mNet->Open(1));
    ASSERT_EQ(0, table->Open(1, nullptr));
    EXPECT_EQ(std::string::npos, mNet->Session().StatementText().find(GetStr1(105)));
    ASSERT_EQ(3, table->RecCount());
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        int pos[2] = {i, 0};
        ASSERT_EQ(0, table->ReadRec(pos));
        IMEXValueBlock block;
        ASSERT_EQ(0, table->Fld(1)->Get(pos, block, IMEXTYPESTRING));
        names.push_back(block.Text);
    }
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), names);
    ASSERT_EQ(0, table->Close());

    ASSERT_EQ(0, table->Open(0, nullptr));
    const auto put = [&](const char* id, const char* name) {
        int pos[2] = {0, 0};
        IMEXValueBlock key;
        key.Flags = IMEXVAL_TEXT;
        key.SetText(id);
        EXPECT_EQ(0, table->Fld(0)->Put(pos, key));
        IMEXValueBlock value;
        value.Flags = IMEXVAL_TEXT;
        value.SetText(name);
        EXPECT_EQ(0, table->Fld(1)->Put(pos, value));
        IMEXValueBlock fixed;
        fixed.Flags = IMEXVAL_TEXT;
        fixed.SetText("never");
        EXPECT_EQ(0, table->Fld(2)->Put(pos, fixed));
        return table->WriteRec(pos);
    };
    EXPECT_EQ(0, put("1", "first"));
    EXPECT_EQ(std::string::npos, mNet->Session().StatementText().find(GetStr1(105)));
    EXPECT_EQ(0, put("2", ""));
    ASSERT_EQ(0, table->Close());
    EXPECT_EQ(0, mNet->Close());
    EXPECT_EQ("1|first\n2|b\n3|c\n", Sql("SELECT id, name FROM t ORDER BY id;"));
}

// The command line's file data source connects without any dialog; a
// value read as a number arrives with a decimal point, as a text with its
// comma.
TEST_F(OdbcNetTest, FileDataSourceAndDecimalCommas)
{
    gODBCLastLogin = ODBCLastLogin();
    Sql("UPDATE t SET note = '1,5' WHERE id = 1;");
    const auto dsn = mScratch.write("zlx.dsn", "[ODBC]\nDRIVER=SQLite3\nDatabase=" + mSource.Db.string() + "\n");
    const std::vector<std::string> words = {"zolvex32", "/FILEDSN=" + dsn.string()};
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    (void)ReadCommandLine(int(argv.size()), argv.data());
    CODBCTable* table = AddTable(2, "t", {OdbcFldDef("NOTE", "note", 1, false, false)});
    ASSERT_EQ(0, mNet->Open(1)) << Trace();
    EXPECT_EQ(1, mNet->Session().IsConnected());
    EXPECT_NE(std::string::npos, gODBCLastLogin.ConnectString.find("FILEDSN="));
    ASSERT_EQ(0, table->Open(1, nullptr));
    int pos[2] = {0, 0};
    ASSERT_EQ(0, table->ReadRec(pos));
    IMEXValueBlock number;
    ASSERT_EQ(0, table->Fld(0)->Get(pos, number, IMEXTYPENUM));
    EXPECT_EQ("1.5", number.Text);
    EXPECT_DOUBLE_EQ(1.5, number.Number);
    IMEXValueBlock text;
    ASSERT_EQ(0, table->Fld(0)->Get(pos, text, IMEXTYPESTRING));
    EXPECT_EQ("1,5", text.Text);
    EXPECT_EQ(0, table->Close());
    EXPECT_EQ(0, mNet->Close());
    gCmndLine.reset();
}

} // namespace
