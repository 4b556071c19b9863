// The program end: the balance box of a run ended right after its steady
// state and of one without any gas, the line that counts the steps which
// missed the set accuracy, and the run time per node and step of a run too
// long for a 32-bit count.
#include "MrxFixture.h"

#include "zlxmrx/MrxDefaults.h"

namespace {

using zlxtest::Contains;
using zlxtest::Lines;

class MrxEnd : public zlxtest::MrxRunFixture {
protected:
    // The program and common end of a started run with the given totals;
    // the listing, the log and the console.
    void End(double vanf, double inflow, double outflow, double vend, int32_t missed = 0,
             int32_t steps = 0)
    {
        auto d = Started();
        SetDefaults(*d);
        d->NKNOT = 7;
        d->VANF = vanf;
        d->QZUSUM = inflow;
        d->QABSUM = outflow;
        d->VEND = vend;
        d->NZEPSF = missed;
        d->NZSCHR = steps;
        ::testing::internal::CaptureStdout();
        ProgramEnd(*d, zlxtest::TestClock());
        std::fflush(stdout);
        mConsole = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(CommonEnd(*d), 0);
        listing = Read("MEROXA.PRN");
        log = Read("MEROXA.LOG");
    }
    std::string listing, log;
};

constexpr const char* kRelativeHead = " * Relativer Fehler              =";
constexpr const char* kMissed =
    " ACHTUNG: In     3 Rechenschritten wurde die vorgegebene Genauigkeit ZEPS nicht erreicht";

// /END right after the steady state: the start volume alone, so the whole
// of it is the absolute error and the relative error is 100 %. Every text
// line of the box is 56 characters long and ends in "*".
TEST_F(MrxEnd, EndRightAfterTheSteadyStateShowsOneHundredPercent)
{
    End(double(12345.678f), 0, 0, 0);
    for (const std::string& text : {listing, log}) {
        EXPECT_TRUE(Contains(text, " * Anfangsvolumen                =         12346. Nm3  *\r\n"));
        EXPECT_TRUE(Contains(text, " * Absoluter Fehler Mengenbilanz =         12346. Nm3  *\r\n"));
        EXPECT_TRUE(Contains(text, " * Relativer Fehler              =         100.00 %    *\r\n"
                                   " *******************************************************\r\n"));
        for (const std::string& line : Lines(text)) {
            if (line.rfind(" * ", 0) == 0) {
                EXPECT_EQ(line.size(), 56u) << line;
                EXPECT_EQ(line.back(), '*') << line;
            }
        }
    }
    EXPECT_FALSE(Contains(mConsole, "Mengenbilanz"));
}

// After time steps the error is told against the change of the line pack
// as well: 10 Nm3 of a rise of 90 Nm3 are 11.11 %, while against the start
// volume and inflow they are 0.67 %.
TEST_F(MrxEnd, ErrorAgainstTheLinePackChange)
{
    End(1000, 500, 400, 1090, 0, 12);
    for (const std::string& text : {listing, log}) {
        EXPECT_TRUE(Contains(text, " * Relativer Fehler              =            .67 %    *\r\n"
                                   " * Bezogen auf Volumenaenderung  =          11.11 %    *\r\n"
                                   " *******************************************************\r\n"))
            << text;
    }
}

// Without start volume and inflow the box ends after the absolute error,
// in the listing and in the log, even when gas was drawn.
TEST_F(MrxEnd, NoRelativeErrorWithoutStartVolumeAndInflow)
{
    End(0, 0, 250, 0);
    EXPECT_TRUE(Contains(listing, " * Absoluter Fehler Mengenbilanz =          -250. Nm3  *\r\n"));
    EXPECT_FALSE(Contains(listing, kRelativeHead));
    EXPECT_FALSE(Contains(log, kRelativeHead));
}

// The steps that went on without reaching the set accuracy are counted at
// the end in the listing and the log, and only when there were any.
TEST_F(MrxEnd, StepsThatMissedTheAccuracyAreCountedAtTheEnd)
{
    End(1000, 10, 10, 1000, 3);
    EXPECT_TRUE(Contains(listing, std::string(kMissed) + "\r\n")) << listing;
    EXPECT_TRUE(Contains(log, kMissed));
    EXPECT_FALSE(Contains(mConsole, "Rechenschritten"));
    End(1000, 10, 10, 1000, 0);
    EXPECT_FALSE(Contains(listing, "Rechenschritten"));
    EXPECT_FALSE(Contains(log, "Rechenschritten"));
}

// The count of nodes times steps is formed in 64 bits: 65536 nodes times
// 32768 steps is 2^31, negative in 32 bits.
TEST(MrxEndTime, RunTimePerNodeAndStep)
{
    const struct {
        float runTime;
        int32_t nodes, steps;
        double expected;
    } cases[] = {{3.5f, 4, 10, 0.0875}, {9000.0f, 65536, 32768, 9000.0 / 2147483648.0},
                 {50000.0f, 100000, 50000, 1e-5}, {3.5f, 4, 0, 0.0}, {3.5f, 0, 10, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(MrxTimePerNodeStep(c.runTime, c.nodes, c.steps), c.expected, 1e-6 * c.expected)
            << c.nodes << " x " << c.steps;
}

} // namespace
