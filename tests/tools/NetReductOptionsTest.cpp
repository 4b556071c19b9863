// The network-reduction options as batch jobs store them (a 76-byte block
// at fixed offsets), and the rules the reduction decides by: the length
// and angle test, the numbering of the bends of a merged link, the
// pseudo-angle of the bend reduction, the distance unit of the bend
// reduction and the chain of absorbed identifiers.
#include "SOURCE/base/Trace.h"
#include "SOURCE/tools/BendReduct.h"
#include "SOURCE/tools/NetReductBlock.h"
#include "SOURCE/tools/NetReductRun.h"
#include "SOURCE/tools/NodeReductMerge.h"
#include "SOURCE/tools/NodeReductPasses.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

using Block = std::array<uint8_t, NETREDUCT_BLOCK_SIZE>;

uint32_t U32(const Block& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
float F32(const Block& b, size_t at)
{
    return std::bit_cast<float>(U32(b, at));
}
int16_t I16(const Block& b, size_t at)
{
    return int16_t(uint16_t(b[at] | b[at + 1] << 8));
}

// Every field at its own offset, each with a value no other field has.
TEST(NetReductBlock, FieldsLieAtTheirOffsets)
{
    NetReductOptions o;
    o.MaxDist = 5.5f;
    o.MaxAngle = 15.25f;
    o.OptimizeKNI = 0x01020304;
    o.OptimizeNODE = -2;
    o.InsertKNI = 7;
    o.ReductNoPara = 8;
    o.DeleteDeadEnds = 9;
    o.DeadEndsLimit = 1.75f;
    o.ReductVL = 10;
    o.ReductHA = 11;
    o.ReductConnected = 12;
    o.ConnectedMaxDist = 2.5f;
    o.UseNodeSelection = 13;
    std::strcpy(o.StrFldMatchName, "STRASSE");
    o.IgnoreParmsBelowDist = 0.125f;
    o.MoveConsToOtherNode = 14;
    o.DontMindParallels = 15;
    o.RemoveElementsOnDeadEndPipes = -16;
    Block b{};
    WriteNetReductBlock(o, b);
    EXPECT_EQ(5.5f, F32(b, 0));
    EXPECT_EQ(15.25f, F32(b, 4));
    EXPECT_EQ(0x01020304u, U32(b, 8));
    EXPECT_EQ(uint32_t(-2), U32(b, 12));
    EXPECT_EQ(7u, U32(b, 16));
    EXPECT_EQ(8, I16(b, 20));
    EXPECT_EQ(9, I16(b, 22));
    EXPECT_EQ(1.75f, F32(b, 24));
    EXPECT_EQ(10, I16(b, 28));
    EXPECT_EQ(11, I16(b, 30));
    EXPECT_EQ(12, I16(b, 32));
    EXPECT_EQ(2.5f, F32(b, 36));
    EXPECT_EQ(13, I16(b, 40));
    EXPECT_EQ(0, std::memcmp(&b[42], "STRASSE\0\0\0\0\0", 12));
    EXPECT_EQ(0.125f, F32(b, 56));
    EXPECT_EQ(14, I16(b, 60));
    EXPECT_EQ(15, I16(b, 62));
    EXPECT_EQ(-16, I16(b, 64));
    // The padding and reserved bytes were not touched.
    for (size_t at : {34u, 35u, 54u, 55u, 66u, 70u, 75u})
        EXPECT_EQ(0, b[at]) << at;
}

TEST(NetReductBlock, RoundTripKeepsEveryFieldAndTheBytesItDoesNotHold)
{
    struct Case {
        const char* what;
        NetReductOptions o;
    };
    NetReductOptions longest;
    std::memcpy(longest.StrFldMatchName, "\xC4NDERUNG_12", 12); // 11 bytes, code page 1252
    longest.MaxDist = 3.4028235e38f;
    longest.MaxAngle = -1e-38f;
    longest.OptimizeKNI = INT32_MIN;
    longest.ReductNoPara = INT16_MAX;
    longest.RemoveElementsOnDeadEndPipes = INT16_MIN;
    NetReductOptions empty{};
    empty.StrFldMatchName[0] = '\0';
    const Case cases[] = {{"defaults", NetReductOptions{}}, {"extremes", longest}, {"empty name", empty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block b;
        b.fill(0xA5); // what another program version left in the gaps
        WriteNetReductBlock(c.o, b);
        const NetReductOptions r = ReadNetReductBlock(b);
        EXPECT_EQ(c.o.MaxDist, r.MaxDist);
        EXPECT_EQ(c.o.MaxAngle, r.MaxAngle);
        EXPECT_EQ(c.o.OptimizeKNI, r.OptimizeKNI);
        EXPECT_EQ(c.o.OptimizeNODE, r.OptimizeNODE);
        EXPECT_EQ(c.o.InsertKNI, r.InsertKNI);
        EXPECT_EQ(c.o.ReductNoPara, r.ReductNoPara);
        EXPECT_EQ(c.o.DeleteDeadEnds, r.DeleteDeadEnds);
        EXPECT_EQ(c.o.DeadEndsLimit, r.DeadEndsLimit);
        EXPECT_EQ(c.o.ReductVL, r.ReductVL);
        EXPECT_EQ(c.o.ReductHA, r.ReductHA);
        EXPECT_EQ(c.o.ReductConnected, r.ReductConnected);
        EXPECT_EQ(c.o.ConnectedMaxDist, r.ConnectedMaxDist);
        EXPECT_EQ(c.o.UseNodeSelection, r.UseNodeSelection);
        EXPECT_STREQ(c.o.StrFldMatchName, r.StrFldMatchName);
        EXPECT_EQ(c.o.IgnoreParmsBelowDist, r.IgnoreParmsBelowDist);
        EXPECT_EQ(c.o.MoveConsToOtherNode, r.MoveConsToOtherNode);
        EXPECT_EQ(c.o.DontMindParallels, r.DontMindParallels);
        EXPECT_EQ(c.o.RemoveElementsOnDeadEndPipes, r.RemoveElementsOnDeadEndPipes);
        for (size_t at : {34u, 35u, 66u, 67u, 74u, 75u})
            EXPECT_EQ(0xA5, b[at]) << at;
        // The name field is zero-filled behind the name.
        EXPECT_EQ(0, b[42 + 11]);
        EXPECT_EQ(0, IsEmptyNetReductBlock(b));
    }
}

// A block whose name field holds no terminating zero reads as its first
// eleven bytes.
TEST(NetReductBlock, AnUnterminatedNameIsCut)
{
    Block b{};
    std::memcpy(&b[42], "ABCDEFGHIJKL", 12);
    EXPECT_STREQ("ABCDEFGHIJK", ReadNetReductBlock(b).StrFldMatchName);
    EXPECT_EQ(0, IsEmptyNetReductBlock(b));
    EXPECT_EQ(1, IsEmptyNetReductBlock(Block{}));
}

class NodeReductRules : public zlxtest::BaseFixture {};

TEST_F(NodeReductRules, GeometryTestsAreStrict)
{
    NetReductOptions o; // MaxDist 5, MaxAngle 15, IgnoreParmsBelowDist 0.1, ConnectedMaxDist 2
    struct Case {
        float len;
        double dirA, dirB;
        int subPass;
        int expect;
    };
    const Case cases[] = {
        {4.9f, 90, 90, 0, 1},
        {5.0f, 90, 90, 0, 0},    // exactly MaxDist
        {4.0f, 90, 105, 0, 0},   // exactly MaxAngle
        {4.0f, 90, 104.9, 0, 1},
        {0.1f, 0, 180, 0, 1},    // exactly IgnoreParmsBelowDist: any direction
        {0.0f, 0, 180, 0, 1},
        {4.0f, 179, -179, 0, 0}, // 358 degrees apart, not folded
        {2.0f, 0, 180, 2, 1},    // connected sub-pass: length only
        {2.01f, 0, 0, 2, 0},
        {4.0f, 0, 0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expect, ReductGeometryAllows(c.len, c.dirA, c.dirB, c.subPass, o))
            << c.len << " " << c.dirA << " " << c.dirB << " sub-pass " << c.subPass;
}

TEST_F(NodeReductRules, BendsOfTheMergedLinkAreNumberedByOrientation)
{
    // A with bends 1..2 (a = 2), B with bends 1..3 (b = 3).
    struct Case {
        int o, onA, n, expect;
    };
    const Case cases[] = {
        {0, 1, 1, 4}, {0, 1, 2, 5}, {0, 0, 3, 0},          // B then A
        {1, 1, 1, 5}, {1, 1, 2, 4}, {1, 0, 2, 0},          // B then A reversed
        {2, 1, 1, 2}, {2, 1, 2, 1}, {2, 0, 1, 3}, {2, 0, 3, 5}, // A reversed, then B
        {3, 1, 2, 0}, {3, 0, 1, 3}, {3, 0, 3, 5},          // A then B
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expect, RenumberMergedKni(c.o, c.onA, c.n, 2, 3)) << c.o << " " << c.onA << " " << c.n;
    OpenTraceFile();
    const size_t traced = TraceText().size();
    EXPECT_EQ(0, RenumberMergedKni(4, 1, 1, 2, 3));
    EXPECT_NE(std::string::npos, TraceText().find("RenumberMergedKni", traced)) << "an internal error is reported";
}

TEST_F(NodeReductRules, PseudoAngleGrowsWithTheDirection)
{
    struct Case {
        double degrees;
        float expect;
    };
    const Case cases[] = {{0, 0}, {45, 45}, {90, 90}, {135, 135}, {180, 180}, {225, 225}, {270, 270},
                          {315, 315}, {30, 32.94f}};
    for (const Case& c : cases) {
        const double r = c.degrees * 3.14159265358979 / 180;
        EXPECT_NEAR(c.expect, PseudoAngle(10, 20, 10 + 7 * std::cos(r), 20 + 7 * std::sin(r)), 0.01) << c.degrees;
    }
    EXPECT_EQ(0.0f, PseudoAngle(3, 4, 3, 4)) << "a segment without length";
}

TEST_F(NodeReductRules, BendDistanceFollowsTheCoordinateUnit)
{
    EXPECT_FLOAT_EQ(5.0f, BendReductDist(5.0f, 1));
    EXPECT_FLOAT_EQ(0.005f, BendReductDist(5.0f, 0));
}

// Blank identifiers stay out of the chain; a chain that runs in a circle
// (identifiers repeated in the data) ends its walk at the repetition.
TEST_F(NodeReductRules, IdentifierChainSkipsBlanksAndStopsAtARepetition)
{
    ReductIdChain().clear();
    AddToIdChain("A", "B");
    AddToIdChain("B", "C");
    AddToIdChain("A", "X"); // an existing key is kept
    AddToIdChain("", "C");
    AddToIdChain("D", "  ");
    EXPECT_EQ(2u, ReductIdChain().size());
    bool looped = true;
    EXPECT_EQ("C", FollowIdChain(ReductIdChain(), "A", &looped));
    EXPECT_FALSE(looped);
    std::map<std::string, std::string> circle{{"P", "Q"}, {"Q", "R"}, {"R", "P"}};
    EXPECT_EQ("P", FollowIdChain(circle, "P", &looped));
    EXPECT_TRUE(looped);
    ReductIdChain().clear();
}

} // namespace
