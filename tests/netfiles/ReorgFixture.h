// Fixture for the passes of the reorganisation: a fresh run state for the
// network TEST in the scratch directory, tables of any element type made
// by python3-dbf in one go, and the persistent status window, which takes
// the run's messages as the reorganisation's own window does.
#pragma once

#include "tests/netfiles/NetFilesFixture.h"

#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"

#include <string>
#include <vector>

class ReorgFixture : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gReorData.Init(0);
        // The options outlive a run; each test starts from the defaults.
        gReorData.options = ReorOptions{};
        gReorData.netName = "TEST";
        gReorData.dir = mDir.string();
    }
    void TearDown() override
    {
        CloseStatusWin(1);
        gReorData.Init(0);
        gReorData.options = ReorOptions{};
        xvt_app_destroy();
        NetFilesFixture::TearDown();
    }

    // One table: its element type, python3-dbf column list, rows as
    // Python tuples, the indexes of records to mark deleted and a file
    // name in the network directory that replaces the type's own.
    struct Table {
        int typ;
        std::string columns;
        std::string rows;
        std::vector<int> deleted = {};
        std::string file = {};
    };

    std::filesystem::path PathOf(int typ) const { return NetFileName(uint16_t(typ), "TEST", mDir); }

    // Writes every table with one run of python3-dbf (under a .dbf name,
    // which the module insists on, then renamed).
    void MakeTables(const std::vector<Table>& tables)
    {
        std::string script = "import dbf, os\n";
        for (const Table& t : tables) {
            const std::string made = (mDir / "made.dbf").string();
            script += "t = dbf.Table(r'" + made + "', '" + t.columns + "', codepage='cp1252')\n"
                      "t.open(dbf.READ_WRITE)\n"
                      "for r in [" + t.rows + "]:\n"
                      "    t.append(r)\n";
            for (const int d : t.deleted)
                script += "dbf.delete(t[" + std::to_string(d) + "])\n";
            const std::filesystem::path target = t.file.empty() ? PathOf(t.typ) : mDir / t.file;
            script += "t.close()\nos.replace(r'" + made + "', r'" + target.string() + "')\n";
        }
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    }

    // The field map of typ made against its table, as the earlier passes
    // of a run leave it.
    void MapType(int typ)
    {
        CDbObj table;
        ASSERT_EQ(0, table.Open(PathOf(typ).c_str(), 1)) << PathOf(typ);
        ASSERT_EQ(1, ReorgSetFldMap(typ, &table));
    }

    // The records of typ's table as dbfread reads them.
    std::string Records(int typ) const
    {
        const std::string all = zlxtest::ReadDbfWithDbfread(PathOf(typ));
        std::string recs;
        for (size_t p = 0; p < all.size();) {
            const size_t e = all.find('\n', p);
            const std::string line = all.substr(p, e == std::string::npos ? std::string::npos : e - p + 1);
            if (line.rfind("F ", 0) != 0)
                recs += line;
            p = e == std::string::npos ? all.size() : e + 1;
        }
        return recs;
    }

    // The records of several tables with one run of dbfread, each table's
    // lines after a line "= <type>".
    std::string RecordsOf(const std::vector<int>& types) const
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for typ, path in zip(sys.argv[1::2], sys.argv[2::2]):
    print('=', typ)
    t = DBF(path, load=True, char_decode_errors='replace')
    for tag, recs in (('R', t.records), ('D', t.deleted)):
        for r in recs:
            print(tag, '|'.join('' if v is None else str(v).rstrip() for v in r.values()))
)";
        std::vector<std::string> args{zlxtest::kPython, "-c", kScript};
        for (const int typ : types) {
            args.push_back(std::to_string(typ));
            args.push_back(PathOf(typ).string());
        }
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(args, out)) << out;
        return out;
    }

    // The persistent status window of the run, which lists its messages.
    void OpenStatus() { ASSERT_EQ(0, StatusWinOpen(-1, 1, 2, 0, "Reorganisation")); }

    // The questions asked since the last call.
    static std::vector<std::string> Questions()
    {
        std::vector<std::string> asked;
        for (std::string& line : kit::TakeQuestionLog())
            if (line.find("==>> Ask:") != std::string::npos)
                asked.push_back(std::move(line));
        return asked;
    }
};
