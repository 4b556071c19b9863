// Test tables made and read back by programs we
// did not write: GDAL's Python bindings create a DBF file from typed
// columns and rows, and python3-dbfread lists a DBF file's fields and every
// record (deleted ones marked) as plain lines.
#pragma once

#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace zlxtest {

// The bytes GDAL wrote for one request (name, columns and rows), kept for
// the test program's run: fixtures make the same small tables again and
// again, and each new GDAL process costs far more than the test around it.
// A repeated request writes GDAL's own bytes again.
inline std::map<std::string, std::string>& GdalTableCache()
{
    static std::map<std::string, std::string> cache;
    return cache;
}

inline std::string GdalTableKey(const std::string& Name, const std::vector<std::string>& Specs,
                                const std::vector<std::vector<std::string>>& Rows)
{
    std::string key;
    const auto add = [&key](const std::string& part) { key += std::to_string(part.size()) + ':' + part; };
    add(Name);
    for (const auto& spec : Specs)
        add(spec);
    for (const auto& row : Rows) {
        key += '|';
        for (const auto& value : row)
            add(value);
    }
    return key;
}

// Makes <Dir>/<Name>.dbf with GDAL. Specs are "NAME:C:10", "NAME:N:10:2",
// "NAME:I:6" or "NAME:D:8" (a date given as "yyyy/mm/dd"); every row holds
// one text per column ("" leaves it empty).
inline std::filesystem::path MakeDbfWithGdal(const std::filesystem::path& Dir, const std::string& Name,
                                             const std::vector<std::string>& Specs,
                                             const std::vector<std::vector<std::string>>& Rows)
{
    const std::filesystem::path made = Dir / (Name + ".dbf");
    const std::string key = GdalTableKey(Name, Specs, Rows);
    if (const auto kept = GdalTableCache().find(key); kept != GdalTableCache().end()) {
        std::ofstream out(made, std::ios::binary | std::ios::trunc);
        out << kept->second;
        EXPECT_TRUE(out.flush().good()) << made;
        return made;
    }
    // GDAL refuses to make a layer over a file that is already there.
    std::error_code gone;
    std::filesystem::remove(made, gone);
    static const char* const kScript = R"(
import sys
from osgeo import ogr
folder, name, nf = sys.argv[1], sys.argv[2], int(sys.argv[3])
specs = [s.split(':') for s in sys.argv[4:4 + nf]]
vals = sys.argv[4 + nf:]
ds = ogr.GetDriverByName('ESRI Shapefile').CreateDataSource(folder)
lyr = ds.CreateLayer(name, geom_type=ogr.wkbNone)
for s in specs:
    kind = {'C': ogr.OFTString, 'N': ogr.OFTReal, 'I': ogr.OFTInteger, 'D': ogr.OFTDate}[s[1]]
    f = ogr.FieldDefn(s[0], kind)
    f.SetWidth(int(s[2]))
    if len(s) > 3:
        f.SetPrecision(int(s[3]))
    lyr.CreateField(f)
for r in range(len(vals) // nf):
    feat = ogr.Feature(lyr.GetLayerDefn())
    for i, s in enumerate(specs):
        if vals[r * nf + i] != '':
            feat.SetField(s[0], vals[r * nf + i])
    lyr.CreateFeature(feat)
ds = None
)";
    std::vector<std::string> argv = {kPython, "-c", kScript, Dir.string(), Name, std::to_string(Specs.size())};
    argv.insert(argv.end(), Specs.begin(), Specs.end());
    for (const auto& row : Rows)
        argv.insert(argv.end(), row.begin(), row.end());
    std::string out;
    const int status = RunCapture(argv, out);
    EXPECT_EQ(0, status) << out;
    if (status == 0) {
        std::ifstream in(made, std::ios::binary);
        GdalTableCache()[key].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return made;
}

// The file as dbfread sees it: one line "F NAME T LEN DEC" per field, then
// one line per record, "R" or "D" (deleted) and the values separated by
// "|" (texts without trailing blanks, numbers as Python prints them).
inline std::string ReadDbfWithDbfread(const std::filesystem::path& Path)
{
    static const char* const kScript = R"(
import sys
from dbfread import DBF
t = DBF(sys.argv[1], load=True, char_decode_errors='replace')
for f in t.fields:
    print('F', f.name, f.type, f.length, f.decimal_count)
for tag, recs in (('R', t.records), ('D', t.deleted)):
    for r in recs:
        print(tag, '|'.join('' if v is None else str(v).rstrip() for v in r.values()))
)";
    std::string out;
    EXPECT_EQ(0, RunCapture({kPython, "-c", kScript, Path.string()}, out)) << out;
    return out;
}

// The values of one column of a closed table, one per record, as
// python3-dbfread gives them (repr).
inline std::vector<std::string> DbfColumnRepr(const std::filesystem::path& Path, const std::string& Column)
{
    static const char* const kScript = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252', char_decode_errors='replace'):
    print(repr(r[sys.argv[2]]))
)";
    std::string out;
    EXPECT_EQ(0, RunCapture({kPython, "-c", kScript, Path.string(), Column}, out)) << out;
    std::vector<std::string> values;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        values.push_back(line);
    return values;
}

} // namespace zlxtest
