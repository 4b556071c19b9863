// House numbers: the parsing rules of the number fields, the 'X' that
// closes a range upwards, and where a number lies on a pipe (side and
// position) for ranges running both ways, suffix letters and short ranges.
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/HouseNumbers.h"

#include <gtest/gtest.h>

namespace {

struct NoCase {
    const char* number;
    const char* suffix; // null: the one-text rule
    int32_t Number, Letter, Valid;
};

TEST(HouseNumbersTest, NumberTextsAndSuffixesAreParsedByTheirRules)
{
    const NoCase cases[] = {
        {"12a", nullptr, 12, 'A', 1},
        {"12 a", nullptr, 12, 'A', 1},
        {" 7B", nullptr, 7, 'B', 1},
        {"(12)", nullptr, 12, 0, 0},
        {"  . ", nullptr, 0, 0, 0},
        {"", nullptr, 0, 0, 0},
        {"0", nullptr, 0, 0, 0},
        {"abc", nullptr, 0, 'A', 0},
        {"12 3", nullptr, 12, 0, 1},
        {"12-14", nullptr, 12, 0, 1},
        {"12", "a", 12, 'A', 1},
        {"12", "", 12, 0, 1},
        {"12", "@", 12, 0, 1},
        {"", "", 0, 0, 0},
        {"(3)", "b", 0, 'B', 0},
        {"0", "b", 0, 'B', 0},
        {"-4", "", -4, 0, 0},
    };
    for (const NoCase& c : cases) {
        const CHausNo no = c.suffix ? CHausNo::FromTexts(c.number, c.suffix) : CHausNo::FromText(c.number);
        EXPECT_EQ(c.Number, no.Number) << c.number << "/" << (c.suffix ? c.suffix : "-");
        EXPECT_EQ(c.Letter, no.Letter) << c.number << "/" << (c.suffix ? c.suffix : "-");
        EXPECT_EQ(c.Valid, no.Valid) << c.number << "/" << (c.suffix ? c.suffix : "-");
    }
}

TEST(HouseNumbersTest, TheUpperEndOfEachSideTakesTheLetterX)
{
    const CLeiHausNoRec up = LeiHausNosFromTexts(4, "2", "3", "20", "11");
    EXPECT_EQ('X', up.REnd.Letter);
    EXPECT_EQ(0, up.RBeg.Letter);
    EXPECT_EQ('X', up.LEnd.Letter);
    const CLeiHausNoRec down = LeiHausNosFromTexts(4, "20", "7", "2", "7");
    EXPECT_EQ('X', down.RBeg.Letter) << "a falling side closes at its begin";
    EXPECT_EQ(0, down.REnd.Letter);
    EXPECT_EQ('X', down.LEnd.Letter) << "equal ends: the end";
    const CLeiHausNoRec lettered = LeiHausNosFromTexts(4, "2", "", "20c", "");
    EXPECT_EQ('C', lettered.REnd.Letter) << "a letter of its own is kept";
    EXPECT_EQ(4, lettered.Pipe);
    EXPECT_EQ(1, lettered.HasNumber());
    EXPECT_EQ(0, LeiHausNosFromTexts(4, "(2)", "", "(20)", " ").HasNumber()) << "filled values count as empty";
}

struct LocateCase {
    const char* what;
    const char *rb, *lb, *re, *le; // RBEGNO, LBEGNO, RENDNO, LENDNO
    int inverted;
    const char* no;
    int found;
    int side;
    float position;
};

TEST(HouseNumbersTest, AHouseNumberIsLocatedOnItsSideAndAlongThePipe)
{
    const int32_t saved = gOptnVer.ConstTeilHausOffset;
    gOptnVer.ConstTeilHausOffset = 5;
    const LocateCase cases[] = {
        {"odd number, odd left side", "2", "3", "10", "11", 0, "7", 1, 1, 50.0f},
        {"odd number near the left start", "2", "3", "10", "11", 0, "5", 1, 1, 30.5556f},
        {"even number on the right", "2", "3", "10", "11", 0, "4", 1, 0, 30.5556f},
        {"right end takes its letters", "2", "3", "20", "11", 0, "20a", 1, 0, 96.3938f},
        {"suffix moves the house along", "2", "3", "20", "21", 0, "12a", 1, 0, 56.6277f},
        {"equal ends: the middle", "8", "", "8", "", 0, "8", 1, 0, 50.0f},
        {"beyond both ranges", "2", "3", "10", "11", 0, "13", 0, 0, 0.0f},
        {"wrong parity on both sides", "2", "4", "10", "12", 0, "7", 0, 0, 0.0f},
        {"opposite directions ignore parity", "2", "11", "10", "3", 0, "7", 1, 0, 61.1111f},
        {"a side without numbers forces one direction", "2", "", "10", "", 0, "7", 0, 0, 0.0f},
        {"inverted pipe: left end numbers are the right start", "2", "3", "10", "11", 1, "5", 1, 0, 69.4444f},
        {"nothing set", "", "", "", "", 0, "5", 0, 0, 0.0f},
    };
    for (const LocateCase& c : cases) {
        CLeiHausNoRec rec = LeiHausNosFromTexts(1, c.rb, c.lb, c.re, c.le);
        rec.Inverted = c.inverted;
        float position = -1;
        int side = -1;
        EXPECT_EQ(c.found, LocateHausNo(rec, CHausNo::FromText(c.no), &position, &side)) << c.what;
        if (!c.found)
            continue;
        EXPECT_EQ(c.side, side) << c.what;
        EXPECT_NEAR(c.position, position, 1e-3) << c.what;
    }
    gOptnVer.ConstTeilHausOffset = saved;
}

} // namespace
