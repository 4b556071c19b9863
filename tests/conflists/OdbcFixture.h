// A data source for the ODBC tests: a SQLite database made by the sqlite3
// program, registered with the SQLite ODBC driver in a driver and a data
// source file of the test's own (ODBCSYSINI, ODBCINI), so that unixODBC
// finds it under the name "zlxtest" (and "zlxnodb" without database). The
// database holds the tables
// "pipes" (25 rows), "nodes", "we ird" (a blank in its name) and the view
// "pipe_view".
#pragma once

#include "SOURCE/base/ResStrings.h"
#include "tests/support/ScratchDir.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

namespace zlxtest {

inline constexpr const char* kOdbcDsn = "zlxtest";
// A data source of the same driver that names no database: the connection
// dialog asks for the file.
inline constexpr const char* kOdbcNoDbDsn = "zlxnodb";

// Builds the database and the driver files and points unixODBC at them;
// Make gives false (after a skip or, under CI, a failure) when the driver
// or sqlite3 is missing. The driver manager keeps the first directory it
// was given for the whole process, so every test of a process writes the
// same files and its database into the same directory (removed when the
// process ends). The
// environment is put back at the end.
class OdbcSource {
public:
    ~OdbcSource()
    {
        unsetenv("ODBCSYSINI");
        unsetenv("ODBCINI");
    }

    // The directory of the driver and data source files of this process.
    static const std::filesystem::path& IniDir()
    {
        static const std::filesystem::path dir = [] {
            auto path = std::filesystem::temp_directory_path() / ("zlx-odbc-" + std::to_string(getpid()));
            std::filesystem::create_directories(path);
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(IniDir(), ec);
            });
            return path;
        }();
        return dir;
    }

    bool Make(const ScratchDir& Dir)
    {
        const std::filesystem::path driver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
        if (!std::filesystem::exists(driver) || std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
            EXPECT_EQ(nullptr, std::getenv("CI")) << "libsqliteodbc or sqlite3 missing: scripts/setup installs them";
            return false;
        }
        // The driver manager may keep what it read of the files: they stay
        // the same, and the database is made anew in its place.
        Db = IniDir() / "zlx.db";
        std::filesystem::remove_all(Db);
        std::string sql = "CREATE TABLE pipes(id INTEGER, name TEXT, dn REAL);"
                          "CREATE TABLE nodes(id INTEGER, name TEXT, z REAL);"
                          "CREATE TABLE \"we ird\"(\"col\"\"q\" TEXT);"
                          "CREATE VIEW pipe_view AS SELECT id, name FROM pipes;"
                          "INSERT INTO nodes VALUES(1,'K1',12.5);"
                          "INSERT INTO \"we ird\" VALUES('x');"
                          // A column named like the exchange's fixed-value field.
                          "CREATE TABLE fixed(id INTEGER, \"" + std::string(GetStr1(105)) + "\" TEXT);"
                          "INSERT INTO fixed VALUES(7,'v');";
        for (int i = 0; i < 25; ++i)
            sql += "INSERT INTO pipes VALUES(" + std::to_string(i) + ",'R" + std::to_string(i) + "'," +
                   std::to_string(100 + i) + ");";
        const std::filesystem::path script = Dir.write("make.sql", sql);
        const std::string cmd = "sqlite3 '" + Db.string() + "' < '" + script.string() + "'";
        EXPECT_EQ(0, std::system(cmd.c_str()));
        if (!WriteIni("odbcinst.ini", "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" + driver.string() +
                                          "\nSetup=" + driver.string() + "\n") ||
            !WriteIni("odbc.ini", std::string("[") + kOdbcDsn + "]\nDescription=ZOLVEX test data\n" +
                                      "Driver=SQLite3\nDatabase=" + Db.string() + "\n[" + kOdbcNoDbDsn +
                                      "]\nDescription=no database\nDriver=SQLite3\n"))
            return false;
        setenv("ODBCSYSINI", IniDir().c_str(), 1);
        setenv("ODBCINI", (IniDir() / "odbc.ini").c_str(), 1);
        return true;
    }

    std::filesystem::path Db;

private:
    // Writes one of the driver manager's files; a write that fails fails
    // the test.
    static bool WriteIni(const char* name, const std::string& text)
    {
        std::ofstream out(IniDir() / name, std::ios::binary);
        out << text;
        out.close();
        if (!out)
            ADD_FAILURE() << "cannot write " << (IniDir() / name);
        return !out.fail();
    }
};

// The table-storage fixture with the data source made.
class OdbcFixture : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        if (!mSource.Make(mScratch))
            GTEST_SKIP() << "libsqliteodbc or sqlite3 missing";
    }

    OdbcSource mSource;
};

} // namespace zlxtest
