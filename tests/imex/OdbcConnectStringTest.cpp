// The connection string that the connection dialog makes of a data
// source, a typed database path, user and password.
#include "SOURCE/imex/OdbcLogin.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* Path;
    const char* Expected;
};

TEST(OdbcConnectString, DatabasePathsAreQuotedOnlyWhereTheEntryWouldBreak)
{
    // Blanks inside a path stay as typed: the SQLite driver takes them so
    // and does not read braces. Braces guard the characters that end,
    // split or shorten an entry; a '}' inside them is doubled.
    const PathCase cases[] = {
        {"/data/net.db", "DSN=Test;DATABASE=/data/net.db;"},
        {"/data/my net.db", "DSN=Test;DATABASE=/data/my net.db;"},
        {" /data/net.db ", "DSN=Test;DATABASE={ /data/net.db };"},
        {"/data/a;b.db", "DSN=Test;DATABASE={/data/a;b.db};"},
        {"/data/{x}.db", "DSN=Test;DATABASE={/data/{x}}.db};"},
        {"/data/x}.db", "DSN=Test;DATABASE={/data/x}}.db};"},
        {"/data/a=b.db", "DSN=Test;DATABASE={/data/a=b.db};"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(c.Expected, MakeOdbcConnectString({"Test", c.Path, "", ""})) << c.Path;
}

TEST(OdbcConnectString, EmptyPartsAreLeftOutAndTheLoginFollowsTheDatabase)
{
    EXPECT_EQ("DSN=Test;", MakeOdbcConnectString({"Test", "", "", ""}));
    EXPECT_EQ("DSN=Test;UID=anna;PWD={pw;1};", MakeOdbcConnectString({"Test", "", "anna", "pw;1"}));
    EXPECT_EQ("DSN={My;Source};DATABASE=/d.db;UID=anna;", MakeOdbcConnectString({"My;Source", "/d.db", "anna", ""}));
}

} // namespace
