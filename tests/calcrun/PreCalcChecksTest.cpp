// The pre-calculation checks on real networks whose tables GDAL writes:
// elements in series refuse the calculation, every other finding is
// reported once per kind and listed in BER.TXT, and the pump check after a
// run names the pumps outside their range.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/CalcEndHooks.h"
#include "SOURCE/calcrun/PreCalcCheckList.h"
#include "SOURCE/calcrun/PreCalcChecks.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/os/CodePage.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// A text as the program holds it: code page 1252.
std::string Cp(const char* utf8)
{
    return os::Utf8ToCp1252(utf8);
}

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

class PreCalcChecks : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        OpenTraceFile();
        gMenuShift = 0;
    }
    void TearDown() override
    {
        gMenuShift = 0;
        CalcNetFixture::TearDown();
    }

    // Link rows from node a to node b (numbers of the row network).
    static std::vector<std::string> LinkRow(int a, int b, const std::string& id)
    {
        return {"K" + std::to_string(a), "K" + std::to_string(b), std::to_string(a), std::to_string(b), id};
    }
    void LinkTable(uint16_t Typ, const std::vector<std::vector<std::string>>& Rows)
    {
        Table(Typ, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24"}, Rows);
    }
    void ForgetMessages() { mTraceStart = TraceText().size(); }
    std::string BerTxt() const { return zlxtest::ScratchDir::read(Temp("BER.TXT")); }
    // The status messages since the last ForgetMessages, as the trace
    // keeps them.
    std::string Messages() const
    {
        std::string out;
        const std::string trace = TraceText().substr(mTraceStart);
        for (size_t at = trace.find("StatusLog2Msg("); at != std::string::npos;
             at = trace.find("StatusLog2Msg(", at + 1))
            out += trace.substr(at, trace.find("\nStatusLog2Msg(", at) - at) + "\n";
        return out;
    }

    size_t mTraceStart = 0;
};

TEST_F(PreCalcChecks, RegulatorStartingWhereAnotherEndsRefusesTheCalculation)
{
    Network(4);
    LinkTable(REGMNGR, {LinkRow(1, 2, "ZR1"), LinkRow(2, 3, "ZR2")});
    Open();
    EXPECT_EQ(-1, RunPreCalcChecks());
    const std::string messages = Messages();
    EXPECT_NE(messages.find("StatusLog2Msg(0x80000, 4): Elemente in Reihe an Knoten 2 \"K2\": Regler 1 endet dort, "
                            "Regler 2 beginnt dort"),
              std::string::npos)
        << messages;
    EXPECT_NE(BerTxt().find("Elemente in Reihe an Knoten 2"), std::string::npos) << BerTxt();
}

TEST_F(PreCalcChecks, RegulatorAfterACheckValveIsRefusedAfterAPipeAccepted)
{
    Network(4);
    LinkTable(RUCKMNGR, {LinkRow(1, 2, "ZV1")});
    LinkTable(REGMNGR, {LinkRow(2, 3, "ZR1")});
    Open();
    EXPECT_EQ(-1, RunPreCalcChecks());
    EXPECT_NE(Messages().find(Cp(": Rückschlagklappen 1 endet dort, Regler 1 beginnt dort")), std::string::npos)
        << Messages();
}

TEST_F(PreCalcChecks, RegulatorAfterAPipeIsAccepted)
{
    Network(4);
    LinkTable(REGMNGR, {LinkRow(2, 3, "ZR1")});
    Open();
    EXPECT_EQ(0, RunPreCalcChecks());
    EXPECT_EQ(std::string::npos, Messages().find("Elemente in Reihe")) << Messages();
}

// Shift-F8 and the later runs of a series tool skip every check; BER.TXT
// of an earlier run is gone either way.
TEST_F(PreCalcChecks, ShiftAndSeriesRunSkipTheChecks)
{
    Network(4);
    LinkTable(REGMNGR, {LinkRow(1, 2, "ZR1"), LinkRow(2, 3, "ZR2")});
    Open();
    for (int pass = 0; pass < 2; ++pass) {
        WriteFile(Temp("BER.TXT"), "old");
        gMenuShift = pass == 0;
        gCalcRunState.SeriesRun = pass == 1;
        EXPECT_EQ(0, RunPreCalcChecks()) << pass;
        EXPECT_FALSE(std::filesystem::exists(Temp("BER.TXT"))) << pass;
    }
    EXPECT_EQ(std::string::npos, Messages().find("Elemente in Reihe"));
}

TEST_F(PreCalcChecks, NodesWithoutHeightAreListedOnlyAmongNodesWithHeights)
{
    Network(3);
    Open();
    CKyxObjArr* nodes = mNetz->Obj(KNOMNGR);
    CFldRef geoh("GEOH");
    for (int32_t i : {1, 2, 3})
        ASSERT_EQ(0, dynamic_cast<CGraficObjwDB*>(nodes->GetObj(i))->SetDouble(geoh, 0));
    EXPECT_EQ(0, RunPreCalcChecks());
    EXPECT_EQ(std::string::npos, Messages().find(Cp("ohne Geländehöhe")));
    ASSERT_EQ(0, dynamic_cast<CGraficObjwDB*>(nodes->GetObj(2))->SetDouble(geoh, 102));
    EXPECT_EQ(0, RunPreCalcChecks());
    const std::string messages = Messages();
    EXPECT_NE(messages.find(Cp("StatusLog2Msg(0x80000, 4): 2 Knoten ohne Geländehöhe Erstes Objekt: Knoten 1")),
              std::string::npos)
        << messages;
    const std::string ber = BerTxt();
    EXPECT_NE(ber.find("Knoten 1: K1\n"), std::string::npos) << ber;
    EXPECT_NE(ber.find("Knoten 3: K3\n"), std::string::npos) << ber;
    EXPECT_EQ(std::string::npos, ber.find("Knoten 2: K2\n")) << ber;
}

// A node with a fixed pressure needs an object that holds it: the
// regulator's outlet does, a plain node does not. The regulator's nodes
// lie at different heights.
TEST_F(PreCalcChecks, FixedNodesAndHeightsAtRegulators)
{
    Network(4);
    LinkTable(REGMNGR, {LinkRow(2, 3, "ZR1")});
    Open();
    CKyxObjArr* nodes = mNetz->Obj(KNOMNGR);
    for (int32_t i : {3, 4})
        dynamic_cast<CKnoObj*>(nodes->GetObj(i))->SetStateBits(KNOSTATE_PRESSFIXED);
    EXPECT_EQ(0, RunPreCalcChecks());
    const std::string messages = Messages();
    EXPECT_NE(messages.find(Cp("StatusLog2Msg(0x40000, 4): 1 Knoten mit Druck- oder Zuflussvorgabe ohne passendes "
                               "Objekt Erstes Objekt: Knoten 4")),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find(Cp("StatusLog2Msg(0x80000, 4): 1 Regler zwischen Knoten verschiedener Höhe")),
              std::string::npos)
        << messages;
    EXPECT_NE(BerTxt().find(Cp("Regler 1 verbindet Knoten verschiedener Höhe\n")), std::string::npos) << BerTxt();
}

// A thermal network without return temperature and supply node gets both
// errors.
TEST_F(PreCalcChecks, ThermalSupply)
{
    Network(3);
    Open();
    mNetz->mMedium = 'H';
    mNetz->GenData()->TEMPR = 0;
    EXPECT_EQ(0, RunPreCalcChecks());
    const std::string messages = Messages();
    EXPECT_NE(messages.find(Cp("StatusLog2Msg(0x80000, 4): Die Temperatur TEMPR der Netzparameter ist 0.")),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find(Cp("StatusLog2Msg(0x80000, 4): Kein Knoten des Wärmenetzes ist Einspeiseknoten")),
              std::string::npos)
        << messages;
}

// Tanks: a level equal to the maximum and a known catalogue type without
// area are accepted; a level just above the maximum and no area without a
// type are faulty; an unknown type is named in BER.TXT with the
// catalogue's message.
TEST_F(PreCalcChecks, TankLevelsAndTypes)
{
    const std::filesystem::path savedMaster = gApplSetup.MASTERDir;
    gApplSetup.MASTERDir = mScratch.path() / "master";
    std::filesystem::create_directories(gApplSetup.MASTERDir);
    const auto made = zlxtest::MakeDbfWithGdal(gApplSetup.MASTERDir, "BEHTABLE",
                                               {"NAME:C:20", "HMAX:N:10:3", "FORM:C:1", "FLAECHE:N:10:3"},
                                               {{"ZYL", "5", "Z", "10"}});
    ASSERT_TRUE(std::filesystem::exists(made));
    BuildTypeTableList();
    Network(6);
    const std::vector<std::string> specs = {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "HIST:N:10:5", "HSTART:N:10:5",
                                            "HMAX:N:10:5", "HMIN:N:10:5", "HSOLL:N:10:5", "FLAECHE:N:10:3",
                                            "BEHTYP:C:20"};
    Table(BEHMNGR, specs,
          {{"K1", "1", "ZB1", "2.5", "0", "2.5", "0.5", "1", "10", ""},
           {"K2", "2", "ZB2", "2.50002", "0", "2.5", "0.5", "1", "10", ""},
           {"K3", "3", "ZB3", "1", "0", "2", "0", "0", "0", "zyl"},
           {"K4", "4", "ZB4", "1", "0", "2", "0", "0", "0", ""},
           {"K5", "5", "ZB5", "1", "0", "2", "0", "0", "10", "UNBEKANNT"}});
    Open();
    EXPECT_EQ(0, RunPreCalcChecks());
    const std::string messages = Messages();
    EXPECT_NE(messages.find(Cp("StatusLog2Msg(0x80000, 4): 2 Behälter fehlerhaft Erstes Objekt: Behälter 2")),
              std::string::npos)
        << messages;
    const std::string ber = BerTxt();
    EXPECT_NE(ber.find(Cp("Behälter 2: unmögliche Füllstände\n")), std::string::npos) << ber;
    EXPECT_NE(ber.find(Cp("Behälter 4: unmögliche Füllstände\n")), std::string::npos) << ber;
    for (const char* ok : {"1: unm", "3: unm", "5: unm", "3: Beh"})
        EXPECT_EQ(std::string::npos, ber.find(ok)) << ok;
    EXPECT_NE(ber.find(Cp("Behälter 5: Behältertyp \"UNBEKANNT\" ist nicht im Behälterkatalog\n")), std::string::npos)
        << ber;
    DeleteTypeTableList();
    gApplSetup.MASTERDir = savedMaster;
}

// The ratio of the longest to the shortest link, with the shortest at
// least MINLEN: 150 / 0.1 passes, 150 / 0.01 is reported as 15000.
TEST_F(PreCalcChecks, LengthRatioWithTheMinimumLength)
{
    struct Case {
        const char* minLen;
        bool reported;
    };
    for (const Case c : {Case{"0.1", false}, Case{"0", true}}) {
        Network(3, {"MINLEN:N:10:3"}, {c.minLen});
        Open();
        CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
        CFldRef rorl("RORL");
        ASSERT_EQ(0, dynamic_cast<CGraficObjwDB*>(pipes->GetObj(1))->SetDouble(rorl, 0.01));
        ASSERT_EQ(0, dynamic_cast<CGraficObjwDB*>(pipes->GetObj(2))->SetDouble(rorl, 150));
        EXPECT_EQ(0, RunPreCalcChecks());
        const std::string messages = Messages();
        const size_t at = messages.find(Cp("StatusLog2Msg(0x40000, 0): Längenverhältnis"));
        EXPECT_EQ(c.reported, at != std::string::npos) << c.minLen << messages;
        if (c.reported) {
            EXPECT_NE(messages.find(Cp("längste 150 (Leitungen 2), kürzeste 0.01 (Leitungen 1), Verhältnis 15000")),
                      std::string::npos)
                << messages;
        }
        mNetz->CloseNetwork();
        ForgetMessages();
    }
}

// PATM outside 0.5 .. 1.5 is an error; a storm-water network skips the
// pressure, height, tank and PATM checks but keeps the others.
TEST_F(PreCalcChecks, AtmosphericPressureAndStormWater)
{
    Network(3, {"PATM:N:10:3"}, {"1.6"});
    Open();
    EXPECT_EQ(0, RunPreCalcChecks());
    EXPECT_NE(Messages().find("StatusLog2Msg(0x80000, 4): PATM = 1.6"), std::string::npos) << Messages();
    ForgetMessages();
    mNetz->mMedium = 'S';
    CKyxObjArr* nodes = mNetz->Obj(KNOMNGR);
    CFldRef geoh("GEOH");
    ASSERT_EQ(0, dynamic_cast<CGraficObjwDB*>(nodes->GetObj(1))->SetDouble(geoh, 0));
    EXPECT_EQ(0, RunPreCalcChecks());
    const std::string messages = Messages();
    EXPECT_EQ(std::string::npos, messages.find("PATM")) << messages;
    EXPECT_NE(messages.find(Cp("1 Knoten ohne Geländehöhe")), std::string::npos) << messages;
}

// Visible layers that are not active are named in one warning.
TEST_F(PreCalcChecks, VisibleInactiveLayersAreNamed)
{
    Network(2);
    Open();
    CProjectMap& layers = mNetz->Data()->ProjectMap();
    layers.Add(7, "Bestand")->mFlags = PRJ_VISIBLE;
    layers.Add(3, "Plan 100%")->mFlags = PRJ_VISIBLE;
    layers.Add(5, "Aus")->mFlags = 0;
    layers.Add(9, "Aktiv")->mFlags = PRJ_VISIBLE | PRJ_ACTIVE;
    EXPECT_EQ(0, RunPreCalcChecks());
    EXPECT_NE(Messages().find("StatusLog2Msg(0x40000, 4): Sichtbare, aber nicht aktive Layer: \"Plan 100%\"; "
                              "\"Bestand\"\n"),
              std::string::npos)
        << Messages();
}

// After a run: a switched-on pump whose flow lies above QMAX is appended
// to BER.TXT after one line break and shown as a warning; a switched-off
// one is not looked at.
TEST_F(PreCalcChecks, PumpOutsideItsRangeAfterTheRun)
{
    Network(3);
    Table(PUMMNGR,
          {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "EIN:C:1", "FLUSS:N:12:4",
           "QMIN:N:12:4", "QMAX:N:12:4", "NENNDREH:N:8:1", "SOLLDREH:N:8:1"},
          {{"K1", "K2", "1", "2", "ZP1", "J", "12", "1", "10", "0", "0"},
           {"K2", "K3", "2", "3", "ZP2", "N", "12", "1", "10", "0", "0"}});
    Open();
    WriteFile(Temp("BER.TXT"), "run\n");
    EXPECT_EQ(0, CheckPumpOperatingRange());
    const std::string ber = BerTxt();
    EXPECT_EQ(0u, ber.find("run\n\nPumpen 1: ")) << ber;
    EXPECT_EQ(std::string::npos, ber.find("Pumpen 2")) << ber;
    EXPECT_NE(Messages().find("StatusLog2Msg(0x40000, 4): Pumpen 1: "), std::string::npos) << Messages();
}

} // namespace
