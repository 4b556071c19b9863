// Fixture for the network files: the element types, media list and network
// manager of the open tests, and a network TEST in a scratch directory
// whose tables GDAL made: the main file TEST.ZLX with the signature in its
// first field, the general parameters GTEST.DBF (medium and title), 2
// nodes KTEST.DBF and 1 pipe STEST.DBF. Questions are answered from the
// kit's script (batch mode off) unless a test switches batch mode on.
#pragma once

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/netmodel/OpenNetworkFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"
#include "platform/kit/Question.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class NetFilesFixture : public OpenNetworkFixture {
protected:
    void SetUp() override
    {
        OpenNetworkFixture::SetUp();
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        mDir = mScratch.path() / "Netz";
        std::filesystem::create_directories(mDir);
    }

    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        OpenNetworkFixture::TearDown();
    }

    // A DBF table made by GDAL, stored under the exact name `file`.
    static void MakeTable(const std::filesystem::path& dir, const std::string& file,
                          const std::vector<std::string>& specs, const std::vector<std::vector<std::string>>& rows)
    {
        const auto made = zlxtest::MakeDbfWithGdal(dir, "tmp_table", specs, rows);
        std::filesystem::rename(made, dir / file);
    }

    // Network `name` in dir: main file with `signature`, general
    // parameters with `medium` (no MEDI column when empty), nodes, pipes.
    static void MakeNetwork(const std::filesystem::path& dir, const std::string& name = "TEST",
                            const std::string& signature = "ZOLVEX", const std::string& medium = "W")
    {
        MakeTable(dir, name + ".ZLX", {"NETZNAME:C:20"}, {{signature}});
        if (medium.empty())
            MakeTable(dir, "G" + name + ".DBF", {"KTEX:C:40"}, {{"Titel"}});
        else
            MakeTable(dir, "G" + name + ".DBF", {"MEDI:C:1", "KTEX:C:40"}, {{medium, "Titel"}});
        MakeTable(dir, "K" + name + ".DBF", {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
                  {{"K1", "0", "0"}, {"K2", "100", "0"}});
        MakeTable(dir, "S" + name + ".DBF", {"ANFNAM:C:20", "ENDNAM:C:20"}, {{"K1", "K2"}});
    }

    // A dBASE III table written by python3-dbf: field specs in its own
    // form, rows as a Python literal list of tuples.
    static void MakeDbf(const std::filesystem::path& path, const std::string& fields, const std::string& rows)
    {
        static const char* const kScript = R"(
import sys, dbf, ast
t = dbf.Table(sys.argv[1], sys.argv[2], dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
for r in ast.literal_eval(sys.argv[3]):
    t.append(tuple(r))
t.close()
)";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, path.string(), fields, rows}, out)) << out;
    }

    static std::string Read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The files are byte for byte the same, as cmp sees them.
    static bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b)
    {
        std::string out;
        return zlxtest::RunCapture({"cmp", a.string(), b.string()}, out) == 0;
    }

    void Interactive() { gBatchMode = 0; }

    // The open network's node table held whole in its caches and detached
    // from its file, so that what the test puts into it is in memory only.
    CKyxDbObj* HoldNodesInMemory()
    {
        CKyxDbObj* db = mNetz->Obj(KNOMNGR)->DB();
        db->SetCachingMode(CACHE_FULL, int16_t(KNOMNGR));
        EXPECT_EQ(0, db->InitCaches());
        for (int32_t i = 0; i < db->RecCount(); ++i) {
            (void)db->ReadRec(i);
            db->RecToCaches(nullptr);
        }
        EXPECT_EQ(0, db->UnLink());
        return db;
    }

    std::filesystem::path mDir;
};
