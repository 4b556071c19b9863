// The display text of a field: exponent form of tiny fractions, display
// decimals, thousands separators, cached values behind a stored zero and
// empty-value texts, each compared with python's own %-formatting of the
// same value.
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/support/Oracle.h"
#include "tests/tables/CacheFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

class FldDisplayText : public CacheFixture {
protected:
    void SetUp() override
    {
        CacheFixture::SetUp();
        mSavedEdi = gOptnEdi;
        mSavedGraf = gOptnGraf;
        gDecimalSep = '.';
        gThousandsSep = ',';
        gOptnGraf.UseThousandSeparators = 1;
        gOptnEdi.ResolveTagFields = 1;
    }
    void TearDown() override
    {
        gOptnEdi = mSavedEdi;
        gOptnGraf = mSavedGraf;
        mTable.reset();
        CacheFixture::TearDown();
    }

    // One table of the fields below, one record holding the texts.
    void Open(const std::vector<std::string>& texts)
    {
        mDefs = Defs({Def("TINY", 'N', 20, 14, 0), Def("ROUND", 'N', 8, 2, 0), Def("BIG", 'N', 12, 2, 0),
                      Def("SMALL", 'N', 10, 2, TYPDOUBLE), Def("ZERO", 'N', 8, 2, 0), Def("NAME", 'C', 10, 0, 0),
                      Def("SHORT", 'N', 6, 1, 0)});
        mDefs[1].DispDec = -1;
        mDefs[4].ZeroText = "k.A.";
        mDefs[5].ZeroText = "(leer)";
        mDefs[6].DispDec = 3;
        const std::string path = MakeTable("DISP.DBF",
                                           {{"TINY", 'N', 20, 14}, {"ROUND", 'N', 8, 2}, {"BIG", 'N', 12, 2},
                                            {"SMALL", 'N', 10, 2}, {"ZERO", 'N', 8, 2}, {"NAME", 'C', 10, 0},
                                            {"SHORT", 'N', 6, 1}},
                                           {texts});
        mTable = std::make_unique<CKyxDbObj>(mDefs.data());
        mTable->SetCachingMode(CACHE_DEFINED, 0);
        ASSERT_EQ(0, mTable->Open(path.c_str(), 0));
        Fill(*mTable);
        mTable->ReadRec(0);
    }

    std::string Shown(const char* name, int16_t type = 0, int* empty = nullptr)
    {
        char text[256] = {};
        return FormatFldDisplayText(mTable.get(), mTable->FldNo(name), text, type, empty, nullptr);
    }

    // Python's %-formatting of each (format, value) pair, one per line.
    static std::vector<std::string> Python(const std::vector<std::pair<std::string, std::string>>& cases)
    {
        std::vector<std::string> argv = {kPython, "-c",
                                         "import sys\nfrom decimal import Decimal\n"
                                         "a = sys.argv[1:]\n"
                                         "for f, v in zip(a[0::2], a[1::2]):\n"
                                         "    print((f % float(Decimal(v))) if '%' in f else format(float(v), f))\n"};
        for (const auto& [format, value] : cases) {
            argv.push_back(format);
            argv.push_back(value);
        }
        std::string out;
        EXPECT_EQ(0, RunCapture(argv, out)) << out;
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    CDefaultFldDefList mDefs;
    std::unique_ptr<CKyxDbObj> mTable;
    OptnEdi mSavedEdi;
    OptnGraf mSavedGraf;
};

} // namespace

TEST_F(FldDisplayText, NumbersFollowTheDecimalsAndMatchPython)
{
    ZLX_REQUIRE_ORACLE(kPython);
    Open({"    0.00001234567800", "   12.75", "  1234567.50", "      0.00", "    0.00", "", "   2.2"});
    const struct {
        const char* field;
        const char* format;
        const char* value;
    } cases[] = {
        // Table decimals above 12: exponent form whatever the display decimals.
        {"TINY", "%1.7e", "0.000012345678"},
        // Display decimals -1: no decimals, rounded, in the field's width.
        {"ROUND", "%8.0f", "12.75"},
        // Thousands separators keep the width and the decimals.
        {"BIG", "12,.2f", "1234567.5"},
        // Display decimals 3 on a field of 1 decimal.
        {"SHORT", "%6.3f", "2.2"},
    };
    std::vector<std::pair<std::string, std::string>> asked;
    for (const auto& c : cases)
        asked.emplace_back(c.format, c.value);
    const std::vector<std::string> expected = Python(asked);
    ASSERT_EQ(std::size(cases), expected.size());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(expected[i], Shown(cases[i].field)) << cases[i].field;
    EXPECT_EQ("1.2345678e-05", Shown("TINY"));
    EXPECT_EQ("      13", Shown("ROUND"));
}

TEST_F(FldDisplayText, CachedValueShowsBehindAStoredZero)
{
    ZLX_REQUIRE_ORACLE(kPython);
    Open({"    0.00000000000000", "    0.00", "        0.00", "      0.00", "    1.00", "x", "   0.0"});
    // A calculation writes its results straight into the field's array.
    auto* values = static_cast<double*>(mTable->Arr(mTable->FldNo("SMALL")));
    ASSERT_NE(nullptr, values);
    values[0] = 0.0004;
    char stored[256] = {};
    ASSERT_STREQ("0.00", TrimBlanks(mTable->GetText(mTable->FldNo("SMALL"), stored)));
    EXPECT_EQ("      0.00", Shown("SMALL"));
    gOptnEdi.ShowFloatVals = 1;
    EXPECT_EQ(Python({{"%10.2g", "0.0004"}}).at(0), Shown("SMALL"));
    EXPECT_EQ("    0.0004", Shown("SMALL"));
}

TEST_F(FldDisplayText, EmptyValuesShowTheirTextButNotInTheNetworkParameters)
{
    Open({"    0.00000000000000", "    0.00", "        0.00", "      0.00", "    0.00", "", "   0.0"});
    int empty = -1;
    EXPECT_EQ("k.A.", Shown("ZERO", 1, &empty));
    EXPECT_EQ(1, empty);
    EXPECT_EQ("(leer)", Shown("NAME", 1, &empty));
    empty = -1;
    EXPECT_EQ("    0.00", Shown("ZERO", 12, &empty));
    EXPECT_EQ(-1, empty);
    // A field without an empty-value text leaves the flag alone.
    EXPECT_EQ("        0.00", Shown("BIG", 1, &empty));
    EXPECT_EQ(-1, empty);
}

TEST_F(FldDisplayText, ValuesThatAreNotEmptyKeepThemselves)
{
    Open({"    0.00000000000000", "    0.00", "        0.00", "      0.00", "    3.50", "Nord", "   0.0"});
    int empty = -1;
    EXPECT_EQ("    3.50", Shown("ZERO", 1, &empty));
    EXPECT_EQ(0, empty);
    EXPECT_EQ("Nord", std::string(Shown("NAME", 1, &empty)).substr(0, 4));
    EXPECT_EQ(0, empty);
}

TEST_F(FldDisplayText, LocalDecimalPointReplacesOnlyTheFirstPoint)
{
    gOptnGraf.UseLocalNumFormat = 1;
    gDecimalSep = ',';
    char text[] = "12.50.3";
    EXPECT_STREQ("12,50.3", LocalDecimalPoint(text));
    char none[] = "1250";
    EXPECT_STREQ("1250", LocalDecimalPoint(none));
}
