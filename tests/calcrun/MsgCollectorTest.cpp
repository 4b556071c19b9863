// The message collector on an open network: nothing collected reports
// nothing, findings make one message with the count, the type names and
// the first object, a second report is silent, and the parameter text is
// put in after the format was filled, so that its "%" stays a character.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "platform/os/CodePage.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <string>

namespace {

// A text as the program holds it: code page 1252.
std::string Cp(const char* utf8)
{
    return os::Utf8ToCp1252(utf8);
}

class MsgCollectorTest : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        OpenTraceFile();
        Network(3);
        Open();
    }
    // How often the trace shows the message (its line break as a blank).
    size_t Reported(const std::string& text) const
    {
        return Count(TraceText(), "StatusLog2Msg(0x80000, 4): " + text);
    }
};

TEST_F(MsgCollectorTest, NothingCollectedReportsNothing)
{
    CMsgCollector collector(3030, 0x80000, 4, KNOMNGR);
    EXPECT_EQ(0, collector.Report());
    EXPECT_EQ(std::string::npos, TraceText().find("StatusLog2Msg("));
}

TEST_F(MsgCollectorTest, FindingsMakeOneMessageOnce)
{
    {
        CMsgCollector collector(3030, 0x80000, 4, KNOMNGR);
        for (int32_t no : {5, 2, 7})
            EXPECT_EQ(0, collector.Add(KNOMNGR, no));
        EXPECT_EQ(Cp("3 Knoten ohne Geländehöhe\nErstes Objekt: Knoten 5"), collector.Message());
        EXPECT_EQ(0, collector.Report());
        EXPECT_EQ(0, collector.Report());
    }
    EXPECT_EQ(1u, Reported(Cp("3 Knoten ohne Geländehöhe Erstes Objekt: Knoten 5")));
}

// Two types, the collector's own format with "<Param1>", and a parameter
// that holds conversions of its own.
TEST_F(MsgCollectorTest, OwnFormatWithTwoTypesAndAParameter)
{
    CMsgCollector collector(0, 0x80000, 4, KNOMNGR, LEIMNGR);
    collector.SetText("%d %s und %s in <Param1>");
    collector.SetParam("Layer 100%s %d%%");
    collector.Add(LEIMNGR, 4);
    collector.Add(KNOMNGR, 1);
    EXPECT_EQ("2 Knoten und Leitungen in Layer 100%s %d%%\nErstes Objekt: Leitung 4", collector.Message());
    (void)collector.Report();
    EXPECT_EQ(1u, Reported("2 Knoten und Leitungen in Layer 100%s %d%%"));
}

// Reported on destruction: what is left goes out once.
TEST_F(MsgCollectorTest, LeftoversAreReportedByTheDestructor)
{
    {
        CMsgCollector collector(5016, 0x80000, 4, BEHMNGR);
        collector.Add(BEHMNGR, 3);
    }
    EXPECT_EQ(1u, Reported(Cp("1 Behälter fehlerhaft Erstes Objekt: Behälter 3")));
}

} // namespace
