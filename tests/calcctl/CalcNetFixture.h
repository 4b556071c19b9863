// Fixture for the solver pass: real networks whose tables GDAL writes (a
// writer we did not write), opened by the network manager as the program
// opens them, with the calculation's run state, callback and log types
// reset around every test.
#pragma once

#include "SOURCE/base/LogTypes.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/calcrun/CalcHooks.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/netmodel/OpenNetworkFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Keeps every field of the open network's tables in the caches, as the
// element managers prepare their tables for a calculation.
inline void CacheAllNetTables(CNetzManager& Netz)
{
    for (uint16_t m = 1; m <= Netz.mMaxObj; ++m) {
        CKyxObjArr* mngr = Netz.Obj(m);
        if (!mngr || !mngr->HasOwnTableFile())
            continue;
        CKyxDbObj* db = mngr->DB();
        db->SetCachingMode(CACHE_FULL, int16_t(m));
        ASSERT_EQ(db->InitCaches(), 0) << m;
        for (int32_t i = 0; i < db->RecCount(); ++i) {
            (void)db->ReadRec(i);
            db->RecToCaches(nullptr);
        }
    }
}

class CalcNetFixture : public OpenNetworkFixture {
protected:
    void SetUp() override
    {
        OpenNetworkFixture::SetUp();
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        InitLogTypes();
        mLogTypes = true;
        if (!gAutoCalcFlds.mData[0].mUsed) {
            ASSERT_EQ(RegisterAutoCalcFields(), 0);
        }
        gCalcRunState = CCalcRunState{};
        SetCalcCallback(nullptr);
        mDir = mScratch.path() / "Netz";
        std::filesystem::create_directories(mDir);
        // The solver leaves its files in the temporary directory.
        const char* old = std::getenv("TMPDIR");
        mHadTmp = old != nullptr;
        mOldTmp = old ? old : "";
        mTmp = mScratch.path() / "tmp";
        std::filesystem::create_directories(mTmp);
        setenv("TMPDIR", mTmp.c_str(), 1);
    }

    void TearDown() override
    {
        SetCalcCallback(nullptr);
        gCalcRunState = CCalcRunState{};
        SetCalcFailed(0);
        // A calculated network leaves its isolated withdrawals for the
        // summaries of the next one.
        gIsolatedInflow = 0;
        gIsolatedWithdrawal = 0;
        SubNetBalanceReset();
        if (mHadTmp)
            setenv("TMPDIR", mOldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        OpenNetworkFixture::TearDown();
        if (mLogTypes)
            FreeLogTypes();
    }

    // A table of element type Typ of the network TEST.
    void Table(uint16_t Typ, const std::vector<std::string>& Specs, const std::vector<std::vector<std::string>>& Rows)
    {
        // Types may share a stem and differ in the extension: each table is
        // made in a folder of its own.
        const std::string file = gElementMngr->Get(Typ)->TableFileName("TEST");
        const std::filesystem::path folder = mDir / ("make" + std::to_string(Typ));
        std::filesystem::create_directories(folder);
        const auto made = zlxtest::MakeDbfWithGdal(folder, "T", Specs, Rows);
        std::filesystem::rename(made, mDir / file);
        std::filesystem::remove_all(folder);
    }

    // The main file, the parameters (medium W and the given columns) and
    // Nodes nodes in a row joined by Nodes - 1 pipes, each node with its
    // height and inflow, each pipe with length, diameter and roughness.
    void Network(int Nodes, const std::vector<std::string>& ParamSpecs = {},
                 const std::vector<std::string>& ParamValues = {})
    {
        const std::filesystem::path folder = mDir / "makemain";
        std::filesystem::create_directories(folder);
        const auto main = zlxtest::MakeDbfWithGdal(folder, "T", {"NETZNAME:C:20"}, {{"Calc"}});
        std::filesystem::rename(main, mDir / "TEST.ZLX");
        std::filesystem::remove_all(folder);
        std::vector<std::string> specs = {"MEDI:C:1"};
        specs.insert(specs.end(), ParamSpecs.begin(), ParamSpecs.end());
        std::vector<std::string> values = {"W"};
        values.insert(values.end(), ParamValues.begin(), ParamValues.end());
        Table(GENMNGR, specs, {values});
        std::vector<std::vector<std::string>> nodes;
        for (int i = 1; i <= Nodes; ++i)
            nodes.push_back({"K" + std::to_string(i), std::to_string(100 * i), "50", "ZK" + std::to_string(i),
                             std::to_string(100 + i), i == 1 ? std::to_string(Nodes - 1) : "-1"});
        Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "GEOH:N:10:2", "ZUFLUSS:N:12:4"},
              nodes);
        std::vector<std::vector<std::string>> pipes;
        for (int i = 1; i < Nodes; ++i)
            pipes.push_back({"K" + std::to_string(i), "K" + std::to_string(i + 1), std::to_string(i),
                             std::to_string(i + 1), "ZS" + std::to_string(i), std::to_string(10 * i), "100", "0.1",
                             "0"});
        Table(LEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2",
                        "DM:N:8:1", "RAU:N:8:3", "FLUSS:N:12:4"},
              pipes);
    }

    // A link table of type Typ: N links between the first nodes, each
    // with a flow.
    void Links(uint16_t Typ, int N, const std::string& Prefix)
    {
        std::vector<std::vector<std::string>> rows;
        for (int i = 1; i <= N; ++i)
            rows.push_back({"K" + std::to_string(i), "K" + std::to_string(i + 1), std::to_string(i),
                            std::to_string(i + 1), Prefix + std::to_string(i), std::to_string(i) + ".5"});
        Table(Typ, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "FLUSS:N:12:4"}, rows);
    }

    // Opens TEST and keeps every field of its tables in the caches, as the
    // element managers prepare their tables for a calculation.
    void Open()
    {
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        CacheAllTables();
        // Water at 10 degrees C when the parameters give no fluid: a run then
        // gets past the solver's input checks, so that its results come back.
        GenFileParams& gen = *mNetz->GenData();
        if (gen.RHON <= 0)
            gen.RHON = 999.7f;
        if (gen.ETA <= 0)
            gen.ETA = 1306.0f;
    }

    void CacheAllTables() { CacheAllNetTables(*mNetz); }

    size_t Count(const std::string& Text, const std::string& What) const
    {
        size_t n = 0;
        for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
            ++n;
        return n;
    }

    std::filesystem::path mDir;

    std::filesystem::path mTmp;

    std::string mOldTmp;

    bool mHadTmp = false;
    bool mLogTypes = false;
};
