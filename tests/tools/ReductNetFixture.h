// Networks for the reduction tests: python3-dbf writes the network TEST
// (nodes, pipes with length, identifier, diameter and material, bends and
// any further tables), the network manager opens it with every object
// shown, and dbfread reads the tables back after the network was closed,
// the deleted records marked.
#pragma once

#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/NodeReductMerge.h"
#include "platform/kit/Question.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zlxtest {

inline constexpr const char* kReductNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3)";
inline constexpr const char* kReductPipeFields =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); RORL N(10,3); ZOLVEXID C(24); DM N(6,0); MATERIAL C(10); NEWID C(24)";
inline constexpr const char* kReductBendFields =
    "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)";

inline std::string RNode(const std::string& name, double x, double y, double inflow = 0)
{
    std::ostringstream s;
    s.precision(12);
    s << "('" << name << "', " << x << ", " << y << ", " << inflow << ")";
    return s.str();
}

inline std::string RPipe(const std::string& from, const std::string& to, double rorl, const std::string& id,
                         int dm = 150, const std::string& material = "PE")
{
    std::ostringstream s;
    s.precision(12);
    s << "('" << from << "', '" << to << "', 0, 0, " << rorl << ", '" << id << "', " << dm << ", '" << material
      << "', '')";
    return s.str();
}

inline std::string RBend(int pipe, int no, double x, double y)
{
    std::ostringstream s;
    s.precision(12);
    s << "(" << pipe << ", " << no << ", '', " << x << ", " << y << ")";
    return s.str();
}

// One record as dbfread gives it: column to text, "_DEL" "1" for a
// deleted record.
using RRow = std::map<std::string, std::string>;
using RRows = std::vector<RRow>;

} // namespace zlxtest

class ReductNetFixture : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedOptions = gNetReductOptions;
        gNetReductOptions = NetReductOptions{};
    }
    void TearDown() override
    {
        gNetReductOptions = mSavedOptions;
        kit::ClearScriptedAnswers();
        gBatchMode = 1;
        ReductIdChain().clear();
        ReductConsNodes().clear();
        DrawWindowFixture::TearDown();
    }

    // The file name of element type m's table in TEST.
    static std::string TableOf(uint16_t m) { return gElementMngr->Get(m)->TableFileName("TEST"); }

    // Writes and opens TEST; metres tells whether its coordinates are in
    // metres.
    void Open(const std::vector<std::string>& nodes, const std::vector<std::string>& pipes,
              const std::vector<zlxtest::DbfSpec>& extra = {}, bool metres = true,
              const char* pipeFields = zlxtest::kReductPipeFields)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('W', ") + (metres ? "True" : "False") + ")"}},
            {"KTEST.DBF", zlxtest::kReductNodeFields, nodes},
            {"STEST.DBF", pipeFields, pipes},
        };
        tables.insert(tables.end(), extra.begin(), extra.end());
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
        // The node numbers of both ends go into the records, as the
        // program keeps them.
        CKyxObjArr* links = mNetz->Obj(LEIMNGR);
        for (int n = 1; links && n <= links->Count(); ++n)
            if (auto* pipe = dynamic_cast<CStrObj*>(links->GetObj(n))) {
                ASSERT_EQ(0, pipe->mStart.ReadWriteObjRec(pipe, 1, 0, 0));
                ASSERT_EQ(0, pipe->mEnd.ReadWriteObjRec(pipe, 1, 0, 1));
                ASSERT_EQ(0, pipe->FlushRec());
            }
        SetView();
        for (uint16_t m : {KNOMNGR, LEIMNGR, KNIMNGR}) {
            CKyxObjArr* arr = mNetz->Obj(m);
            for (int n = 1; arr && n <= arr->Count(); ++n)
                if (auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n))) {
                    if (m == KNIMNGR && obj->GoToRec() == 0)
                        obj->ReadRec();
                    obj->SetShown(1);
                }
        }
    }

    // The tables after the network was closed, all records.
    std::map<std::string, zlxtest::RRows> Closed(const std::vector<std::string>& files = {"KTEST.DBF", "STEST.DBF",
                                                                                           "YTEST.DBF"})
    {
        mNetz->CloseNetwork();
        return ReadAll(files);
    }

    std::map<std::string, zlxtest::RRows> ReadAll(const std::vector<std::string>& files)
    {
        static const char* const kScript = R"(
import os, sys
from dbfread import DBF
for name in sys.argv[2:]:
    path = os.path.join(sys.argv[1], name)
    if not os.path.exists(path):
        continue
    t = DBF(path, load=True, encoding='cp1252')
    for deleted, records in ((0, t.records), (1, t.deleted)):
        for r in records:
            cells = ['%s=%s' % (k, '' if v is None else str(v).rstrip()) for k, v in r.items()]
            print(name + '\t_DEL=' + str(deleted) + '\t' + '\t'.join(cells))
)";
        std::vector<std::string> argv = {zlxtest::kPython, "-c", kScript, mDir.string()};
        argv.insert(argv.end(), files.begin(), files.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        std::map<std::string, zlxtest::RRows> tables;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            std::istringstream cells(line);
            std::string file;
            std::getline(cells, file, '\t');
            zlxtest::RRow row;
            for (std::string cell; std::getline(cells, cell, '\t');)
                row[cell.substr(0, cell.find('='))] = cell.substr(cell.find('=') + 1);
            tables[file].push_back(row);
        }
        return tables;
    }

    // The live (or deleted) records of a table.
    static zlxtest::RRows Live(const zlxtest::RRows& rows, bool deleted = false)
    {
        zlxtest::RRows out;
        for (const zlxtest::RRow& r : rows)
            if ((r.at("_DEL") == "1") == deleted)
                out.push_back(r);
        return out;
    }

    CKyxObjArr* Arr(uint16_t m) { return mNetz->Obj(m); }

    NetReductOptions mSavedOptions;
};
