// The nodes' set values at a clock time: hourly profiles as a step
// function of the hour that repeats every day, time functions interpolated
// between their points and held at their ends, a flow time function taking
// the place of the node's hourly profile.
#include "MrxFixture.h"

#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxSetValues.h"

#include <vector>

namespace {

using zlxtest::PipeCard;

constexpr float kUnit = 0.84f / 3.6f;   // 1000 m3/h at norm conditions, in kg/s
constexpr float kShift = 10.0f;         // s, the profile look-up's shift

// Feed node S, ordinary nodes A, B and C. A and B have hourly profiles
// (hour h: h x 1000 m3/h), A and C flow functions (C with one point), S a
// pressure function and a profile.
std::string Cards()
{
    std::string first = "/QPR\n", card;
    for (const char* node : {"A", "B", "S"}) {
        std::string a = std::string(node) + std::string(5 - std::string(node).size(), ' ') + " 0000";
        std::string b = std::string(node) + std::string(5 - std::string(node).size(), ' ') + " 1200";
        for (int h = 1; h <= 12; ++h) {
            char field[16];
            std::snprintf(field, sizeof field, "%8d.", h);
            a += std::string(field).substr(1);
            std::snprintf(field, sizeof field, "%8d.", h + 12);
            b += std::string(field).substr(1);
        }
        first += a + "\n" + b + "\n";
    }
    return "/KNO\nS    S\n\n/ROR\n" + PipeCard("S", "A", "500", "1000", "0.1") + "\n" +
           PipeCard("A", "B", "500", "1000", "0.1") + "\n" + PipeCard("B", "C", "500", "1000", "0.1") + "\n\n" +
           first + "\n/QFK\nA    0600 36.01200 72.0\nC    0800  360\n\n/PFK\nS    0600 4.001200 5.00\n\n/END\n";
}

class MrxSetValues : public zlxtest::MrxNetFixture {
protected:
    void SetUp() override
    {
        MrxNetFixture::SetUp();
        Loop(Cards());
        ASSERT_EQ(errors, 0) << log;
        flows.assign(static_cast<size_t>(d->NKNOT) + 1, -1.0f);
        pressures.assign(static_cast<size_t>(d->NKNOT) + 1, -1.0f);
    }
    // The set values at a clock time, as a time step takes them.
    void At(float time)
    {
        SRABEM(*d, time - kShift, flows);
        SRABEF(*d, time, flows, pressures);
    }
    float Flow(const char* name) const { return flows[static_cast<size_t>(FindNode(*d, Word(name)))]; }
    float Pressure(const char* name) const { return pressures[static_cast<size_t>(FindNode(*d, Word(name)))]; }

    std::vector<float> flows, pressures;
};

struct ProfileCase {
    float time;   // s
    int hour;     // the hour slot in force
};

TEST_F(MrxSetValues, HourlyProfilesStepWithTheHourAndRepeatEveryDay)
{
    const std::vector<ProfileCase> cases = {
        {0, 24},              // ten seconds after midnight the day's last hour still holds
        {10, 1},    {3609, 1},  {3610, 2},
        {21605, 6}, {21610, 7}, // 06:00:05 is still hour 6; 06:00:10 begins hour 7
        {86399, 24}, {86410, 1}, {86400 + 21610, 7}, {3 * 86400 + 43210, 13},
    };
    for (const ProfileCase& c : cases) {
        At(c.time);
        EXPECT_NEAR(Flow("B"), -c.hour * kUnit, 1e-5f) << c.time;
        EXPECT_NEAR(Flow("S"), c.hour * kUnit, 1e-5f) << c.time;
    }
}

TEST_F(MrxSetValues, FlowFunctionTakesThePlaceOfTheProfile)
{
    // A: 36.0 at 06:00 and 72.0 at 12:00 (1000 m3/h), withdrawn.
    At(0);
    EXPECT_NEAR(Flow("A"), -36.0f * kUnit, 1e-4f);
    At(21600);
    EXPECT_NEAR(Flow("A"), -36.0f * kUnit, 1e-4f);
    At(32400);
    EXPECT_NEAR(Flow("A"), -54.0f * kUnit, 1e-4f);
    At(43200);
    EXPECT_NEAR(Flow("A"), -72.0f * kUnit, 1e-4f);
    At(86400 + 32400);   // a function does not repeat: its last value holds
    EXPECT_NEAR(Flow("A"), -72.0f * kUnit, 1e-4f);
    // C has one point and no profile: its value at every time.
    for (float t : {0.0f, 28800.0f, 200000.0f}) {
        At(t);
        EXPECT_NEAR(Flow("C"), -3.6f * kUnit, 1e-5f) << t;
    }
}

TEST_F(MrxSetValues, PressureFunctionLeavesTheFlowToTheProfile)
{
    At(32400 + kShift);
    EXPECT_NEAR(Flow("S"), 10.0f * kUnit, 1e-5f);
    EXPECT_NEAR(Pressure("S"), 5.0e5f + (32410.0f - 21600.0f) * 1.0e5f / 21600.0f, 0.1f);
    EXPECT_EQ(Pressure("A"), -1.0f);   // nodes without a pressure function keep theirs
    At(0);
    EXPECT_FLOAT_EQ(Pressure("S"), 5.0e5f);
}

TEST_F(MrxSetValues, NodeWithoutProfileOrFunctionHasNoFlow)
{
    d->KNZFKT[FindNode(*d, Word("C"))] = 0;
    At(50000);
    EXPECT_EQ(Flow("C"), 0.0f);
}

TEST_F(MrxSetValues, TimeBeforeMidnightLiesInTheDayBefore)
{
    SRABEM(*d, -3700.0f, flows);   // 22:58:20 of the day before
    EXPECT_NEAR(Flow("B"), -23.0f * kUnit, 1e-5f);
    SRABEM(*d, -1.0f, flows);
    EXPECT_NEAR(Flow("B"), -24.0f * kUnit, 1e-5f);
}

} // namespace
