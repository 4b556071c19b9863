// Fixture for the network analyses over pipes: water networks written by
// python3-dbf from a list of nodes and pipes (a feed node at a fixed
// pressure, draws as negative inflows, the result columns of the analyses
// in the pipe table), opened and cached for calculation as the program
// does, the analyses' options restored around every test, the pipe table
// read back raw by python3-dbfread, and the same network as an EPANET
// input file for epanet-js.
#pragma once

#include "tests/calcctl/CalcNetFixture.h"
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The network's log table LTEST.DBF, where the tools write their lines.
inline constexpr const char* kNetLogFields =
    "TEXT C(120); LEER C(10); NETZ C(20); DATUM D; ZEIT C(8); BENUTZER C(20); NAME C(20); VERSION C(10); "
    "RECHNER C(64)";

// Runs the dialog modally; once it is open, before (when given) looks at
// or fills its controls and control ctl is clicked. Gives whether the
// dialog was still open after the click.
inline bool RunDialogAndClick(CVarMapDlog& dlg, int ctl, const std::function<void(WINDOW)>& before = {})
{
    bool open = false;
    kit::PostToGuiThread([&] {
        const WINDOW win = dlg.Win();
        ASSERT_NE(NULL_WIN, win);
        if (before)
            before(win);
        EVENT click = MakeEvent(E_CONTROL);
        click.v.ctl.id = short(ctl);
        click.v.ctl.ci.win = xvt_win_get_ctl(win, ctl);
        xvt_win_dispatch_event(win, &click);
        open = xvt_vobj_is_valid(win);
    });
    (void)dlg.Run(0);
    return open;
}

// A node: inflow in m3/h (negative: drawn), feed the fixed pressure in
// bar over the ground (0: none), plimit its PLIMITLOW.
struct ToolNode {
    ToolNode(std::string n, double px, double py, double h = 100, double q = 0, double f = 0, double pl = 0)
        : name(std::move(n)), x(px), y(py), geoh(h), inflow(q), feed(f), plimit(pl)
    {
    }
    std::string name;
    double x, y, geoh, inflow, feed, plimit;
};

// A pipe between node numbers (from 1).
struct ToolPipe {
    ToolPipe(int f, int t, double l = 100, double d = 150, std::string ds = "", std::string rt = "")
        : from(f), to(t), len(l), dm(d), diastatus(std::move(ds)), rohrtyp(std::move(rt))
    {
    }
    int from, to;
    double len, dm;
    std::string diastatus, rohrtyp;
};

// One record of a table read back: column name to its text.
using ToolRow = std::map<std::string, std::string>;

class PipeToolsFixture : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        mSavedTool = gOptnTool;
        mSavedDivide = gPipeDivideOptions;
    }
    void TearDown() override
    {
        gOptnTool = mSavedTool;
        gPipeDivideOptions = mSavedDivide;
        // The analyses open the pipe table in the editor.
        gSubWinMgr.CloseSubs(EDIWIN, 1, 0);
        CalcNetFixture::TearDown();
    }

    static constexpr const char* kNodeFields =
        "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2); ZOLVEXID C(24); ZUFLUSS N(12,4); DSTATUS C(1); "
        "FSTATUS C(1); PMESS N(10,4); PRECH N(12,5); HP N(12,4); DP N(10,4); NETZNR N(4,0); CALCBAD N(4,0); "
        "PLIMITLOW N(8,3)";
    static constexpr const char* kPipeFields =
        "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); ZOLVEXID C(24); RORL N(10,2); DM N(8,1); "
        "RAU N(8,3); FLUSS N(12,4); VM N(10,4); PLOSS N(12,6); DP N(12,6); DPREL N(12,4); NETZNR N(4,0); "
        "DPM N(12,4); RE N(12,1); LAMBDA N(10,6); MECHANLOSS N(12,5); CRITISTAT C(40); CRITICHNO N(8,0); "
        "CRITICHYD N(12,3); CRITICTOP N(8,0); CRITICTSM N(12,3); DIASTATUS C(4); ROHRTYP C(20)";
    static constexpr const char* kParamFields =
        "MEDI C(1); LAM N(4,0); RHON N(10,3); ETA N(10,2); TEMP N(8,2); PATM N(10,5); IMAX N(6,0); KTOL N(4,0); "
        "RTOL N(12,8); TOLP N(12,8); TOLQ N(12,8); NLEI N(4,0); NEUSTART C(1); QFAK N(8,3); NETMAX N(6,0); "
        "OPTNMETER N(1,0); OPTIDIA C(1)";

    static std::string Num(double v)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", v);
        return text;
    }

    // Writes the network TEST and opens it; further tables as given.
    void WriteAndOpen(const std::vector<ToolNode>& nodes, const std::vector<ToolPipe>& pipes,
                      std::vector<zlxtest::DbfSpec> extra = {})
    {
        mNodes = nodes;
        mPipes = pipes;
        std::vector<std::string> nodeRows;
        for (const ToolNode& n : nodes)
            nodeRows.push_back("('" + n.name + "', " + Num(n.x) + ", " + Num(n.y) + ", " + Num(n.geoh) + ", 'Z" +
                               n.name + "', " + Num(n.inflow) + ", '" + (n.feed > 0 ? "!" : "") + "', '" +
                               (n.feed > 0 ? "?" : "") + "', " + Num(n.feed) + ", 0, 0, 0, 0, 0, " + Num(n.plimit) +
                               ")");
        std::vector<std::string> pipeRows;
        for (size_t i = 0; i < pipes.size(); ++i) {
            const ToolPipe& p = pipes[i];
            pipeRows.push_back("('" + nodes[size_t(p.from - 1)].name + "', '" + nodes[size_t(p.to - 1)].name + "', " +
                               std::to_string(p.from) + ", " + std::to_string(p.to) + ", 'ZS" +
                               std::to_string(i + 1) + "', " + Num(p.len) + ", " + Num(p.dm) +
                               ", 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, '" + p.diastatus + "', '" +
                               p.rohrtyp + "'" + mPipeExtraValues + ")");
        }
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('ZOLVEX',)"}},
            {"GTEST.DBF", kParamFields,
             {"('W', 5, 999.7, 1306.0, 10.0, 1.01325, 200, 0, 0.000001, 0.00001, 0.0001, 3, 'J', 1.0, 100, 1, "
              "'N')"}},
            {"KTEST.DBF", kNodeFields, nodeRows},
            {"STEST.DBF", kPipeFields + mPipeExtraFields, pipeRows},
            {"LTEST.DBF", kNetLogFields, {}},
        };
        for (auto& t : extra)
            tables.push_back(std::move(t));
        zlxtest::WriteDbfTables(mDir, tables);
        Open();
    }

    // The records of a table of the closed network, every value as the
    // text stored (numbers that are not numbers, such as "-", included).
    std::vector<ToolRow> ReadRaw(const std::string& file)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], raw=True, load=True).records:
    print('\t'.join('%s=%s' % (k, v.decode('cp1252').strip()) for k, v in r.items()))
)";
        return ReadRows(file, kScript);
    }

    // The records of a table of the closed network as python3-dbfread
    // gives their values (repr of each: a number, None for a blank one).
    std::vector<ToolRow> ReadValues(const std::string& file)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252', load=True).records:
    print('\t'.join('%s=%r' % (k, v.strip() if isinstance(v, str) else v) for k, v in r.items()))
)";
        return ReadRows(file, kScript);
    }

    // The records a python3-dbfread script prints for a table of the
    // closed network, one line "name=value<TAB>..." each.
    std::vector<ToolRow> ReadRows(const std::string& file, const char* script)
    {
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / file).string()}, out)) << out;
        std::vector<ToolRow> rows;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            ToolRow row;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');)
                row[cell.substr(0, cell.find('='))] = cell.substr(cell.find('=') + 1);
            rows.push_back(row);
        }
        return rows;
    }

    // The network as an EPANET input file (flows in m3/h, Darcy-Weisbach),
    // the pipes of the set closed.
    std::string EpanetInput(const std::set<int>& closed) const
    {
        std::ostringstream out;
        out << "[JUNCTIONS]\n";
        for (const ToolNode& n : mNodes)
            if (n.feed <= 0)
                out << n.name << " " << Num(n.geoh) << " " << Num(-n.inflow) << "\n";
        out << "\n[RESERVOIRS]\n";
        for (const ToolNode& n : mNodes)
            if (n.feed > 0)
                out << n.name << " " << Num(n.geoh + n.feed * 1e5 / (999.7 * 9.80665)) << "\n";
        out << "\n[PIPES]\n";
        for (size_t i = 0; i < mPipes.size(); ++i) {
            const ToolPipe& p = mPipes[i];
            out << "S" << i + 1 << " " << mNodes[size_t(p.from - 1)].name << " " << mNodes[size_t(p.to - 1)].name
                << " " << Num(p.len) << " " << Num(p.dm) << " 0.1 0 " << (closed.count(int(i + 1)) ? "Closed" : "Open")
                << "\n";
        }
        out << "\n[OPTIONS]\nUnits CMH\nHeadloss D-W\nViscosity " << Num(1306.0e-6 / 999.7 / 1.0219e-6)
            << "\nAccuracy 0.000001\nTrials 200\n\n[END]\n";
        return out.str();
    }

    std::vector<ToolNode> mNodes;
    std::vector<ToolPipe> mPipes;
    // Columns behind the pipe fields ("; NAME TYPE ...") and every pipe
    // row's values for them (", value ...").
    std::string mPipeExtraFields;
    std::string mPipeExtraValues;
    OptnTool mSavedTool;
    PipeDivideOptions mSavedDivide;
};
