// The option variable table against the golden table extracted from the
// published table of option variables (tests/data/shell/option_vars.tsv,
// written by tests/data/extract_option_vars.py), the record counts, the
// stored widths and the binding of every entry to its own variable.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/watch/WatchSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GoldenEntry {
    int No = 0;
    std::string Name;
    int32_t Size = 0;
    std::optional<std::string> Format;
    std::optional<std::string> Default;
    std::string Step;
    int32_t Flags = 0;
};

// A quoted fixture cell, or none for "-".
std::optional<std::string> Unquote(const std::string& cell)
{
    if (cell == "-") {
        return std::nullopt;
    }
    EXPECT_GE(cell.size(), 2u) << cell;
    std::string out;
    for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 2 < cell.size()) {
            ++i;
        }
        out += cell[i];
    }
    return out;
}

std::vector<GoldenEntry> ReadGolden()
{
    std::ifstream in(ZLX_OPTION_VARS_FIXTURE);
    EXPECT_TRUE(in.good()) << "fixture missing: " << ZLX_OPTION_VARS_FIXTURE;
    std::vector<GoldenEntry> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) {
            cells.push_back(cell);
        }
        EXPECT_EQ(7u, cells.size()) << line;
        if (cells.size() != 7) {
            continue;
        }
        rows.push_back({std::stoi(cells[0]), cells[1], std::stoi(cells[2]), Unquote(cells[3]), Unquote(cells[4]),
                        cells[5], static_cast<int32_t>(std::stol(cells[6], nullptr, 16))});
    }
    return rows;
}

std::optional<std::string> Text(const char* s)
{
    return s != nullptr ? std::optional<std::string>(s) : std::nullopt;
}

// The bytes a binding covers in memory (a font or file reference: the
// whole record).
struct ByteRange {
    uintptr_t Begin = 0;
    std::size_t Size = 0;
};

ByteRange RangeOf(const OptVarRef& ref)
{
    return std::visit(
        [](const auto& v) -> ByteRange {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_pointer_v<T>) {
                return {reinterpret_cast<uintptr_t>(v), sizeof(*v)};
            } else {
                return {reinterpret_cast<uintptr_t>(v.data()), v.size_bytes()};
            }
        },
        ref);
}

// The record of an entry's name ("gOptnTool" of "gOptnTool.X", "gEdiFlt"
// of "gEdiFlt[1].Fld"); empty for a single variable.
std::string RecordOf(const std::string& name)
{
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        return {};
    }
    std::string record = name.substr(0, dot);
    return record.substr(0, record.find('['));
}

} // namespace

TEST(OptionVarTable, MatchesTheGoldenTableEntryByEntry)
{
    const auto golden = ReadGolden();
    ASSERT_EQ(static_cast<std::size_t>(VARSAVEMAP_COUNT), golden.size());
    ASSERT_EQ(VARSAVEMAP_COUNT, VarSaveMapCount());
    for (const auto& g : golden) {
        SCOPED_TRACE("entry " + std::to_string(g.No) + " " + g.Name);
        const VarSaveEntry& e = VarSaveMap[g.No];
        ASSERT_NE(nullptr, e.Name);
        EXPECT_EQ(g.Name, e.Name);
        EXPECT_EQ(g.Size, e.Size);
        EXPECT_EQ(g.Format, Text(e.Format));
        EXPECT_EQ(g.Default, Text(e.Default));
        EXPECT_FLOAT_EQ(std::stof(g.Step), e.Step);
        EXPECT_EQ(g.Flags, e.Flags);
        EXPECT_FALSE(std::holds_alternative<std::monostate>(e.Address));
    }
    const VarSaveEntry& end = VarSaveMap[VARSAVEMAP_COUNT];
    EXPECT_EQ(nullptr, end.Name);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(end.Address));
}

TEST(OptionVarTable, RecordsHoldTheirNumberOfEntries)
{
    const std::map<std::string, int> expected = {
        {"gOptnTool", 107},        {"gOptnGraf", 91},        {"gPicMngrOptions", 60}, {"gOptnEdi", 51},
        {"gUserSizes", 39},        {"gOptn", 39},            {"gOptnVer", 24},        {"gOptnPrn", 19},
        {"gNewObjPrefs", 18},      {"gNetReductOptions", 18}, {"gEdiFlt", 17},        {"gColors", 17},
        {"gWebOptions", 15},       {"gClipOptn", 14},        {"gConRuOptions", 14},   {"gHiPolOptions", 13},
        {"gDigiData", 12},         {"gOptnDigi", 11},        {"gOptnAssign", 8},      {"gExtrDef", 7},
        {"gApplSetup", 7},         {"gOptnAssign2", 7},      {"gCheckNodes", 6},      {"gKataData", 5},
        {"gCClusterSetup", 5},     {"gApplWin", 2},          {"gApplState", 2},       {"gKonfigFile", 1},
        {"gCalcOptions", 1},       {"gPipeDivideOptions", 1}, {"gSize", 1},           {"", 92},
    };
    std::map<std::string, int> counted;
    for (int i = 0; i < VarSaveMapCount(); ++i) {
        ++counted[RecordOf(VarSaveMap[i].Name)];
    }
    EXPECT_EQ(expected, counted);
}

TEST(OptionVarTable, StoredWidthsGiveTheFileSizesOfBothVersions)
{
    int32_t current = 0;
    int32_t older = 0;
    for (int i = 0; i < VarSaveMapCount(); ++i) {
        current += StoredVarSize(VarSaveMap[i], KNF_VERSION_CURRENT);
        older += StoredVarSize(VarSaveMap[i], KNF_VERSION_CURRENT - 1);
    }
    EXPECT_EQ(10560, current);
    EXPECT_EQ(9676, older);
}

TEST(OptionVarTable, StoredWidthAndNumericKindOfEachKind)
{
    struct Case {
        const char* Name;
        int32_t Width;
        int32_t OldWidth;
        bool Numeric;
    };
    const Case cases[] = {
        {"gOptnPrn.RecordSize", 2, 2, true},       // 4 bytes, no format, no default
        {"gOptnPrn.RecordSaved", 2, 2, true},
        {"gOptn.PlotValSpace", 2, 2, true},        // "%2d"
        {"gOptn.DefPicCacheSize", 4, 4, true},     // "%6ld" keeps 4
        {"gUserSizes.ScalPrnt", 4, 4, true},       // float
        {"gDigiData.x1Wrld", 8, 8, true},          // double
        {"gEdiFlt[1].Fld", 2, 2, true},            // a 2-byte integer
        {"OldGroupFld", 1, 1, false},              // one byte: below the numeric widths
        {"OldLineTypes[0]", 4, 4, false},          // "%16lx": a byte block of 4
        {"PlotTyp", 8, 8, true},                   // 8 bytes without a format
        {"gOptnEdi.SearchStr", 255, 255, false},   // not a filter string: 255 in every version
        {"gEdiFlt[1].String", 255, 34, false},
        {"gEdiFlt[4].String", 255, 34, false},
        {"gApplSetup.StdLFont", 50, 50, false},
        {"gKonfigFile.LastFileSpec", 138, 138, false},
        {"RecentFilePaths 5-10", 1536, 1536, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int no = FindVarSaveEntry(c.Name);
        ASSERT_GE(no, 0);
        EXPECT_EQ(c.Width, StoredVarSize(VarSaveMap[no], KNF_VERSION_CURRENT));
        EXPECT_EQ(c.OldWidth, StoredVarSize(VarSaveMap[no], 1709));
        EXPECT_EQ(c.Numeric, StoredVarIsNumeric(VarSaveMap[no], KNF_VERSION_CURRENT));
    }
    const VarSaveEntry& size = VarSaveMap[FindVarSaveEntry("gOptnPrn.RecordSize")];
    EXPECT_EQ(nullptr, size.Default);
    EXPECT_EQ(nullptr, size.Format);
    EXPECT_EQ(226, FindVarSaveEntry("gOptnPrn.RecordSize"));
    EXPECT_EQ(173, FindVarSaveEntry("gOptnPrn.RecordSaved"));
}

TEST(OptionVarTable, EntriesAreBoundToTheMembersTheyName)
{
    struct Case {
        const char* Name;
        const void* Member;
    };
    const Case cases[] = {
        {"gOptn.DefPicCacheSize", &gOptn.DefPicCacheSize},
        {"gOptnGraf.LineTypes[3]", gOptnGraf.LineTypes[3]},
        {"gEdiFlt[2].Op", gEdiFlt[2].Op},
        {"gExtrDef.Flds[1].FldNo", &gExtrDef.Flds[1].FldNo},
        {"gApplSetup.LblLogFont", &gApplSetup.LblLogFont},
        {"gApplSetup.LastNetzSpec", &gApplSetup.LastNetzSpec},
        {"gApplState.LastInstalledMedium", &gApplState.LastInstalledMedium},
        {"gApplWin.DocWinRect", &gApplWin.DocWinRect},
        {"gOptnTool.RoutAuxFld1", &gOptnTool.RoutAuxFld1},
        {"gOptnTool.RoutClassCost[11]", &gOptnTool.RoutClassCost[11]},
        {"PlotStiftColors", PlotStiftColors},
        {"RecentFilePaths 1-4", RecentFilePaths[0]},
        {"RecentFilePaths 5-10", RecentFilePaths[4]},
        {"Autotest", Autotest},
        {"gOptnTool.WatchFldrBaseDir", gOptnWatch.WatchFldrBaseDir},
        {"gOptnTool.WatchFldrDoAutoStart", &gOptnWatch.WatchFldrDoAutoStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int no = FindVarSaveEntry(c.Name);
        ASSERT_GE(no, 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(c.Member), RangeOf(VarSaveMap[no].Address).Begin);
    }
    EXPECT_TRUE(std::holds_alternative<int32_t*>(VarSaveMap[FindVarSaveEntry("gOptn.DefPicCacheSize")].Address));
}

// Entries of one name share their variable; entries of different names
// never touch each other's bytes, and each covers its own size.
TEST(OptionVarTable, DifferentNamesNeverShareBytes)
{
    struct Seen {
        ByteRange Range;
        std::string Name;
    };
    std::map<uintptr_t, Seen> byStart;
    for (int i = 0; i < VarSaveMapCount(); ++i) {
        const VarSaveEntry& e = VarSaveMap[i];
        const ByteRange r = RangeOf(e.Address);
        const bool wholeRecord = (e.Flags & (VARF_FONT | VARF_FILESPEC)) != 0;
        EXPECT_EQ(wholeRecord ? r.Size : static_cast<std::size_t>(e.Size), r.Size) << e.Name;
        auto [it, added] = byStart.try_emplace(r.Begin, Seen{r, e.Name});
        if (!added) {
            EXPECT_EQ(it->second.Name, e.Name) << "entry " << i << " shares its variable";
        }
    }
    const Seen* previous = nullptr;
    for (const auto& [start, seen] : byStart) {
        if (previous != nullptr) {
            EXPECT_LE(previous->Range.Begin + previous->Range.Size, start)
                << previous->Name << " overlaps " << seen.Name;
        }
        previous = &seen;
    }
}

TEST(OptionVarTable, KindFollowsTheFormat)
{
    EXPECT_EQ(OptVarKind::Int, KindOfFormat(nullptr));
    EXPECT_EQ(OptVarKind::Int, KindOfFormat("%2d"));
    EXPECT_EQ(OptVarKind::Long, KindOfFormat("%6ld"));
    EXPECT_EQ(OptVarKind::Double, KindOfFormat("%12.5lf"));
    EXPECT_EQ(OptVarKind::Float, KindOfFormat("%4.2f"));
    EXPECT_EQ(OptVarKind::Text, KindOfFormat("%12.3s"));
    EXPECT_EQ(OptVarKind::Hex, KindOfFormat("%16lx"));
    EXPECT_EQ(OptVarKind::Unknown, KindOfFormat("%c"));
    EXPECT_EQ(-1, FindVarSaveEntry("gOptn.NoSuchOption"));
    EXPECT_EQ(93, FindVarSaveEntry("iDummy"));
}
