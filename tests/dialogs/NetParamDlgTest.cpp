// The general network-parameter dialog 300 and its pages on real networks:
// the coordinate reference read again, QUALI against QUABER, the length
// unit only where the table has OPTNMETER, the table list and the
// condensation switch found by its column name.
#include "tests/dialogs/ParamDlgFixture.h"

#include "SOURCE/dialogs/NetParamDlg.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuTables.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace {

class NetParamDlg : public ParamDlgFixture {
protected:
    // Page 305 changes ROTATEANKA to Value and both dialogs are confirmed.
    static void ChangeRotation(const char* Value)
    {
        OnOpen([Value](WINDOW dlg) {
            OnOpen([Value](WINDOW page) {
                EXPECT_EQ("m", Text(page, 2106)) << "radio 6100 was checked";
                Type(page, 1106, Value);
                Click(page, 1);
            });
            Click(dlg, 305);
            Click(dlg, 1);
        });
    }
};

size_t Count(const std::string& Text, const std::string& What)
{
    size_t n = 0;
    for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
        ++n;
    return n;
}

TEST_F(NetParamDlg, RotationChangeReadsTheNetworkAgain)
{
    Network('W', {"ROTATEHYP:N:10:3", "ROTATEANKA:N:10:3", "OPTNMETER:C:1", "CALCDIRTY:C:1"}, {"0", "0", "J", "N"});
    Open();
    const std::string reading = "Reading Network \"";
    ASSERT_EQ(1u, Count(TraceText(), reading));
    // Refused: the network stays open with the new values.
    kit::PushScriptedAnswer(1);
    ChangeRotation("12.5");
    EXPECT_EQ(0, RunNetParamDlog());
    EXPECT_EQ(1u, Count(TraceText(), reading));
    EXPECT_EQ("12.5", StoredParams().at("ROTATEANKA"));
    EXPECT_EQ("N", StoredParams().at("CALCDIRTY")) << "the coordinate page does not mark the network";
    // Confirmed: closed and opened again.
    kit::PushScriptedAnswer(0);
    ChangeRotation("20");
    EXPECT_EQ(0, RunNetParamDlog());
    EXPECT_EQ(2u, Count(TraceText(), reading));
    EXPECT_TRUE(mNetz->mIsOpen);
    EXPECT_EQ("20", StoredParams().at("ROTATEANKA"));
    // Unchanged: nothing is asked.
    ChangeRotation("20");
    EXPECT_EQ(0, RunNetParamDlog());
    EXPECT_EQ(2u, Count(TraceText(), reading));
}

TEST_F(NetParamDlg, QuaberDisablesAndClearsQuali)
{
    Network('G', {"QUALI:C:1", "QUABER:C:1", "KOND_AUS:C:1"}, {"N", "N", "N"});
    Open();
    OnOpen([](WINDOW dlg) {
        OnOpen([](WINDOW page) {
            EXPECT_TRUE(Enabled(page, 1077));
            EXPECT_TRUE(Enabled(page, 1235));
            Click(page, 1077);
            EXPECT_TRUE(Checked(page, 1077));
            EXPECT_FALSE(Enabled(page, 1235)) << "QUALI checked: QUABER is off";
            Click(page, 1077);
            Click(page, 1235);
            EXPECT_TRUE(Checked(page, 1235));
            EXPECT_FALSE(Checked(page, 1077));
            EXPECT_FALSE(Enabled(page, 1077));
            Click(page, 1);
        });
        Click(dlg, 301);
        Click(dlg, 2);
    });
    EXPECT_EQ(0, RunNetParamDlog());
    const auto rec = StoredParams();
    EXPECT_EQ("J", rec.at("QUABER"));
    EXPECT_EQ("N", rec.at("QUALI"));
}

TEST_F(NetParamDlg, LengthUnitOnlyWithItsColumn)
{
    Network('W', {"KTEX:C:20"}, {"Netz"});
    Open();
    OnOpen([](WINDOW dlg) {
        EXPECT_FALSE(Checked(dlg, 6100));
        EXPECT_FALSE(Checked(dlg, 6101));
        EXPECT_EQ("Netz", Text(dlg, 1002));
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunNetParamDlog());
    EXPECT_EQ(0u, StoredParams().count("OPTNMETER"));
    mNetz->CloseNetwork();

    Network('W', {"KTEX:C:20", "OPTNMETER:C:1"}, {"Netz", "N"});
    Open();
    OnOpen([](WINDOW dlg) {
        EXPECT_TRUE(Checked(dlg, 6101));
        Click(dlg, 6100);
        Click(dlg, 1);
    });
    EXPECT_EQ(0, RunNetParamDlog());
    EXPECT_EQ("J", StoredParams().at("OPTNMETER"));
}

TEST_F(NetParamDlg, TableListLines)
{
    Network('W', {"KTEX:C:20"}, {"Netz"});
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3"}, {{"K1", "1", "1"}, {"K2", "2", "2"}});
    Open();
    std::vector<std::string> lines;
    OnOpen([&lines](WINDOW dlg) {
        lines = Lines(dlg, 6200);
        EXPECT_EQ("TEST", Text(dlg, 6500));
        Click(dlg, 2);
    });
    EXPECT_EQ(0, RunNetParamDlog());
    ASSERT_FALSE(lines.empty());
    char nodes[64];
    std::snprintf(nodes, sizeof nodes, "%-16s\t: 2", mNetz->Obj(KNOMNGR)->Name());
    EXPECT_NE(std::find(lines.begin(), lines.end(), nodes), lines.end());
    const std::regex form("^.{16,}\t: \\(?[0-9]+\\)?$");
    for (const std::string& l : lines)
        EXPECT_TRUE(std::regex_match(l, form)) << l;
}

// Page 303 reads the condensation switch by its column name, wherever the
// column stands; without it the condensate values stay disabled.
TEST_F(NetParamDlg, CondensationSwitchByColumnName)
{
    struct Case {
        std::vector<std::string> columns;
        std::vector<std::string> values;
        bool enabled;
    };
    for (const Case& c : {Case{{"RHODAMPF:N:8:3", "KOND_AUS:C:1"}, {"0.6", "J"}, true},
                          Case{{"RHODAMPF:N:8:3", "KOND_AUS:C:1"}, {"0.6", "N"}, false},
                          Case{{"RHODAMPF:N:8:3"}, {"0.6"}, false}}) {
        Network('G', c.columns, c.values);
        Open();
        OnOpen([c](WINDOW dlg) {
            OnOpen([c](WINDOW page) {
                EXPECT_EQ(c.enabled, Enabled(page, 1052));
                EXPECT_EQ(c.enabled, Enabled(page, 2301));
                Click(page, 2);
            });
            Click(dlg, 303);
            Click(dlg, 2);
        });
        EXPECT_EQ(0, RunNetParamDlog());
        mNetz->CloseNetwork();
    }
}

// Pages 301, 303 and 304 enable what the network's medium uses; page 305
// names the unit chosen in dialog 300.
TEST_F(NetParamDlg, PagesFollowTheMedium)
{
    struct Case {
        char medium;
        int page;
        std::vector<int> on, off;
    };
    const std::vector<std::string> columns = {"KOND_AUS:C:1", "RHON:N:8:3", "KPAR:N:8:3", "TA:N:8:2",
                                            "TB:N:8:2", "TS:N:8:2", "TEMPR:N:8:2", "FEUCHTE:N:8:2",
                                            "OPTNMETER:C:1", "RHODAMPF:N:8:3"};
    const std::vector<std::string> values = {"J", "0.8", "1", "10", "20", "-160", "50", "60", "N", "0.6"};
    for (const Case& c : {Case{'G', 301, {1051}, {}}, Case{'W', 301, {}, {1051}},
                          Case{'G', 303, {1016, 1049, 1012, 1052}, {1047, 1048}},
                          Case{'W', 303, {1047, 1048, 1012}, {1016, 1049}},
                          Case{'F', 303, {1047, 1048}, {1012, 3012, 1016}},
                          Case{'W', 304, {1059}, {1071, 4071}}, Case{'F', 304, {1071}, {1059, 2104}},
                          Case{'D', 304, {1071}, {1059}}}) {
        Network(c.medium, columns, values);
        Open();
        OnOpen([c](WINDOW dlg) {
            OnOpen([c](WINDOW page) {
                for (int id : c.on)
                    EXPECT_TRUE(Enabled(page, id)) << c.medium << " page " << c.page << " control " << id;
                for (int id : c.off)
                    EXPECT_FALSE(Enabled(page, id)) << c.medium << " page " << c.page << " control " << id;
                Click(page, 2);
            });
            Click(dlg, c.page);
            Click(dlg, 2);
        });
        EXPECT_EQ(0, RunNetParamDlog());
        mNetz->CloseNetwork();
    }
    // Kilometres chosen in dialog 300 label the coordinate page.
    Network('W', columns, values);
    Open();
    OnOpen([](WINDOW dlg) {
        OnOpen([](WINDOW page) {
            for (int id : {2064, 2065, 2066, 2067, 2069, 2070, 2105, 2106})
                EXPECT_EQ("km", Text(page, id)) << id;
            Click(page, 2);
        });
        EXPECT_TRUE(Checked(dlg, 6101));
        Click(dlg, 305);
        Click(dlg, 2);
    });
    EXPECT_EQ(0, RunNetParamDlog());
}

// A parameter the table lacks keeps its control disabled, also where the
// dialog enables it: the title in dialog 300, QUALI on page 301.
TEST_F(NetParamDlg, ParameterWithoutColumnStaysDisabled)
{
    Network('W', {"QUABER:C:1"}, {"N"});
    Open();
    OnOpen([](WINDOW dlg) {
        EXPECT_FALSE(Enabled(dlg, 1002)) << "no KTEX";
        OnOpen([](WINDOW page) {
            EXPECT_FALSE(Enabled(page, 1077)) << "no QUALI";
            Click(page, 1235);
            Click(page, 1235);
            EXPECT_FALSE(Enabled(page, 1077)) << "no QUALI";
            EXPECT_TRUE(Enabled(page, 1235));
            Click(page, 2);
        });
        Click(dlg, 301);
        Click(dlg, 2);
    });
    EXPECT_EQ(0, RunNetParamDlog());
}

// Menu command 20212 of the file menu opens dialog 300 on the open network.
TEST_F(NetParamDlg, FileMenuCommandOpensIt)
{
    Network('W', {"KTEX:C:20"}, {"Netz"});
    Open();
    MenuItemDef* item = gFileMenuItems;
    while (item->Id != MENU_ITEM_END_ID && item->Id != 20212)
        ++item;
    ASSERT_EQ(20212, item->Id);
    ASSERT_NE(nullptr, item->ItemHandler);
    std::string shown;
    OnOpen([&shown](WINDOW dlg) {
        shown = Text(dlg, 6500);
        Type(dlg, 1002, "Neuer Titel");
        Click(dlg, 1);
    });
    item->ItemHandler(item);
    EXPECT_EQ("TEST", shown);
    EXPECT_EQ("Neuer Titel", StoredParams().at("KTEX"));
}

} // namespace
