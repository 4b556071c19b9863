// Profile files: look-up without case, first occurrence wins, comments and
// order kept on write; Python's configparser reads what we write.
#include "platform/os/IniFile.h"

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kText =
    "; settings\r\n"
    "[Verzeichnisse]\r\n"
    "Bibliothek = /lib/a.bib \r\n"
    "bibliothek=/lib/second.bib\r\n"
    "\r\n"
    "[Spezial]\r\n"
    "# a comment\r\n"
    "Zahl=3\r\n"
    "[verzeichnisse]\r\n"
    "Netz=/n\r\n";

TEST(IniFile, FindsWithoutCaseAndTheFirstOccurrenceWins)
{
    os::IniFile ini;
    ini.Parse(kText);
    EXPECT_EQ(ini.ReadString("VERZEICHNISSE", "BIBLIOTHEK", "x"), "/lib/a.bib");
    EXPECT_EQ(ini.ReadString("spezial", "zahl", "x"), "3");
    // A key of a later section of the same name is not seen.
    EXPECT_EQ(ini.ReadString("Verzeichnisse", "Netz", "none"), "none");
    EXPECT_EQ(ini.ReadString("Spezial", "a comment", "none"), "none");
    EXPECT_FALSE(ini.HasKey("Fehlt", "Zahl"));
}

TEST(IniFile, WritingKeepsCommentsAndOrder)
{
    os::IniFile ini;
    ini.Parse(kText);
    ini.WriteString("spezial", "Zahl", "4");
    ini.WriteString("Verzeichnisse", "Neu", "ja");
    ini.WriteString("Anderes", "K", "v");
    EXPECT_EQ(ini.Text(),
              "; settings\r\n"
              "[Verzeichnisse]\r\n"
              "Bibliothek = /lib/a.bib \r\n"
              "bibliothek=/lib/second.bib\r\n"
              "Neu=ja\r\n"
              "\r\n"
              "[Spezial]\r\n"
              "# a comment\r\n"
              "Zahl=4\r\n"
              "[verzeichnisse]\r\n"
              "Netz=/n\r\n"
              "[Anderes]\r\n"
              "K=v\r\n");
}

TEST(IniFile, WhatWeWriteConfigparserReads)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir dir;
    os::IniFile ini;
    ini.WriteString("Verzeichnisse", "Bibliothek", "/a b/QZVwin.BIB");
    ini.WriteString("Netzplan", "Schriftgroesse", "2");
    ini.WriteString("Netzplan", "Schriftgroesse", "3");
    ASSERT_EQ(ini.Save(dir / "q.ini"), 0);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c",
                                   "import configparser,sys\n"
                                   "c=configparser.ConfigParser(strict=True)\n"
                                   "c.read(sys.argv[1],encoding='cp1252')\n"
                                   "print(c['Verzeichnisse']['bibliothek'])\n"
                                   "print(c['Netzplan']['schriftgroesse'])\n",
                                   (dir / "q.ini").string()},
                                  out),
              0);
    EXPECT_EQ(out, "/a b/QZVwin.BIB\n3\n");
}

TEST(IniFile, AMissingFileLoadsEmptyAndAFailedSaveSaysSo)
{
    zlxtest::ScratchDir dir;
    os::IniFile ini;
    EXPECT_FALSE(ini.Load(dir / "none.ini"));
    EXPECT_EQ(ini.ReadString("A", "B", "d"), "d");
    EXPECT_NE(ini.Save(dir / "no" / "dir" / "x.ini"), 0);
}

} // namespace
