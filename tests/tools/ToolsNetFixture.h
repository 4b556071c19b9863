// The network tools over real networks: python3-dbf writes the tables of
// the network TEST (nodes, pipes and whatever else a test gives), the
// network is opened with its links joined to their nodes by name, every
// object shown and the input modes made, which the tools create objects
// with. After the network is closed python3-dbfread reads the tables back.
#pragma once

#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/Question.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zlxtest {

// The live records of each table as python3-dbfread reads them: per file a
// list of rows, each a map of column to value text (None as "").
using DbfRows = std::vector<std::map<std::string, std::string>>;

inline std::map<std::string, DbfRows> ReadBackTables(const std::filesystem::path& dir,
                                                     const std::vector<std::string>& files)
{
    static const char* const kScript = R"(
import os, sys
from dbfread import DBF
for name in sys.argv[2:]:
    path = os.path.join(sys.argv[1], name)
    if os.path.exists(path):
        for r in DBF(path, load=True, encoding='cp1252').records:
            print('\x1e'.join([name] + ['%s=%s' % (k, '' if v is None else str(v).rstrip()) for k, v in r.items()]))
)";
    std::vector<std::string> argv = {kPython, "-c", kScript, dir.string()};
    argv.insert(argv.end(), files.begin(), files.end());
    std::string out;
    EXPECT_EQ(0, RunCapture(argv, out)) << out;
    std::map<std::string, DbfRows> tables;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '\x1e');)
            cells.push_back(cell);
        if (cells.empty())
            continue;
        std::map<std::string, std::string> row;
        for (size_t i = 1; i < cells.size(); ++i)
            row[cells[i].substr(0, cells[i].find('='))] = cells[i].substr(cells[i].find('=') + 1);
        tables[cells[0]].push_back(row);
    }
    return tables;
}

} // namespace zlxtest

class ToolsNetFixture : public DrawWindowFixture {
protected:
    static constexpr const char* kNodeCols =
        "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); SUPPLY L; OTHERNODE N(8,0); FSTATUS C(2); X_SCHEMA N(12,3); "
        "Y_SCHEMA N(12,3)";
    static constexpr const char* kPipeCols =
        "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10); RORL N(10,3); STRANGNR C(20); "
        "DM N(6,0); LAYER C(8)";
    static constexpr const char* kLogCols =
        "TEXT C(250); LEER C(10); NETZ C(20); DATUM C(10); ZEIT C(8); BENUTZER C(20); NAME C(20)";

    static std::string NodeRow(const std::string& name, double x, double y, bool supply = true,
                               const std::string& fstatus = "")
    {
        std::ostringstream s;
        s << "('" << name << "', " << x << ", " << y << ", " << (supply ? "True" : "False") << ", 0, '" << fstatus
          << "', " << x / 10 << ", " << y / 10 << ")";
        return s.str();
    }
    static std::string PipeRow(const std::string& from, const std::string& to, double rorl, const std::string& id)
    {
        std::ostringstream s;
        s << "('" << from << "', '" << to << "', 0, 0, 'PE', " << rorl << ", '" << id << "', 150, '')";
        return s.str();
    }

    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mPrefs = gNewObjPrefs;
        mConRu = gConRuOptions;
        ClearUndo();
        gNewObjPrefs.AutoKNam = 1;
        gNewObjPrefs.NewReqParams = 0;
        std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "N1");
        mTraceMark = TraceText().size();
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        ClearUndo();
        ResetStrPartCache();
        DeleteOpModes();
        gNewObjPrefs = mPrefs;
        gConRuOptions = mConRu;
        DrawWindowFixture::TearDown();
    }

    // Writes and opens the network: nodes and pipes in the columns above,
    // the log table, and the further tables given; the links of the
    // managers named are joined to their nodes by ANFNAM and ENDNAM.
    void Open(const std::vector<std::string>& nodes, const std::vector<std::string>& pipes,
              const std::vector<zlxtest::DbfSpec>& extra = {}, const std::vector<uint16_t>& linkMngrs = {},
              char medium = 'F')
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('") + medium + "', True)"}},
            {"KTEST.DBF", kNodeCols, nodes},
            {"STEST.DBF", kPipeCols, pipes},
            {"LTEST.DBF", kLogCols, {}},
        };
        tables.insert(tables.end(), extra.begin(), extra.end());
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
        for (uint16_t m : linkMngrs)
            LinkByName(m);
        StoreNodeNumbers(LEIMNGR);
        SetView();
        for (int m = 1; m <= mNetz->mMaxObj; ++m)
            for (int n = 1; mNetz->Obj(uint16_t(m)) && n <= mNetz->Obj(uint16_t(m))->Count(); ++n)
                if (CCoreGraficObj* obj = mNetz->Obj(uint16_t(m))->GetObj(n))
                    obj->SetShown(1);
        ASSERT_EQ(0, CreateOpModes());
    }

    // Joins the links of manager m to the nodes their ANFNAM and ENDNAM
    // name; an empty name leaves that end open.
    void LinkByName(uint16_t m)
    {
        CKyxObjArr* links = mNetz->Obj(m);
        const std::map<std::string, int> knoNos = KnoNosByName();
        for (int n = 1; links && n <= links->Count(); ++n) {
            auto* link = dynamic_cast<CStrObj*>(links->GetObj(n));
            ASSERT_NE(nullptr, link);
            for (auto [column, end] : {std::pair{"ANFNAM", &link->mStart}, std::pair{"ENDNAM", &link->mEnd}}) {
                CFldRef ref(column);
                char name[256] = {};
                link->GetStr(ref, name);
                const auto found = knoNos.find(Trimmed(name));
                if (found != knoNos.end())
                    end->mKnoNo = found->second;
            }
        }
    }

    // Writes the node numbers the links were joined to into their records,
    // so that a link read again keeps its ends.
    void StoreNodeNumbers(uint16_t m)
    {
        CKyxObjArr* links = mNetz->Obj(m);
        for (int n = 1; links && n <= links->Count(); ++n) {
            auto* link = dynamic_cast<CStrObj*>(links->GetObj(n));
            int side = 0;
            for (CKnoLink* end : {&link->mStart, &link->mEnd}) {
                if (auto* node = dynamic_cast<CMoveableObj*>(end->KnoObj()); node && end->mKnoNo > 0) {
                    ASSERT_EQ(0, end->WriteRec(link, node, 1, side));
                }
                ++side;
            }
            ASSERT_EQ(0, link->FlushRec());
        }
    }

    // The tables on disk after the network was closed.
    std::map<std::string, zlxtest::DbfRows> Closed(const std::vector<std::string>& files)
    {
        mNetz->CloseNetwork();
        return zlxtest::ReadBackTables(mDir, files);
    }

    CKyxObjArr* Arr(uint16_t m) { return mNetz->Obj(m); }
    // What the trace file got since the last call (messages and questions
    // are traced with their texts).
    std::string Messages()
    {
        const std::string all = TraceText();
        const std::string news = all.size() > mTraceMark ? all.substr(mTraceMark) : std::string();
        mTraceMark = all.size();
        return news;
    }
    size_t mTraceMark = 0;

    NewObjPrefs mPrefs;
    ConRuOptions mConRu;
};
