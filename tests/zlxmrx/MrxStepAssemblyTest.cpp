// The network solution step's matrix as it is appended (rows, columns and
// values of the pipe and node rows, the height terms, the weights, a
// position appended twice) and the statuses with which it ends: too many
// unknowns, a full matrix list, zero pivots, refused nodes, runaway
// values, zero mean pressures and the retries before giving up, and its
// lines against gfortran.
#include "MrxFixture.h"
#include "MrxStepDriver.h"

#include "zlxmrx/MrxCompress.h"

#include "tests/support/Oracle.h"

#include <cmath>
#include <tuple>

namespace {

using zlxtest::BuildNetwork;
using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::StepNet;

using Entry = std::tuple<int32_t, int32_t, double>;

class MrxStepAssembly : public zlxtest::MrxRunFixture {
protected:
    void SetUp() override
    {
        MrxRunFixture::SetUp();
        d = Started();
        SetDefaults(*d);
        s.capacity = 20000;
    }
    std::string End()
    {
        std::fflush(stdout);
        (void)CommonEnd(*d);
        return Read("MEROXA.LOG");
    }
    // Three nodes: a feed at node 1 (40 bar), pipes 1 -> 2 and 3 -> 2, an
    // off-take of 5 kg/s at node 2.
    void Star(StepNet& net)
    {
        BuildNetwork(*d, 3, {{1, 2, 0.3f, 5000, 1e-4f}, {3, 2, 0.2f, 3000, 1e-4f, 20.0f}});
        net = StepNet(*d);
        net.KNKODE = {0, 10, 1, 1, 0};
        net.KNSOLL = {0, 40e5f, -5.0f, 0, 0};
        net.PKN = {0, 40e5f, 40e5f, 40e5f, 0};
    }
    // The entries appended in the last assembly of row `row`.
    std::vector<Entry> Row(int32_t row) const
    {
        std::vector<Entry> out;
        for (int32_t k = 1; k <= s.NNI; ++k) {
            if (s.IZEIL[k] == row)
                out.emplace_back(s.IZEIL[k], s.ISPAL[k], s.AWERT[k]);
        }
        return out;
    }
    // One call of the steady iteration with a single Newton iteration.
    int32_t OneCall(StepNet& net)
    {
        d->ITER = 1;
        d->ZEPS = 1.0e9f;
        s.DT = s.DTALT = 3600.0f;
        s.IWDH = -2;
        s.IVORB = 0;
        const int32_t setup = INSTAB(*d, s, net.Arrays());
        EXPECT_EQ(setup, 0);
        s.IVORB = 1;
        return INSTAB(*d, s, net.Arrays());
    }
    // The matrix of one call as assembled: a second call with exactly as
    // many slots as entries leaves the factorisation no room (status 2), so
    // the values stay as appended.
    void Assembled(StepNet& net)
    {
        const StepNet start = net;
        s = MrxStep{};
        s.capacity = 20000;
        ASSERT_EQ(OneCall(net), 0);
        const int32_t entries = s.NNI;
        net = start;
        s = MrxStep{};
        s.capacity = s.slotLimit = entries;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(OneCall(net), 2);
        (void)::testing::internal::GetCapturedStdout();
        EXPECT_EQ(s.NNI, entries);
    }
    std::unique_ptr<MrxData> d;
    MrxStep s;
};

TEST_F(MrxStepAssembly, PipeAndNodeRows)
{
    StepNet net(*d);
    Star(net);
    d->DELX = 1.0e10f;
    d->MYKO = 0.5f;
    Assembled(net);
    const int32_t NPRO = s.NPRO;
    ASSERT_EQ(NPRO, 2);
    // Pipe 1 starts at the feed (code 10): no column of node 1.
    auto row1 = Row(1);
    ASSERT_EQ(row1.size(), 2u);
    EXPECT_EQ(std::get<1>(row1[0]), 1);
    EXPECT_EQ(std::get<1>(row1[1]), NPRO + 2);
    // Pipe 2 runs from node 3 to node 2: (J, J), then node 2, then node 3.
    auto row2 = Row(2);
    ASSERT_EQ(row2.size(), 3u);
    EXPECT_EQ(std::get<1>(row2[0]), 2);
    EXPECT_EQ(std::get<1>(row2[1]), NPRO + 2);
    EXPECT_EQ(std::get<1>(row2[2]), NPRO + 3);
    // The feed's pipe entry is +CALT s, without the weight 1 - MYKO.
    const double calt = double(BKOMP(*d, net.PKNALT[1])) * s.KNKOEF[1];
    auto feed = Row(NPRO + 1);
    ASSERT_EQ(feed.size(), 2u);
    EXPECT_NEAR(std::get<2>(feed[0]), -calt, 1e-6 * calt);
    EXPECT_NEAR(std::get<2>(feed[1]), calt, 1e-6 * calt);
    // Node 2's pipe entries carry -(1 - MYKO) CALT s, then its diagonal 1.
    auto node2 = Row(NPRO + 2);
    ASSERT_EQ(node2.size(), 3u);
    const double calt2 = double(BKOMP(*d, net.PKNALT[2])) * s.KNKOEF[2];
    EXPECT_NEAR(std::get<2>(node2[0]), -0.5 * calt2, 1e-6 * calt2);
    EXPECT_NEAR(std::get<2>(node2[1]), -0.5 * calt2, 1e-6 * calt2);
    EXPECT_EQ(std::get<1>(node2[2]), NPRO + 2);
    EXPECT_EQ(std::get<2>(node2[2]), 1.0);
    End();
}

TEST_F(MrxStepAssembly, HeightTermsOnlyWithHeightsOn)
{
    StepNet net(*d);
    Star(net);
    d->DELX = 1.0e10f;
    d->IREFH = 0;
    Assembled(net);
    const auto without = Row(2);
    Star(net);
    d->RSTEIG[2] = 0.0f;
    Assembled(net);
    EXPECT_EQ(Row(2), without);   // a slope without heights changes nothing
    Star(net);
    d->IREFH = 1;
    Assembled(net);
    const auto with = Row(2);
    ASSERT_EQ(with.size(), 3u);
    const double h = double(s.MYBEN) * s.ROGRAV[2] / s.ZNULL;
    EXPECT_NE(h, 0.0);
    // The couplings carry the height term; (J, J) does not.
    for (size_t k : {1u, 2u})
        EXPECT_NEAR(std::get<2>(with[k]) - std::get<2>(without[k]), h, 1e-9 + 1e-6 * std::fabs(h));
    End();
}

TEST_F(MrxStepAssembly, ReusedMatrixAppendsNothing)
{
    StepNet net(*d);
    Star(net);
    ASSERT_EQ(zlxtest::Steady(*d, s, net), 0);
    ASSERT_EQ(zlxtest::StartTimeLoop(*d, s, net), 0);
    ASSERT_EQ(zlxtest::TimeStep(*d, s, net, d->DELT, -2), 0);
    ASSERT_EQ(zlxtest::TimeStep(*d, s, net, d->DELT, -1), 0);
    EXPECT_EQ(s.JACMOD, 0);
    EXPECT_EQ(s.NNI, 0);
    End();
}

// A pipe from an element's outlet (code 13, tied to the inlet) back to the
// element's inlet: both ends couple to the inlet node's column, and the two
// entries of one position are added by the factorisation.
TEST_F(MrxStepAssembly, PositionAppendedTwiceIsAdded)
{
    BuildNetwork(*d, 3, {{3, 1, 0.3f, 4000, 1e-4f}, {2, 1, 0.2f, 2000, 1e-4f}});
    d->NELEM = 1;
    d->ELKN = {0, 1, 2};
    d->KNELEM[1] = -1;
    d->KNELEM[2] = 1;
    StepNet net(*d);
    net.KNKODE = {0, 6, 13, 10, 0};
    net.KNSOLL = {0, 0.0f, 2.0e5f, 40e5f, 0};
    net.QKNZF = {0, -4.0f, 0.0f, 0.0f, 0};
    net.PKN = {0, 40e5f, 38e5f, 40e5f, 0};
    ASSERT_EQ(zlxtest::Steady(*d, s, net), 0);
    s.IWDH = -3;
    net.Accept();
    ASSERT_EQ(INSTAB(*d, s, net.Arrays()), 0);
    int twice = 0;
    for (int32_t k = 1; k <= s.NNI; ++k)
        twice += s.IZEIL[k] == 2 && s.ISPAL[k] == s.NPRO + 1;
    EXPECT_EQ(twice, 2);
    // One more step solved to 0.1 mbar, so that its flows hold to the
    // tolerance below whatever the order of elimination.
    d->ZEPS = 10.0f;
    s.IWDH = -1;
    net.Accept();
    ASSERT_EQ(INSTAB(*d, s, net.Arrays()), 0);
    EXPECT_NEAR(net.PKN[2], net.PKN[1] - 2.0e5f, 1.0f);
    EXPECT_NEAR(net.QKN[3], 4.0f, 1e-2f);
    End();
}

// An element with a given flow of 5 kg/s between node 2 (code 2) and node
// 3 (code 3) carries the flow from the feed's pipe into the off-take's
// pipe, and reports its set flow as its result.
TEST_F(MrxStepAssembly, ElementWithGivenFlow)
{
    BuildNetwork(*d, 4, {{1, 2, 0.3f, 4000, 1e-4f}, {3, 4, 0.3f, 3000, 1e-4f}});
    d->NELEM = 1;
    d->ELKN = {0, 2, 3};
    d->KNELEM[2] = -1;
    d->KNELEM[3] = 1;
    StepNet net(*d);
    net.KNKODE = {0, 10, 2, 3, 1, 0};
    net.KNSOLL = {0, 40e5f, 5.0f, 5.0f, -5.0f, 0};
    net.PKN = {0, 40e5f, 40e5f, 30e5f, 30e5f, 0};
    ASSERT_EQ(zlxtest::Steady(*d, s, net), 0);
    EXPECT_NEAR(net.QEL[1], 5.0f, 1e-6f);
    EXPECT_NEAR(net.QRO1[1], 5.0f, 1e-3f);
    EXPECT_NEAR(net.QRO1[2], 5.0f, 1e-3f);
    EXPECT_NEAR(net.QKN[1], 5.0f, 1e-3f);
    EXPECT_LT(net.PKN[2], 40e5f);
    EXPECT_LT(net.PKN[4], net.PKN[3]);
    End();
}

TEST_F(MrxStepAssembly, TooManyUnknowns)
{
    BuildNetwork(*d, 2, {{1, 2, 0.3f, 900000, 1e-4f}});
    d->DELX = 3.0f;
    StepNet net(*d);
    net.PKN = {0, 40e5f, 40e5f, 0};
    s.DT = s.DTALT = 60.0f;
    EXPECT_EQ(zlxtest::StartTimeLoop(*d, s, net), 1);
    const std::string log = End();
    EXPECT_EQ(Count(log, "FELDGRENZE"), 1) << log;
    EXPECT_TRUE(Contains(log, "NMATX1")) << log;
}

struct StatusCase {
    const char* name;
    int32_t status;
    std::string line;
};

TEST_F(MrxStepAssembly, Statuses)
{
    const std::vector<StatusCase> cases = {
        {"matrix list full", 2, "NZERX1"},
        {"zero pivot", 3, " Faktorisierung, Pivot Null in Zeile"},
        {"node without pipe", 3, " Fehler INSTAB: Knoten ohne Rohr, Knoten-Nummer:     3"},
        {"element star", 3, " Fehler INSTAB: Knoten ohne Knotengleichung, Knoten-Nummer:     2"},
        {"runaway component", 5, " INSTAB: Loesungs-Komponente X(I) > 1E20, I="},
        {"zero pressures", 5, " Achtung: In INSTAB PM gleich Null"},
        {"zero compressibility", 5, " Achtung: In INSTAB PM gleich Null"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        StepNet net(*d);
        Star(net);
        s = MrxStep{};
        s.capacity = name == "matrix list full" ? 6 : 20000;
        if (name == "matrix list full")
            s.slotLimit = s.capacity;
        int32_t status = 0;
        if (name == "node without pipe") {
            d->KNROHR[(NZMAX1 + 1) * 3] = 0;
            d->KNROHR[(NZMAX1 + 1) * 2] = 1;
            s.DT = s.DTALT = 60.0f;
            status = zlxtest::StartTimeLoop(*d, s, net);
        } else if (name == "zero pressures") {
            net.PKN = {0, 0, 0, 0, 0};
            s.DT = s.DTALT = 60.0f;
            status = zlxtest::StartTimeLoop(*d, s, net);
            EXPECT_TRUE(std::isfinite(s.VOLNET));
        } else if (name == "zero compressibility") {
            d->AKOM = 0.0f;
            d->BKOM = 0.0f;
            s.DT = s.DTALT = 60.0f;
            status = zlxtest::StartTimeLoop(*d, s, net);
        } else if (name == "zero pivot") {
            ASSERT_EQ(zlxtest::Steady(*d, s, net), 0);
            d->AKOM = 1.0f;
            d->BKOM = -1.0f / 8388608.0f;   // BKOMP is 0 at 2^22 Pa
            net.PKN[1] = 4194304.0f;
            status = zlxtest::TimeStep(*d, s, net, s.DT, -3);
        } else if (name == "element star") {
            d->NELEM = 2;
            d->ELKN = {0, 2, 3, 2, 1};
            d->KNELEM[2] = -1001;
            net.KNKODE = {0, 10, 6, 13, 0};
            net.QEL.assign(4, 0.0f);
            net.QELALT = net.QEL;
            ASSERT_EQ(zlxtest::StartTimeLoop(*d, s, net), 0);
            status = zlxtest::TimeStep(*d, s, net, 60.0f, -2);
        } else if (name == "runaway component") {
            d->MYNE = 1.0e30f;
            status = zlxtest::Steady(*d, s, net);
        } else {
            status = zlxtest::Steady(*d, s, net);
        }
        EXPECT_EQ(status, c.status);
        const std::string log = End();
        EXPECT_TRUE(Contains(log, c.line)) << log;
        EXPECT_TRUE(Contains(mConsole + log, c.line));
        if (name == "runaway component") {
            EXPECT_TRUE(Contains(log, " Rohr-Nummer:     1;  NXR =      1  I =      1")) << log;
        }
        TearDown();
        SetUp();
    }
    End();
}

TEST_F(MrxStepAssembly, GivesUpAfterThreeAttemptsWithTheLastIterate)
{
    StepNet net(*d);
    Star(net);
    d->ITER = 1;
    d->ZEPS = 1.0e-3f;
    s.DT = s.DTALT = 3600.0f;
    s.IWDH = -2;
    s.IVORB = 0;
    ASSERT_EQ(INSTAB(*d, s, net.Arrays()), 0);
    s.IVORB = 1;
    EXPECT_EQ(INSTAB(*d, s, net.Arrays()), -1);
    EXPECT_EQ(s.JACMOD, 2);
    EXPECT_GT(net.QRO1[1], 0.0f);   // the last iterate is stored
    EXPECT_NE(net.PKN[2], 40e5f);
    End();
}

} // namespace

namespace {

// gfortran writes the step's lines from the same format texts: a negative
// compressibility in the set-up, a runaway component located in a pipe, a
// node without pipes and a zero mean pressure. The optional zero before
// gfortran's decimal point is removed, as the program's files carry none.
TEST_F(MrxStepAssembly, LinesAsGfortranWritesThem)
{
    ZLX_REQUIRE_ORACLE("gfortran");
    const auto source = mScratch.write(
        "lines.f90",
        "program lines\n"
        "  write(*, \"(' Fehler INSTAB: AKOMP = ',E12.3)\") -0.5\n"
        "  write(*, \"(' Rohr-Nummer:',I6,';  NXR = ',I6,'  I = ',I6)\") 1, 1, 1\n"
        "  write(*, \"(' Knoten-Nummer:',I6)\") 3\n"
        "  write(*, \"(' Achtung: In INSTAB PM gleich Null')\")\n"
        "end program lines\n");
    const std::string exe = (mScratch / "lines").string();
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({"gfortran", "-o", exe, source.string()}, out), 0) << out;
    ASSERT_EQ(zlxtest::RunCapture({exe}, out), 0);
    auto theirs = zlxtest::Lines(out);
    ASSERT_EQ(theirs.size(), 4u);
    for (std::string& line : theirs) {
        for (const char* zero : {" 0.", "-0."}) {
            const auto at = line.find(zero);
            if (at != std::string::npos)
                line.replace(at, 3, zero[0] == '-' ? " -." : "  .");
        }
    }
    std::string log;
    {
        StepNet net(*d);
        Star(net);
        d->AKOM = -0.5f;
        d->BKOM = 0.0f;
        s.DT = s.DTALT = 60.0f;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(zlxtest::StartTimeLoop(*d, s, net), 4);
        (void)::testing::internal::GetCapturedStdout();
        SetDefaults(*d);
        Star(net);
        s = MrxStep{};
        s.capacity = 20000;
        d->MYNE = 1.0e30f;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(zlxtest::Steady(*d, s, net), 5);
        (void)::testing::internal::GetCapturedStdout();
        SetDefaults(*d);
        Star(net);
        net.PKN = {0, 0, 0, 0, 0};
        s = MrxStep{};
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(zlxtest::StartTimeLoop(*d, s, net), 5);
        (void)::testing::internal::GetCapturedStdout();
        log = End();
    }
    for (size_t k : {0u, 1u, 3u})
        EXPECT_TRUE(Contains(log, "\r\n" + theirs[k] + "\r\n")) << theirs[k] << "\n" << log;
    // The node line of a runaway node unknown has the same form.
    EXPECT_EQ(theirs[2], " Knoten-Nummer:     3");
}

} // namespace

namespace {

// A grid of n x n nodes fed at node 1 with off-takes of 0.5 kg/s elsewhere.
void Grid(MrxData& d, zlxtest::StepNet& net, int32_t n)
{
    std::vector<zlxtest::TestPipe> pipes;
    for (int32_t r = 0; r < n; ++r) {
        for (int32_t c = 0; c < n; ++c) {
            const int32_t k = r * n + c + 1;
            if (c + 1 < n)
                pipes.push_back({k, k + 1, 0.2f, 1000, 1e-4f});
            if (r + 1 < n)
                pipes.push_back({k, k + n, 0.2f, 1000, 1e-4f});
        }
    }
    zlxtest::BuildNetwork(d, n * n, pipes);
    net = zlxtest::StepNet(d);
    const auto size = static_cast<size_t>(n * n) + 2;
    net.KNKODE.assign(size, 1);
    net.KNSOLL.assign(size, -0.5f);
    net.PKN.assign(size, 39e5f);
    net.KNKODE[1] = 10;
    net.KNSOLL[1] = 40e5f;
    net.PKN[1] = 40e5f;
}

// The factors of a 6 x 6 grid take more slots with pivots of the largest
// magnitude than with diagonal ones. Slots between the two are enough: the
// factorisation is made again with diagonal pivots and gives the diagonal
// run's pressures; slots below both are refused with the limit line.
TEST_F(MrxStepAssembly, DiagonalPivotsWhenTheSlotsRunOut)
{
    struct Run {
        int32_t status, slots;
        std::vector<float> pressures;
    };
    const auto solve = [&](int32_t pivo, int32_t limit) {
        StepNet net(*d);
        Grid(*d, net, 6);
        d->PIVO = pivo;
        d->DELX = 500.0f;
        s = MrxStep{};
        s.capacity = s.slotLimit = limit;
        ::testing::internal::CaptureStdout();
        const int32_t status = zlxtest::Steady(*d, s, net);
        (void)::testing::internal::GetCapturedStdout();
        return Run{status, s.NZ, net.PKN};
    };
    const Run largest = solve(1, 20000), diagonal = solve(0, 20000);
    ASSERT_EQ(largest.status, 0);
    ASSERT_EQ(diagonal.status, 0);
    ASSERT_GT(largest.slots, diagonal.slots);
    const Run retried = solve(1, diagonal.slots + 1);
    EXPECT_EQ(retried.status, 0);
    EXPECT_EQ(retried.pressures, diagonal.pressures);
    EXPECT_EQ(solve(1, diagonal.slots - 1).status, 2);
    EXPECT_TRUE(Contains(End(), "NZERX1"));
}

} // namespace
