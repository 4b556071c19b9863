// The style dialog's tables: the default attribute values of every kind
// against an independent python3 reading of the rules, the kind order and
// the option boxes.
#include "SOURCE/conflists/StyleTables.h"

#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StyleTablesTest : public zlxtest::BaseFixture {};

// Kinds 1 to 14, 2 to 8 classes, both options, each over an array that
// holds 100 + i beforehand (so that values a rule leaves alone show).
std::string OurTable()
{
    std::string out;
    for (int kind = 1; kind <= 14; ++kind)
        for (int classes = 2; classes <= 8; ++classes)
            for (int opt8 = 0; opt8 <= 1; ++opt8)
                for (int opt100 = 0; opt100 <= 1; ++opt100) {
                    StyleAttribValues v{};
                    for (int i = 0; i < STYLE_DEFAULT_VALUES; ++i)
                        v[size_t(i)] = int16_t(100 + i);
                    DefaultAttribValues(v, kind, classes, opt8, opt100);
                    out += std::to_string(kind) + " " + std::to_string(classes) + " " + std::to_string(opt8) + " " +
                           std::to_string(opt100) + ":";
                    for (const int16_t x : v)
                        out += " " + std::to_string(x);
                    out += "\n";
                }
    return out;
}

constexpr const char* kOracle = R"PY(
def defaults(kind, classes, opt8, opt100):
    v = [100 + i for i in range(16)]
    colour = kind in (1, 10) or (kind == 13 and opt100)
    if kind == 12:
        v = [0] * 16; v[1] = 9
    elif kind == 13 and not opt100:
        v = [0] * 16; v[0] = 7
    elif colour and opt8:
        v[0:3] = [14, 8, 0] if classes <= 2 else [14, 1, 8] if kind == 1 else [10, 0, 8]
    elif colour:
        if classes <= 3: v[0:8] = [8, 13, 14, 5, 11, 1, 7, 10]
        elif classes <= 5: v[0:8] = [8, 14, 5, 13, 10, 7, 1, 11]
        else: v[0:8] = [8, 14, 11, 1, 5, 13, 7, 10]
    elif kind == 2:
        for i in range(8):
            v[i] = max(0, 7 - (i * 8) // classes)
        v[classes - 1] = 0
    elif kind == 14:
        v[0:3] = [10, 0, 8] if classes > 2 else [10, 8, 0]
    else:
        v[0:8] = list(range(8))
    return v
for kind in range(1, 15):
    for classes in range(2, 9):
        for opt8 in (0, 1):
            for opt100 in (0, 1):
                print(f"{kind} {classes} {opt8} {opt100}:", " ".join(str(x) for x in defaults(kind, classes, opt8, opt100)))
)PY";

TEST_F(StyleTablesTest, DefaultValuesOfEveryKindFollowTheRules)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string expected;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", kOracle}, expected), 0);
    EXPECT_EQ(OurTable(), expected);

    // The cases a user meets first, spelled out.
    struct Case {
        int kind, classes, opt8, opt100;
        std::array<int16_t, 8> values;
    } cases[] = {
        {1, 5, 1, 0, {14, 1, 8, 0, 0, 0, 0, 0}},  // colour shade over three colours
        {12, 2, 0, 0, {0, 9, 0, 0, 0, 0, 0, 0}},  // alarm
        {2, 4, 0, 0, {7, 5, 3, 0, 0, 0, 0, 0}},   // line widths
        {13, 8, 0, 0, {7, 0, 0, 0, 0, 0, 0, 0}},  // Voronoi areas without filling
        {14, 2, 0, 0, {10, 8, 0, 0, 0, 0, 0, 0}}, // background fill
        {7, 3, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},   // text size
    };
    for (const Case& c : cases) {
        StyleAttribValues v{};
        DefaultAttribValues(v, c.kind, c.classes, c.opt8, c.opt100);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(v[size_t(i)], c.values[size_t(i)]) << "kind " << c.kind << " value " << i;
    }
}

TEST_F(StyleTablesTest, KindOrderOfTheKindList)
{
    const int positions[][2] = {{1, 0}, {2, 1}, {3, 2}, {9, 3}, {11, 4}, {12, 5}, {10, 6},
                                {13, 7}, {14, 8}, {4, 9}, {5, 10}, {6, 11}, {7, 12}, {8, 13}};
    for (const auto& p : positions) {
        EXPECT_EQ(StyleKindSortPos(p[0]), p[1]) << p[0];
        EXPECT_EQ(AttribSortArr[size_t(p[1])], p[0]);
    }
    OpenTraceFile();
    EXPECT_EQ(StyleKindSortPos(15), 0);
    EXPECT_NE(TraceText().find("StyleKindSortPos"), std::string::npos);
}

} // namespace
