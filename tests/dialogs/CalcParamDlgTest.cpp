// The calculation-parameter dialogs on real networks: the kinds offered per
// medium and read back from the switches, the meter days, the checks of a
// diameter optimisation, the load case by its column name, the electrical
// dialog's enabling and the run under an undo lock.
#include "tests/dialogs/ParamDlgFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "platform/kit/DatePicker.h"

#include <string>
#include <vector>

namespace {

class CalcParamDlg : public ParamDlgFixture {
protected:
    // Nodes K1, K2 and one pipe between them with its DIASTATUS.
    void Pipes(const char* DiaStatus)
    {
        Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24"},
              {{"K1", "100", "50", "ZK1"}, {"K2", "200", "50", "ZK2"}});
        Table(LEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "DIASTATUS:C:4"},
              {{"K1", "K2", "1", "2", "ZS1", DiaStatus}});
    }
    // The network's copy of the pipe-type catalogue: one type, chosen or
    // not, with its value 11.
    void PipeTypes(const char* Chosen, const char* Value11)
    {
        std::vector<std::string> columns, row;
        for (int f = 1; f <= 12; ++f) {
            std::string column = "F";
            column += std::to_string(f);
            column += f == 10 ? ":C:1" : f == 8 ? ":C:20" : ":N:8:2";
            columns.push_back(column);
            row.push_back(f == 10 ? Chosen : f == 8 ? "PE 110" : f == 11 ? Value11 : "1");
        }
        Table("RTEST.TBL", columns, {row});
    }
    static std::string KindText(int Kind) { return GetStr1(5899 + Kind); }
};

TEST_F(CalcParamDlg, KindsOfferedByMedium)
{
    struct Case {
        char medium;
        std::vector<int> kinds;
    };
    Network('W', {"CALCDIRTY:C:1"}, {"F"});
    Open();
    for (const Case& c : {Case{'W', {1, 2, 3, 5, 7}}, Case{'O', {1, 2, 3, 5, 7}}, Case{'Q', {1, 2, 3, 5, 7}},
                          Case{'R', {1, 2, 3, 5, 6, 7, 8, 9, 10}}, Case{'G', {1, 2, 3, 4, 5}}}) {
        // The network takes the medium of its parameters when they are read.
        {
            CParamHolder holder;
            ASSERT_TRUE(holder.IsOpen());
            holder.SetFldText(GENFLDMEDI, std::string(1, c.medium).c_str());
            ASSERT_EQ(0, holder.Write());
        }
        ASSERT_EQ(0, mNetz->ReadGenData());
        ASSERT_EQ(c.medium, mNetz->Medium());
        std::vector<std::string> expected;
        for (int k : c.kinds)
            expected.push_back(KindText(k));
        OnOpen([expected, c](WINDOW dlg) {
            EXPECT_EQ(expected, Lines(dlg, 102)) << c.medium;
            EXPECT_EQ(0, xvt_list_get_sel_index(Ctl(dlg, 102))) << "the current kind 1";
            Click(dlg, 2);
        });
        EXPECT_EQ(-1, RunCalcParamDlog()) << "cancelled";
    }
}

TEST_F(CalcParamDlg, KindWrittenAndReadBack)
{
    Network('R', {"RAUBER:C:1", "OPTIDIA:C:1", "CALCDIRTY:C:1"}, {"N", "N", "N"});
    Open();
    OnOpen([](WINDOW dlg) {
        Select(dlg, 102, 6); // R offers 1, 2, 3, 5, 6, 7, 8, ...: line 6 is kind 8
        EXPECT_TRUE(Visible(dlg, 1252)) << "kinds 8 and 10 show the hydraulic zeta";
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    EXPECT_EQ(1, gCalcRunState.StateEst);
    EXPECT_EQ("J", StoredParams().at("RAUBER"));
    EXPECT_EQ(8, GetCalcKind()) << "kind 8 reads back as 8";

    // Switches 1 and 5 are kind 9, or 10 on a network with RAUBER set.
    SetCalcKind(nullptr, 9);
    EXPECT_EQ(10, GetCalcKind());
    mNetz->GenData()->RAUBER = 0;
    EXPECT_EQ(9, GetCalcKind());
    // Every kind clears the switches of the one before and reads back.
    for (int kind = 1; kind <= 10; ++kind) {
        mNetz->GenData()->RAUBER = kind == 8 || kind == 10;
        SetCalcKind(nullptr, kind);
        EXPECT_EQ(kind, GetCalcKind());
        const CCalcRunState& r = gCalcRunState;
        EXPECT_LE(r.Qela + r.Optimise + r.TransientGas + r.Calibrate + r.StateEst + r.WaterQuality, 2);
    }
    // Kind 3 marks the optimisation, and SetCalcKindParams writes it.
    ASSERT_EQ(0, SetCalcKindParams(3));
    const auto rec = StoredParams();
    EXPECT_EQ("J", rec.at("OPTIDIA"));
    EXPECT_EQ("N", rec.at("RAUBER"));
}

TEST_F(CalcParamDlg, MeterDaysZeroShow365)
{
    Network('W', {"METERDAYS:N:4:0"}, {"0"});
    Open();
    OnOpen([](WINDOW dlg) {
        OnOpen([](WINDOW page) {
            EXPECT_EQ("365", Text(page, 1109));
            Click(page, 2);
        });
        Click(dlg, 308);
        Click(dlg, 2);
    });
    EXPECT_EQ(-1, RunCalcParamDlog());
}

// Kind 3 needs chosen pipe types and pipes marked "?"; a failing check
// keeps the dialog open after its message.
TEST_F(CalcParamDlg, DiameterOptimisationChecks)
{
    struct Case {
        const char* chosen;
        const char* status;
        const char* message;
    };
    for (const Case& c : {Case{"T", "", "Keine Leitung ist im Feld DIASTATUS"},
                          Case{"F", "?", "kein Rohrtyp ausgew"}}) {
        Network('W', {"OPTIDIA:C:1"}, {"N"});
        Pipes(c.status);
        PipeTypes(c.chosen, "5");
        Open();
        OnOpen([](WINDOW dlg) {
            Select(dlg, 102, 2); // kind 3
            EXPECT_TRUE(Visible(dlg, 155));
            Click(dlg, 1);
            EXPECT_TRUE(xvt_vobj_is_valid(dlg)) << "the dialog stays open";
            Click(dlg, 2);
        });
        EXPECT_EQ(-1, RunCalcParamDlog());
        EXPECT_NE(Questions().find(c.message), std::string::npos) << c.message;
        mNetz->CloseNetwork();
    }
    // Both present: the user is asked with the two counts, and OK runs.
    Network('W', {"OPTIDIA:C:1"}, {"N"});
    Pipes("?");
    PipeTypes("T", "5");
    Open();
    kit::PushScriptedAnswer(0);
    OnOpen([](WINDOW dlg) {
        Select(dlg, 102, 2);
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    EXPECT_NE(Questions().find("1 Leitungen werden mit 1 Rohrtypen optimiert"), std::string::npos);
    EXPECT_EQ("J", StoredParams().at("OPTIDIA"));
}

// The load case goes into the column LASTFALL wherever it stands; a table
// without it keeps its other fields.
TEST_F(CalcParamDlg, LoadCaseByColumnName)
{
    Table(61, {"GEBIET:C:20", "LASTFALL:C:20"}, {{"Nord", "Winter"}, {"Sued", "Sommer"}, {"West", "Winter"}});
    Network('W', {"KTEX:C:20", "CALCDIRTY:C:1", "BEARBEITER:C:20", "LASTFALL:C:20"}, {"Netz", "N", "Meier", "Sommer"});
    Open();
    OnOpen([](WINDOW dlg) {
        EXPECT_EQ((std::vector<std::string>{GetStr1(100), "Sommer", "Winter"}), Lines(dlg, 1004));
        EXPECT_EQ(1, xvt_list_get_sel_index(Ctl(dlg, 1004))) << "the current load case";
        xvt_list_set_sel(Ctl(dlg, 1004), 2, true);
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    auto rec = StoredParams();
    EXPECT_EQ("Winter", rec.at("LASTFALL"));
    EXPECT_EQ("Meier", rec.at("BEARBEITER")) << "field 4 is not the load case";
    OnOpen([](WINDOW dlg) {
        xvt_list_set_sel(Ctl(dlg, 1004), 0, true);
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    EXPECT_EQ("", StoredParams().at("LASTFALL")) << "the first line is no load case";
    mNetz->CloseNetwork();

    Network('W', {"KTEX:C:20", "CALCDIRTY:C:1", "BEARBEITER:C:20"}, {"Netz", "N", "Meier"});
    Open();
    OnOpen([](WINDOW dlg) {
        xvt_list_set_sel(Ctl(dlg, 1004), 1, true);
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    rec = StoredParams();
    EXPECT_EQ("Meier", rec.at("BEARBEITER"));
    EXPECT_EQ(0u, rec.count("LASTFALL"));
}

TEST_F(CalcParamDlg, LoadCaseListChecksItsControl)
{
    Network('W', {}, {});
    Open();
    EXPECT_EQ(-1, ReadConsumptionAreas()) << "no consumption-area table";
    EXPECT_TRUE(LoadCaseList().empty());
    const WINDOW dlg = xvt_dlg_create_res(WD_MODELESS, 306, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(NULL_WIN, dlg);
    Type(dlg, 1072, "unchanged");
    FillLoadCaseList(Ctl(dlg, 1072), "x");
    EXPECT_EQ("unchanged", Text(dlg, 1072));
    EXPECT_NE(TraceText().find("FillLoadCaseList: no list control"), std::string::npos);
    FillLoadCaseList(Ctl(dlg, 1004), nullptr);
    EXPECT_EQ(0, xvt_list_count_all(Ctl(dlg, 1004)));
    xvt_vobj_destroy(dlg);
}

// Line 0 of list 6200 (load flow) enables the date and disables the
// short-circuit controls; a short-circuit line the reverse.
TEST_F(CalcParamDlg, ElectricalCalculationEnabling)
{
    Network('E',
            {"CALCSHORT:N:2:0", "ZIELSHORT:N:2:0", "POWERVERF:N:2:0", "ZIELSHORT2:N:2:0", "QZVREPORT:C:1",
             "IPSICHER15:C:1", "SPANNTOL6:C:1", "ZEITVON:N:6:2", "SETIMEDATE:C:14"},
            {"1", "1", "0", "0", "N", "N", "N", "8", "20261215000000"});
    Open();
    OnOpen([](WINDOW dlg) {
        EXPECT_EQ(1, xvt_list_get_sel_index(Ctl(dlg, 6200)));
        EXPECT_EQ(1, xvt_list_get_sel_index(Ctl(dlg, 6300)));
        for (int id : {6500, 6300, 1138, 1141, 1142})
            EXPECT_TRUE(Enabled(dlg, id)) << id;
        EXPECT_FALSE(Enabled(dlg, 711));
        Select(dlg, 6200, 0);
        for (int id : {6500, 6300, 1138, 1141, 1142})
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        for (int id : {711, 6400, 1072})
            EXPECT_TRUE(Enabled(dlg, id)) << id;
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    const auto rec = StoredParams();
    EXPECT_EQ("0", rec.at("CALCSHORT"));
    EXPECT_EQ("1", rec.at("ZIELSHORT"));
}

// The dialog runs under an undo lock and gives 0 only for OK; unattended
// it is confirmed at once. The error state of the last calculation
// survives the re-read of the parameters.
TEST_F(CalcParamDlg, RunUnderUndoLockAndOkOnly)
{
    Network('W', {"LASTERRNO:N:2:0", "CALCDIRTY:C:1"}, {"0", "N"});
    Open();
    mNetz->GenData()->LASTERRNO = 1;
    int locked = 0;
    OnOpen([&locked](WINDOW dlg) {
        locked = IsUndoLocked();
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    EXPECT_EQ(1, locked);
    EXPECT_EQ(0, IsUndoLocked());
    EXPECT_EQ(1, mNetz->GenData()->LASTERRNO);
    EXPECT_EQ(0, mNetz->CalcDirty()) << "an unchanged dialog leaves the network unchanged";
    OnOpen([](WINDOW dlg) { Click(dlg, 2); });
    EXPECT_EQ(-1, RunCalcParamDlog());
    kit::SetUnattended(true);
    EXPECT_EQ(0, RunCalcParamDlog());
}

// A date picked in 711 reaches the dialog's handler, which shows the new
// end of the simulated period in 210.
TEST_F(CalcParamDlg, APickedDateReachesTheHandlerAndMovesThePeriodEnd)
{
    Network('W', {"SETIMEDATE:C:14", "CALCDIRTY:C:1"}, {"20261215000000", "N"});
    Open();
    OnOpen([](WINDOW dlg) {
        ASSERT_TRUE(Visible(dlg, 711));
        const std::string before = Text(dlg, 210);
        EXPECT_EQ(std::string::npos, before.find("03.02.2027")) << before;
        ASSERT_TRUE(kit::DatePickerPick(Ctl(dlg, 711), 2027, 2, 3, true));
        EXPECT_NE(std::string::npos, Text(dlg, 210).find("03.02.2027")) << Text(dlg, 210);
        Click(dlg, 2);
    });
    EXPECT_EQ(-1, RunCalcParamDlog());
}

// The choices of the pipe dialog that are no parameters go into the
// calculation run state, which the calculation reads and the next run of
// the dialog shows: the kind, box 103 as the house-connection flag and the
// water-quality boxes as its switches, of which 1202 and 1203 exclude each
// other. The consumption run's letter becomes the yes or no word's first
// letter.
TEST_F(CalcParamDlg, PipeDialogRemembersItsChoices)
{
    Network('W', {"RUNVERBRA3:C:1", "CALCDIRTY:C:1"}, {"J", "N"});
    Open();
    gCalcRunState.BerWA = 1;
    gCalcRunState.BerCA = 0;
    gCalcRunState.HouseAssign = 0;
    OnOpen([](WINDOW dlg) {
        EXPECT_TRUE(Checked(dlg, 1200)) << "BerWA";
        EXPECT_FALSE(Checked(dlg, 103));
        EXPECT_TRUE(Visible(dlg, 249)) << "the network has a letter for the consumption run";
        EXPECT_TRUE(Checked(dlg, 249));
        Select(dlg, 102, 4); // W offers 1, 2, 3, 5, 7: line 4 is kind 7
        EXPECT_TRUE(Visible(dlg, 1200));
        EXPECT_FALSE(Enabled(dlg, 249)) << "a time kind always runs the consumptions";
        Click(dlg, 1202);
        Click(dlg, 1203);
        EXPECT_FALSE(Checked(dlg, 1202)) << "1203 clears 1202";
        Click(dlg, 103);
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    EXPECT_EQ(7, GetCalcKind());
    EXPECT_EQ(1, gCalcRunState.WaterQuality);
    EXPECT_EQ(1, gCalcRunState.HouseAssign);
    EXPECT_EQ(1, gCalcRunState.BerWA);
    EXPECT_EQ(0, gCalcRunState.BerCA);
    EXPECT_EQ(1, gCalcRunState.BerCaRed);
    EXPECT_EQ("J", StoredParams().at("RUNVERBRA3"));
    OnOpen([](WINDOW dlg) {
        EXPECT_EQ(4, xvt_list_get_sel_index(Ctl(dlg, 102))) << "the dialog starts on kind 7";
        EXPECT_TRUE(Checked(dlg, 103));
        EXPECT_TRUE(Checked(dlg, 1203));
        EXPECT_FALSE(Checked(dlg, 1202));
        Select(dlg, 102, 0);
        EXPECT_FALSE(Visible(dlg, 1200));
        Click(dlg, 1203); // hidden with kind 1: not taken
        ASSERT_TRUE(Enabled(dlg, 249));
        Click(dlg, 249);
        EXPECT_FALSE(Checked(dlg, 249));
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    EXPECT_EQ(1, GetCalcKind());
    EXPECT_EQ(0, gCalcRunState.WaterQuality);
    EXPECT_EQ(1, gCalcRunState.BerCaRed) << "the switches change only with the water-quality run";
    EXPECT_EQ("N", StoredParams().at("RUNVERBRA3"));
    EXPECT_NE(Questions().find(GetStr1(2978)), std::string::npos) << "the user is told the consumptions do not run";
}

// Kind 5 needs the table of measured data; kinds 6 and 9 after a failed
// calculation ask first, and the first answer keeps the dialog open.
TEST_F(CalcParamDlg, OkChecksOfMeasuredKinds)
{
    Network('R', {"LASTERRNO:N:2:0", "RAUBER:C:1", "CALCDIRTY:C:1"}, {"1", "N", "N"});
    Open();
    ASSERT_EQ(1, mNetz->GenData()->LASTERRNO);
    OnOpen([](WINDOW dlg) {
        Select(dlg, 102, 3); // R offers 1, 2, 3, 5, 6, ...: line 3 is kind 5
        Click(dlg, 1);
        EXPECT_TRUE(xvt_vobj_is_valid(dlg)) << "no measured data: the dialog stays open";
        Select(dlg, 102, 4); // kind 6
        kit::PushScriptedAnswer(0);
        Click(dlg, 1);
        EXPECT_TRUE(xvt_vobj_is_valid(dlg)) << "the user stopped after the question";
        kit::PushScriptedAnswer(2);
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    const std::string asked = Questions();
    EXPECT_NE(asked.find(GetStr1(3144)), std::string::npos) << asked;
    EXPECT_EQ(2u, [&] {
        size_t n = 0;
        for (size_t at = asked.find(GetStr1(3355)); at != std::string::npos; at = asked.find(GetStr1(3355), at + 1))
            ++n;
        return n;
    }()) << asked;
    EXPECT_EQ(6, GetCalcKind());
    EXPECT_EQ(1, mNetz->GenData()->LASTERRNO) << "the error state survives the re-read";
}

// The date picked in 711 is stored in SETIMEDATE on OK, and the network's
// start date read again from it is that date at the start time.
TEST_F(CalcParamDlg, PickedDateIsStoredAndReadBack)
{
    Network('W', {"SETIMEDATE:C:14", "ZEITVON:N:6:2", "CALCDIRTY:C:1"}, {"20261215000000", "8.3", "N"});
    Open();
    OnOpen([](WINDOW dlg) {
        ASSERT_TRUE(kit::DatePickerPick(Ctl(dlg, 711), 2027, 2, 3, true));
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    const std::string stored = StoredParams().at("SETIMEDATE");
    EXPECT_EQ(14u, stored.size()) << stored;
    char text[64];
    EXPECT_STREQ("03.02.2027 08:30", mNetz->GenData()->StartTime.FormatLocal(text, sizeof text, 4));
}

// The storm-water dialog: the rain choice from USEULER and back, its two
// lists, the engine named on OK, the page of the SWMM5 engine with its
// ponding rule, and the meter box that is stored nowhere.
TEST_F(CalcParamDlg, StormWaterDialog)
{
    Network('S',
            {"USEULER:C:1", "USESWMM5:C:1", "SWMINFILT:N:2:0", "SWMRUNOFF:N:2:0", "EULERNAME:C:20", "SWMPONDING:C:1",
             "SWMAPOND:N:8:2", "CALCDIRTY:C:1"},
            {"N", "J", "1", "0", "Euler2", "N", "0", "N"});
    Open();
    OnOpen([](WINDOW dlg) {
        EXPECT_NE(std::string::npos, Text(dlg, 1).find(" SWMM5")) << Text(dlg, 1);
        EXPECT_TRUE(Checked(dlg, 6100));
        EXPECT_TRUE(Enabled(dlg, 180));
        EXPECT_FALSE(Enabled(dlg, 179));
        EXPECT_FALSE(Enabled(dlg, 1230)) << "no meter records";
        EXPECT_EQ(1, xvt_list_get_sel_index(Ctl(dlg, 1242)));
        EXPECT_EQ(0, xvt_list_get_sel_index(Ctl(dlg, 1243)));
        Click(dlg, 6101);
        EXPECT_TRUE(Enabled(dlg, 179));
        EXPECT_TRUE(Enabled(dlg, 1133));
        EXPECT_FALSE(Enabled(dlg, 180));
        xvt_list_set_sel(Ctl(dlg, 1242), 2, true);
        xvt_list_set_sel(Ctl(dlg, 1243), 1, true);
        OnOpen([](WINDOW page) {
            ASSERT_NE(NULL_WIN, Ctl(page, 1239)) << "the SWMM5 page";
            EXPECT_FALSE(Enabled(page, 1240));
            Click(page, 1239);
            EXPECT_TRUE(Enabled(page, 1240));
            Type(page, 1240, "12.5");
            Click(page, 1);
        });
        Click(dlg, 102);
        EXPECT_EQ("Euler2", Text(dlg, 1133));
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    const auto rec = StoredParams();
    EXPECT_EQ("J", rec.at("USEULER"));
    EXPECT_EQ("2", rec.at("SWMINFILT"));
    EXPECT_EQ("1", rec.at("SWMRUNOFF"));
    EXPECT_EQ("J", rec.at("SWMPONDING"));
    EXPECT_EQ("12.5", rec.at("SWMAPOND"));
}

// A parameter the table lacks keeps its control disabled even where the
// dialog's rules enable it for the chosen kind.
TEST_F(CalcParamDlg, ParameterWithoutColumnStaysDisabled)
{
    Network('W', {"QELASTEP:N:6:2", "CALCDIRTY:C:1"}, {"1", "N"});
    Open();
    OnOpen([](WINDOW dlg) {
        Select(dlg, 102, 1); // kind 2, time-dependent
        EXPECT_TRUE(Enabled(dlg, 1111)) << "QELASTEP";
        EXPECT_FALSE(Enabled(dlg, 1237)) << "no QELALEN";
        EXPECT_TRUE(Enabled(dlg, 2237)) << "its label follows the rule";
        Click(dlg, 2);
    });
    EXPECT_EQ(-1, RunCalcParamDlog());
}

// With a node selected, the fault list offers that node's two lines and the
// record takes the node's name; without one, a stored fault line that no
// longer exists falls back to all nodes.
TEST_F(CalcParamDlg, ElectricalFaultNode)
{
    const std::vector<std::string> columns = {"CALCSHORT:N:2:0", "ZIELSHORT2:N:2:0", "ESHORTKNO:N:8:0",
                                            "ESHORTKNAM:C:20"};
    Network('E', columns, {"1", "2", "0", ""});
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3"}, {{"K1", "1", "1"}, {"K2", "2", "2"}});
    Open();
    OnOpen([](WINDOW dlg) {
        EXPECT_EQ(1u, Lines(dlg, 6500).size());
        EXPECT_EQ(0, xvt_list_get_sel_index(Ctl(dlg, 6500)));
        Click(dlg, 2);
    });
    EXPECT_EQ(-1, RunCalcParamDlog());
    auto* node = dynamic_cast<CDrawGraficObj*>(mNetz->Obj(KNOMNGR)->GetObj(2));
    ASSERT_NE(nullptr, node);
    node->Select();
    OnOpen([](WINDOW dlg) {
        const auto lines = Lines(dlg, 6500);
        ASSERT_EQ(3u, lines.size());
        EXPECT_NE(std::string::npos, lines[1].find("K2")) << lines[1];
        EXPECT_NE(std::string::npos, lines[2].find("K2")) << lines[2];
        EXPECT_EQ(2, xvt_list_get_sel_index(Ctl(dlg, 6500)));
        Select(dlg, 6500, 1);
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunCalcParamDlog());
    const auto rec = StoredParams();
    EXPECT_EQ("K2", rec.at("ESHORTKNAM"));
    EXPECT_EQ("1", rec.at("ZIELSHORT2"));
}

// A value changed on a page stays marked for a new calculation even when
// the dialog itself is then cancelled: the page has written it.
TEST_F(CalcParamDlg, ChangeOnAPageMarksTheNetworkEvenWhenCancelled)
{
    Network('W', {"MAXGEN:N:6:0", "CALCDIRTY:C:1"}, {"100", "N"});
    Open();
    ASSERT_EQ(0, mNetz->CalcDirty());
    OnOpen([](WINDOW dlg) {
        Select(dlg, 102, 2); // kind 3 shows the genetic page's button
        OnOpen([](WINDOW page) {
            Type(page, 1083, "250");
            Click(page, 1);
        });
        Click(dlg, 307);
        Click(dlg, 2);
    });
    EXPECT_EQ(-1, RunCalcParamDlog());
    const auto rec = StoredParams();
    EXPECT_EQ("250", rec.at("MAXGEN"));
    EXPECT_EQ("J", rec.at("CALCDIRTY"));
    EXPECT_EQ(1, mNetz->CalcDirty());
}

} // namespace
