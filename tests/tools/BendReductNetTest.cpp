// Bend reduction over real pipes: short segments in a straight line, long
// segments, a bend on the start point and directions that wrap through 0;
// python3-shapely measures the segments and the distance between the old
// and the reduced route.
#include "tests/tools/ReductNetFixture.h"

#include "SOURCE/tools/BendReduct.h"

#include <algorithm>

namespace {

using zlxtest::RBend;
using zlxtest::RNode;
using zlxtest::RPipe;

class BendReductNetTest : public ReductNetFixture {
protected:
    // The bends of pipe 1 after the network was closed, by number.
    std::vector<std::pair<double, double>> BendsAfter()
    {
        std::vector<std::pair<int, std::pair<double, double>>> rows;
        for (const auto& r : Live(Closed().at("YTEST.DBF")))
            if (r.at("SNUM") == "1")
                rows.push_back({std::stoi(r.at("KNICKNO")), {std::stod(r.at("XRECHTS")), std::stod(r.at("YHOCH"))}});
        std::sort(rows.begin(), rows.end());
        std::vector<std::pair<double, double>> out;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(int(i + 1), rows[i].first) << "bends are numbered without gaps";
            out.push_back(rows[i].second);
        }
        return out;
    }

    int Reduce(float maxDist, float maxAngle)
    {
        CKniReducer reducer(LEIMNGR, maxDist, maxAngle);
        (void)reducer.Run();
        return reducer.RemovalCount();
    }

    static std::string Coords(const std::vector<std::pair<double, double>>& pts)
    {
        std::ostringstream s;
        s.precision(12);
        for (auto& [x, y] : pts)
            s << x << "," << y << " ";
        return s.str();
    }
};

// Bends every metre on a straight pipe of 20 m: what remains starts a
// segment of at least the distance, and the route is the same line.
TEST_F(BendReductNetTest, ShortStraightSegmentsLoseTheirBends)
{
    std::vector<std::string> bends;
    std::vector<std::pair<double, double>> before = {{0, 0}};
    for (int i = 1; i < 20; ++i) {
        bends.push_back(RBend(1, i, i, 0));
        before.push_back({double(i), 0});
    }
    before.push_back({20, 0});
    Open({RNode("K1", 0, 0), RNode("K2", 20, 0)}, {RPipe("K1", "K2", 20, "P1")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, bends}});
    ASSERT_FALSE(HasFatalFailure());
    const int removed = Reduce(5, 15);
    std::vector<std::pair<double, double>> after = BendsAfter();
    EXPECT_EQ(19, removed + int(after.size()));
    EXPECT_LT(after.size(), 5u);
    after.insert(after.begin(), {0, 0});
    after.push_back({20, 0});
    static const char* const kScript = R"(
import sys
from shapely.geometry import LineString, Point
pts = lambda s: [tuple(map(float, p.split(','))) for p in s.split()]
a, b = LineString(pts(sys.argv[1])), LineString(pts(sys.argv[2]))
segs = [Point(p).distance(Point(q)) for p, q in zip(b.coords[1:-1], b.coords[2:])]
print(a.hausdorff_distance(b), min(segs) if segs else 99)
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, Coords(before), Coords(after)}, out)) << out;
    double hausdorff = -1, shortest = -1;
    std::istringstream(out) >> hausdorff >> shortest;
    EXPECT_NEAR(0, hausdorff, 1e-9) << out;
    EXPECT_GE(shortest, 5.0) << "every remaining bend starts a segment of at least 5 m: " << out;
}

TEST_F(BendReductNetTest, LongSegmentsAreNeverTouched)
{
    Open({RNode("K1", 0, 0), RNode("K2", 40, 0)}, {RPipe("K1", "K2", 40, "P1")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {RBend(1, 1, 10, 0), RBend(1, 2, 20, 0), RBend(1, 3, 30, 0)}}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, Reduce(5, 15));
    EXPECT_EQ(3u, BendsAfter().size());
}

TEST_F(BendReductNetTest, ABendOnTheStartPointGoesOnce)
{
    Open({RNode("K1", 0, 0), RNode("K2", 20, 0)}, {RPipe("K1", "K2", 20, "P1")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {RBend(1, 1, 0, 0), RBend(1, 2, 10, 3)}}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, Reduce(5, 15));
    const auto after = BendsAfter();
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(10.0, after[0].first);
}

// Directions of about 353 and 7 on the pseudo-angle scale lie within 15 of
// each other through 0: the bend between them goes. A real turn of 40
// degrees keeps its bend.
TEST_F(BendReductNetTest, TheAngleWindowWrapsThroughZero)
{
    struct Case {
        double y;
        size_t left;
    };
    for (const Case& c : {Case{0.26, 1}, Case{2.5, 2}}) {
        SCOPED_TRACE(c.y);
        Open({RNode("K1", 0, 0), RNode("K2", 30, 0)}, {RPipe("K1", "K2", 30, "P1")},
             {{"YTEST.DBF", zlxtest::kReductBendFields, {RBend(1, 1, 3, -c.y), RBend(1, 2, 6, 0)}}});
        ASSERT_FALSE(HasFatalFailure());
        (void)Reduce(5, 15);
        const auto after = BendsAfter();
        ASSERT_EQ(c.left, after.size());
        EXPECT_EQ(6.0, after.back().first);
    }
}

} // namespace
