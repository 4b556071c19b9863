// Fixture for the general network parameters: parameter tables made by
// GDAL (a program we did not write) from a list of typed columns and
// records, opened through our table object, and read back by dbfread;
// the network manager of the manager fixture for the whole transfer.
#pragma once

#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"
#include "tests/netmodel/NetzManagerFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {

// A column as "NAME:C:10", "NAME:N:10:2" or "NAME:I:6".
struct GdalColumn {
    std::string Spec;
    std::string Value;
};

class GenParFixture : public NetzManagerFixture {
protected:
    // Makes <name>.dbf in the scratch directory with one record per row.
    std::string MakeDbfWithGdal(const std::string& Name, const std::vector<std::string>& Specs,
                                const std::vector<std::vector<std::string>>& Rows)
    {
        return zlxtest::MakeDbfWithGdal(mScratch.path(), Name, Specs, Rows).string();
    }

    // One record from columns with their values.
    std::string MakeParamTable(const std::vector<GdalColumn>& Columns)
    {
        std::vector<std::string> specs;
        std::vector<std::string> row;
        for (const GdalColumn& c : Columns) {
            specs.push_back(c.Spec);
            row.push_back(c.Value);
        }
        return MakeDbfWithGdal("NETZPARA" + std::to_string(++mTables), specs, {row});
    }

    int mTables = 0;

    // The table opened through our table object with record 0 current.
    std::unique_ptr<CKyxDbObj> OpenFirstRecord(const std::string& Path, int ReadOnly)
    {
        auto db = std::make_unique<CKyxDbObj>();
        EXPECT_EQ(0, db->Open(Path.c_str(), ReadOnly));
        db->ReadRec(0);
        return db;
    }

    // Every record as column -> text, read by dbfread.
    std::vector<std::map<std::string, std::string>> ReadBackWithDbfread(const std::string& Path)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for rec in DBF(sys.argv[1], char_decode_errors='replace'):
    print('\x1e'.join('%s=%s' % (k, '' if v is None else v) for k, v in rec.items()))
)";
        std::string out;
        EXPECT_EQ(0, RunCapture({kPython, "-c", kScript, Path}, out)) << out;
        std::vector<std::map<std::string, std::string>> recs;
        size_t start = 0;
        while (start < out.size()) {
            size_t end = out.find('\n', start);
            if (end == std::string::npos)
                end = out.size();
            std::map<std::string, std::string> rec;
            const std::string line = out.substr(start, end - start);
            size_t p = 0;
            while (p <= line.size()) {
                size_t q = line.find('\x1e', p);
                if (q == std::string::npos)
                    q = line.size();
                const std::string item = line.substr(p, q - p);
                const size_t eq = item.find('=');
                if (eq != std::string::npos)
                    rec[item.substr(0, eq)] = item.substr(eq + 1);
                p = q + 1;
            }
            recs.push_back(rec);
            start = end + 1;
        }
        return recs;
    }
};

} // namespace zlxtest
