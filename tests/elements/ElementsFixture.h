// Fixture for the element classes over a real network: python3-dbf writes
// the network TEST (main file, general parameters, nodes, pipes and
// elevation points, with logical columns where the program has them) into
// a directory of the test, and the network manager opens it. Helpers give
// the nodes and set the view the passes work in.
#pragma once

#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/elements/OpenRepairs.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "tests/netmodel/OpenNetworkFixture.h"
#include "tests/support/Oracle.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zlxtest {

// One table: its file name, its fields in python3-dbf's notation
// ("KNAM C(20); KNICK L") and its rows, each value a Python literal.
struct DbfSpec {
    std::string File;
    std::string Fields;
    std::vector<std::string> Rows;
};

// Writes each table with python3-dbf (dBASE III, code page 1252).
inline void WriteDbfTables(const std::filesystem::path& dir, const std::vector<DbfSpec>& tables)
{
    static const char* const kScript = R"(
import os, sys, dbf
folder = sys.argv[1]
args = sys.argv[2:]
while args:
    name, fields, count = args[0], args[1], int(args[2])
    rows = [eval(r) for r in args[3:3 + count]]
    args = args[3 + count:]
    tmp = os.path.join(folder, 'tmp_' + name.split('.')[0] + '.dbf')
    t = dbf.Table(tmp, fields, dbf_type='db3', codepage='cp1252')
    t.open(dbf.READ_WRITE)
    for r in rows:
        t.append(r)
    t.close()
    os.rename(tmp, os.path.join(folder, name))
)";
    std::vector<std::string> argv = {kPython, "-c", kScript, dir.string()};
    for (const DbfSpec& t : tables) {
        argv.push_back(t.File);
        argv.push_back(t.Fields);
        argv.push_back(std::to_string(t.Rows.size()));
        argv.insert(argv.end(), t.Rows.begin(), t.Rows.end());
    }
    std::string out;
    ASSERT_EQ(0, RunCapture(argv, out)) << out;
}

} // namespace zlxtest

class ElementsFixture : public OpenNetworkFixture {
protected:
    void SetUp() override
    {
        OpenNetworkFixture::SetUp();
        mDir = mScratch.path() / "Netz";
        std::filesystem::create_directories(mDir);
        mSavedGraf = gOptnGraf;
        mSavedSize = gSize;
        InitLogTypes();
    }

    void TearDown() override
    {
        gOptnGraf = mSavedGraf;
        gSize = mSavedSize;
        gOptn = Optn{};
        gCheckNodes = CheckNodes{};
        // Editor windows a test opened show tables of this network; they
        // go for good, so that the next test's network opens none of them.
        gSubWinMgr.CloseSubs(EDIWIN, 1, 0);
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        FreeLogTypes();
        OpenNetworkFixture::TearDown();
    }

    // The node table's default fields and a row helper.
    static constexpr const char* kNodeFields =
        "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); DSTATUS C(2); "
        "KNICK L; SYMBOL N(4,0); LINKERR L";
    static std::string NodeRow(const std::string& name, double x, double y, double inflow = 0,
                               const std::string& fstatus = "", const std::string& dstatus = "",
                               bool knick = false, int symbol = 0)
    {
        return "('" + name + "', " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(inflow) +
               ", '" + fstatus + "', '" + dstatus + "', " + (knick ? "True" : "False") + ", " +
               std::to_string(symbol) + ", False)";
    }
    static std::string PipeRow(const std::string& from, const std::string& to, const std::string& typ = "")
    {
        return "('" + from + "', '" + to + "', '" + typ + "')";
    }

    // Writes and opens TEST with the medium, the node rows and pipe rows;
    // further tables (elevation points) are added as they are given.
    void OpenNet(char medium, const std::vector<std::string>& nodes, const std::vector<std::string>& pipes,
                 std::vector<zlxtest::DbfSpec> extra = {}, const char* nodeFields = kNodeFields)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('") + medium + "', True)"}},
            {"KTEST.DBF", nodeFields, nodes},
            {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10)", pipes},
        };
        for (auto& t : extra)
            tables.push_back(std::move(t));
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
    }

    // Links every pipe to the nodes named in its ANFNAM and ENDNAM columns
    // (the links' own reading of their ends comes with the link classes),
    // then places the objects inside the pipes as the open does once the
    // pipes have their ends.
    // The node names are read once: a search per pipe end reads every node
    // record again, which large test networks cannot afford.
    void LinkPipes()
    {
        LinkPipesByName();
        PlaceInLineObjects();
    }
    void LinkPipesByName() { LinkByName(LEIMNGR); }
    // The same for the links of any link manager.
    void LinkByName(uint16_t mngr)
    {
        CKyxObjArr* pipes = mNetz->Obj(mngr);
        const std::map<std::string, int> knoNos = KnoNosByName();
        for (int n = 1; pipes && n <= pipes->Count(); ++n) {
            auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
            ASSERT_NE(nullptr, pipe);
            for (auto [column, link] : {std::pair{"ANFNAM", &pipe->mStart}, std::pair{"ENDNAM", &pipe->mEnd}}) {
                CFldRef ref(column);
                char name[256] = {};
                pipe->GetStr(ref, name);
                const auto found = knoNos.find(Trimmed(name));
                ASSERT_NE(knoNos.end(), found) << Trimmed(name);
                link->mKnoNo = found->second;
            }
        }
    }

    static std::string Trimmed(std::string s)
    {
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    // Every node's number by its name, the first of equal names.
    std::map<std::string, int> KnoNosByName()
    {
        std::map<std::string, int> nos;
        CKyxObjArr* knos = mNetz->Obj(KNOMNGR);
        for (int n = 1; n <= knos->Count(); ++n) {
            char buf[256] = {};
            dynamic_cast<CGraficObjwDB*>(knos->GetObj(n))->GetName(buf);
            nos.emplace(Trimmed(buf), n);
        }
        return nos;
    }

    // The number of the node of that name, 0 when none has it.
    int KnoNoByName(const std::string& name)
    {
        const std::map<std::string, int> nos = KnoNosByName();
        const auto found = nos.find(name);
        return found == nos.end() ? 0 : found->second;
    }

    CKnoArr* Knos() { return dynamic_cast<CKnoArr*>(mNetz->Obj(KNOMNGR)); }
    CKnoObj* Kno(int n) { return dynamic_cast<CKnoObj*>(mNetz->Obj(KNOMNGR)->GetObj(n)); }

    // A view in which every node lies: a large window and fixed symbol
    // sizes (standard box 20 x 10, data box 40 x 30, mini 4, symbols 10,
    // arrow 4).
    void SetView()
    {
        gApplWin.WinRect.Set(-100000, -100000, 100000, 100000, GSS);
        gSize.KnoSymW = 20;
        gSize.KnoSymH = 10;
        gSize.KnoTextW = gSize.HKnoTextW = 40;
        gSize.KnoTextH = gSize.HKnoTextH = 30;
        gSize.MiniKnoX = gSize.MiniKnoY = 4;
        gSize.SonderKno = 10;
        gSize.Arrow = 4;
    }

    // Reads the objects of a manager again from their records (objects
    // inside pipes take their place once the pipes have their ends).
    void ReReadObjects(uint16_t mngr)
    {
        CKyxObjArr* arr = mNetz->Obj(mngr);
        for (int n = 1; arr && n <= arr->Count(); ++n) {
            auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
            if (obj && obj->GoToRec() == 0)
                obj->ReadRec();
        }
    }

    // Puts node n at view position (x, y).
    void Place(int n, double x, double y) { Kno(n)->mPos.SetDev(x, y); }

    std::filesystem::path mDir;
    OptnGraf mSavedGraf;
    SizeRec mSavedSize;
};
