// Field-content lists and field-value rules over the sample network with
// coded fields added to its tables: the registry's order and bounds, the
// texts coded values show (by medium), the choice from a list answered by
// a scripted user, which node fields may be edited, and what follows a
// changed value as dbfread reads the tables back.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/editor/FldContentList.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/editor/FldRules.h"
#include "SOURCE/loadprof/TumHolidays.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitTypes.h"
#include "tests/editor/EditorFixture.h"
#include "tests/loadprof/StatesFolderScope.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Creates or extends the sample's tables: "add <file> <fields>" adds
// fields to a table, "new <file> <fields> <record>|<record>..." writes a
// table (records as ";"-separated values in field order).
const char* kTableScript = R"(
import os, sys, dbf
folder = sys.argv[1]
for spec in sys.argv[2:]:
    kind, name, fields, *rest = spec.split('#')
    path = os.path.join(folder, name)
    if kind == 'add':
        t = dbf.Table(path)
        t.open(dbf.READ_WRITE)
        t.add_fields(fields)
        t.close()
        continue
    tmp = os.path.join(folder, 'tmp_table.dbf')
    t = dbf.Table(tmp, fields, codepage='cp1252')
    t.open(dbf.READ_WRITE)
    for rec in (rest[0].split('|') if rest and rest[0] else []):
        values = rec.split(';')
        row = []
        for (fname, value) in zip(t.field_names, values):
            ftype = t.field_info(fname)[0]
            row.append(float(value) if ftype == ord('N') else value)
        t.append(tuple(row))
    t.close()
    os.replace(tmp, path)
)";

// Reads field `name` of record `rec` of a table as dbfread gives it.
std::string DbfField(const std::string& path, const char* name, int rec)
{
    const char* script = "import sys\n"
                         "from dbfread import DBF\n"
                         "r = list(DBF(sys.argv[1], char_decode_errors='replace'))[int(sys.argv[2])]\n"
                         "print(r[sys.argv[3]])\n";
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, path, std::to_string(rec), name}, out)) << out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

std::string Text(int no)
{
    char buf[FLDCONTENT_TEXTSIZE] = {};
    LoadResString(no, buf, sizeof buf);
    return buf;
}

// A list that serves one field of one type and counts its use.
class ProbeList : public CFldContentSelList {
public:
    ProbeList(int type, int16_t fld) : mType(type), mFld(fld) {}
    bool Matches(int type, int16_t fld, int32_t, int) override { return type == mType && fld == mFld; }
    void Choose(int, int16_t, int32_t, char*, int) override {}
    bool ToText(int, int16_t, int32_t, char*) override { return false; }

private:
    int mType;
    int16_t mFld;
};

class FldContentTest : public EditorFixture {
protected:
    void TearDown() override
    {
        gOptnGraf.EditAllFlds = 0;
        EditorFixture::TearDown();
    }

    // The sample network with the coded fields and tables of the tests.
    void OpenCoded(const std::vector<std::string>& moreTables = {})
    {
        const auto sample = mScratch.path() / "SAMPLE";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, sample.string(), "SAMPLE"}, out))
            << out;
        std::vector<std::string> args{zlxtest::kPython, "-c", kTableScript, sample.string(),
                                      "add#ASAMPLE.DBF#DATASRC C(1); WINDKLASSE N(2,0); JAHRMENGE N(10,1)",
                                      "add#SSAMPLE.DBF#VERLEGEART C(2); TXROTATE N(2,0); VOSKSTATUS N(2,0); "
                                      "ZPANF N(8,2); RAISE N(10,3)",
                                      "new#MSAMPLE.TYP#VALUETYP C(1); ISFUTURE C(1); REMOTESTAT N(6,0); "
                                      "ZLXSTATUS N(4,0)#B;Z;0;2|F;P;16364;0"};
        args.insert(args.end(), moreTables.begin(), moreTables.end());
        ASSERT_EQ(0, zlxtest::RunCapture(args, out)) << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", sample, 0));
        mSample = sample;
    }

    int16_t Fld(uint16_t type, const char* name) { return Table(type)->FldNo(name); }

    // Writes text into field `name` of record rec of type's table.
    void Put(uint16_t type, int32_t rec, const char* name, const char* text)
    {
        CKyxDbObj* db = Table(type);
        ASSERT_GE(db->ReadRec(rec), 0);
        db->PutText(db->FldNo(name), text);
        ASSERT_EQ(0, db->RewriteRec());
    }

    // The next selection dialog gets line `line` chosen with OK (-1: Cancel).
    static void AnswerSelection(int line)
    {
        kit::PostToGuiThread([line] {
            const WINDOW win = SelectDlogWin();
            ASSERT_NE(NULL_WIN, win);
            xvt_list_set_sel(xvt_win_get_ctl(win, NLDLG_LIST), line < 0 ? 0 : line, true);
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = short(line < 0 ? 2 : 1);
            xvt_win_dispatch_event(win, &ev);
        });
    }

    std::filesystem::path mSample;
};

} // namespace

TEST_F(FldContentTest, ListsAreFoundInRegistrationOrderInABoundedRegistryBuiltOnce)
{
    OpenCoded();
    EXPECT_EQ(24, ContentListCount());
    BuildContentLists();
    EXPECT_EQ(24, ContentListCount()) << "a second build adds nothing";
    EXPECT_NE(std::string::npos, TraceText().find("sgNewDatListCount == 0")) << TraceText();

    // The electric value-type list stands before the general one: in an
    // electric network it serves VALUETYP, elsewhere the general one does.
    const int16_t valueTyp = Fld(MEASUREPOINTSMNGR, "VALUETYP");
    ASSERT_GT(valueTyp, 0);
    int index = -1;
    mNetz->mMedium = 'E';
    ASSERT_TRUE(FindContentList(MEASUREPOINTSMNGR, 0, valueTyp, 0, &index));
    EXPECT_EQ(6, index);
    mNetz->mMedium = 'G';
    ASSERT_TRUE(FindContentList(MEASUREPOINTSMNGR, 0, valueTyp, 0, &index));
    EXPECT_EQ(7, index);
    EXPECT_FALSE(FindContentList(MEASUREPOINTSMNGR, 0, 0, 0, nullptr)) << "field 0 is checked first";
    EXPECT_FALSE(FindContentList(KNOMNGR, 0, Fld(KNOMNGR, "GEOH"), 0, nullptr));

    // Two lists for one field: the first registered wins.
    FreeContentLists();
    EXPECT_EQ(0, ContentListCount());
    const int16_t geoh = Fld(KNOMNGR, "GEOH");
    ASSERT_TRUE(RegisterContentList(std::make_unique<ProbeList>(KNOMNGR, geoh)));
    ASSERT_TRUE(RegisterContentList(std::make_unique<ProbeList>(KNOMNGR, geoh)));
    EXPECT_EQ(ContentListAt(0), FindContentList(KNOMNGR, 1, geoh, 0, &index));
    EXPECT_EQ(0, index);
    EXPECT_EQ(1, ChooseFldContent(KNOMNGR, 0, geoh, nullptr, 1, 0));

    // A full registry refuses the next list.
    while (ContentListCount() < MAXNEWDATLIST)
        ASSERT_TRUE(RegisterContentList(std::make_unique<ProbeList>(KNOMNGR, 1)));
    EXPECT_FALSE(RegisterContentList(std::make_unique<ProbeList>(KNOMNGR, 2)));
    EXPECT_EQ(MAXNEWDATLIST, ContentListCount());
    EXPECT_EQ(nullptr, ContentListAt(MAXNEWDATLIST));
    EXPECT_FALSE(FindContentList(KNOMNGR, 0, 2, 0, nullptr)) << "the refused list has no entry";
    EXPECT_NE(std::string::npos, TraceText().find("sgNewDatListCount < MAXNEWDATLIST")) << TraceText();
}

TEST_F(FldContentTest, CodedValuesShowTheirListTextsByMedium)
{
    OpenCoded();
    const struct {
        uint16_t type;
        const char* fld;
        char medium;
        const char* stored;
        bool known;
        int textNo; // 0: the text below
        const char* text;
    } cases[] = {
        {MEASUREPOINTSMNGR, "VALUETYP", 'E', "B", true, 6951, nullptr},
        {MEASUREPOINTSMNGR, "VALUETYP", 'V', "b", true, 6951, nullptr},
        {MEASUREPOINTSMNGR, "VALUETYP", 'G', "B", true, 6905, nullptr},
        {MEASUREPOINTSMNGR, "VALUETYP", 'G', ")", true, 6928, nullptr},
        // The electric list serves the field first and does not know F.
        {MEASUREPOINTSMNGR, "VALUETYP", 'E', "F", false, 0, "F"},
        {MEASUREPOINTSMNGR, "VALUETYP", 'W', "F", true, 6900, nullptr},
        {MEASUREPOINTSMNGR, "VALUETYP", 'G', "X", false, 0, "X"},
        {MEASUREPOINTSMNGR, "ISFUTURE", 'W', "p", true, 7751, nullptr},
        {MEASUREPOINTSMNGR, "REMOTESTAT", 'W', "0", true, 0, "OK"},
        {MEASUREPOINTSMNGR, "REMOTESTAT", 'W', "16364", true, 7101, nullptr},
        {MEASUREPOINTSMNGR, "ZLXSTATUS", 'W', "32", true, 7205, nullptr},
        {MEASUREPOINTSMNGR, "ZLXSTATUS", 'W', "3", false, 0, "3"},
        {ABNMNGR, "DATASRC", 'W', "", true, 6600, nullptr},
        {ABNMNGR, "DATASRC", 'W', "h", true, 6603, nullptr},
        {ABNMNGR, "WINDKLASSE", 'W', "0", true, 7762, nullptr},
        {ABNMNGR, "WINDKLASSE", 'W', "-2", true, 7760, nullptr},
        {ABNMNGR, "WINDKLASSE", 'W', "3", false, 0, "3"},
        {LEIMNGR, "VERLEGEART", 'W', "un", true, 5621, nullptr},
        {LEIMNGR, "VERLEGEART", 'W', "OB ", true, 5620, nullptr},
        {LEIMNGR, "VERLEGEART", 'W', "XY", false, 0, "XY"},
        {LEIMNGR, "TXROTATE", 'W', "0", true, 4250, nullptr},
        {LEIMNGR, "VOSKSTATUS", 'W', "2", true, 4281, nullptr},
        {KNOMNGR, "CALCBAD", 'W', "3", true, 4323, nullptr},
        {KNOMNGR, "CALCBAD", 'W', "  ", false, 0, "  "},
    };
    for (const auto& c : cases) {
        mNetz->mMedium = c.medium;
        char text[FLDCONTENT_TEXTSIZE] = {};
        std::snprintf(text, sizeof text, "%s", c.stored);
        const int16_t fld = Fld(c.type, c.fld);
        ASSERT_GT(fld, 0) << c.fld;
        EXPECT_EQ(c.known, FldValueToText(c.type, -1, fld, text)) << c.fld << " " << c.stored;
        EXPECT_EQ(c.textNo ? Text(c.textNo) : std::string(c.text), text) << c.fld << " " << c.stored;
    }
}

TEST_F(FldContentTest, TheDisplayOfACodedValueIsMarkedResolved)
{
    OpenCoded();
    mNetz->mMedium = 'G';
    gOptnEdi.ResolveTagFields = 1;
    CKyxDbObj* db = Table(MEASUREPOINTSMNGR);
    ASSERT_GE(db->ReadRec(0), 0);
    char buf[FLDCONTENT_TEXTSIZE] = {};
    int resolved = 0;
    FormatFldDisplayText(db, db->FldNo("VALUETYP"), buf, MEASUREPOINTSMNGR, nullptr, &resolved);
    EXPECT_EQ(Text(6905), buf);
    EXPECT_EQ(1, resolved);
    FormatFldDisplayText(db, db->FldNo("REMOTESTAT"), buf, MEASUREPOINTSMNGR, nullptr, &resolved);
    EXPECT_EQ("OK", std::string(buf));
    gOptnEdi.ResolveTagFields = 0;
    resolved = 0;
    FormatFldDisplayText(db, db->FldNo("VALUETYP"), buf, MEASUREPOINTSMNGR, nullptr, &resolved);
    EXPECT_EQ("B", std::string(buf)) << "without resolving the stored value shows";
    EXPECT_EQ(0, resolved);
}

TEST_F(FldContentTest, AChoiceFromAListWritesTheKeyButTheBlankEntryKeepsANote)
{
    OpenCoded();
    mNetz->mMedium = 'W';
    const int16_t dataSrc = Fld(ABNMNGR, "DATASRC");
    const int16_t wind = Fld(ABNMNGR, "WINDKLASSE");
    const struct {
        int16_t fld;
        const char* before;
        int line; // -1 Cancel
        int result;
        const char* after;
    } cases[] = {
        {dataSrc, "(mehrere)", 0, 1, "(mehrere)"}, // the blank entry keeps a note in parentheses
        {dataSrc, "N", 0, 1, " "},
        {dataSrc, "(mehrere)", 2, 1, "Y"},
        {dataSrc, "Y", -1, 2, "Y"},
        {wind, "1", 2, 1, "0"}, // the third text is value 0 (key offset 3)
        {wind, "0", 0, 1, "-2"},
    };
    for (const auto& c : cases) {
        char text[FLDCONTENT_TEXTSIZE] = {};
        std::snprintf(text, sizeof text, "%s", c.before);
        AnswerSelection(c.line);
        EXPECT_EQ(1, ChooseFldContent(ABNMNGR, 0, c.fld, text, 0, 0)) << c.before;
        EXPECT_EQ(c.result, gDlgData.Result) << c.before;
        EXPECT_EQ(std::string(c.after), text) << c.before << " line " << c.line;
    }
    EXPECT_EQ(0, ChooseFldContent(ABNMNGR, 0, Fld(ABNMNGR, "KNAM"), nullptr, 1, 0)) << "no list serves KNAM";
}

// The federal state of a consumer: its code shows the state's name from
// the gas load profiles' state table, and the choice offers the names
// sorted and writes the chosen state's code. Without the table the code
// stays and the choice says that the list is not available.
TEST_F(FldContentTest, AConsumersStateShowsItsNameAndIsChosenFromTheSortedStates)
{
    OpenCoded({"add#ASAMPLE.DBF#BUNDESLAND C(4)"});
    const int16_t state = Fld(ABNMNGR, "BUNDESLAND");
    ASSERT_GT(state, 0);
    const zlxtest::StatesFolderScope states(mScratch.path());

    EXPECT_EQ(-1, LoadStatesAndHolidays());
    char text[FLDCONTENT_TEXTSIZE] = "BY";
    EXPECT_FALSE(FldValueToText(ABNMNGR, -1, state, text));
    EXPECT_STREQ("BY", text);
    EXPECT_EQ(1, ChooseFldContent(ABNMNGR, 0, state, text, 0, 0));
    EXPECT_EQ(2, gDlgData.Result);
    EXPECT_STREQ("BY", text);

    std::filesystem::create_directories("TUMProf");
    mScratch.write("TUMProf/BUNLAND.csv", "1;BY;Bayern\r\n2;BE;Berlin\r\n3;BW;Baden-W\xFCrttemberg\r\n");
    ASSERT_EQ(0, LoadStatesAndHolidays());
    std::snprintf(text, sizeof text, "by");
    EXPECT_TRUE(FldValueToText(ABNMNGR, -1, state, text));
    EXPECT_STREQ("Bayern", text);
    std::snprintf(text, sizeof text, "XX");
    EXPECT_FALSE(FldValueToText(ABNMNGR, -1, state, text));
    EXPECT_STREQ("XX", text);
    const struct {
        int line; // -1 Cancel
        int result;
        const char* after;
    } cases[] = {{0, 1, "BW"}, {2, 1, "BE"}, {-1, 2, "BE"}};
    std::snprintf(text, sizeof text, "BY");
    for (const auto& c : cases) {
        AnswerSelection(c.line);
        EXPECT_EQ(1, ChooseFldContent(ABNMNGR, 0, state, text, 0, 0)) << c.line;
        EXPECT_EQ(c.result, gDlgData.Result) << c.line;
        EXPECT_STREQ(c.after, text) << c.line;
    }
}

TEST_F(FldContentTest, NodeFieldsFollowTheirStatusAndAttachments)
{
    OpenCoded();
    // K1 (record 0) feeds at a fixed pressure (FSTATUS "?", DSTATUS "!"),
    // K2 (record 1) has nothing attached, K3 (record 2) has a consumer.
    const struct {
        int32_t rec;
        const char* fld;
        int result;
        int textNo; // the message that refuses, 0 none
    } cases[] = {
        {0, "FSTATUS", 0, 0},    {0, "DSTATUS", 0, 0}, {0, "ZUFLUSS", -1, 1410}, {0, "PMESS", 0, 0},
        {1, "FSTATUS", 0, 0},    {1, "ZUFLUSS", -1, 2992}, {2, "FSTATUS", -1, 1412}, {2, "DSTATUS", 0, 0},
        {2, "PMESS", 0, 0},      {2, "ZUFLUSS", -1, 2992}, {1, "GEOH", 0, 0},
    };
    for (const auto& c : cases) {
        const size_t traced = TraceText().size();
        EXPECT_EQ(c.result, CheckFldEditable(KNOMNGR, c.rec, Fld(KNOMNGR, c.fld), 0)) << c.rec << " " << c.fld;
        const std::string said = TraceText().substr(traced);
        if (c.textNo == 1410) {
            char expect[FLDCONTENT_TEXTSIZE];
            std::snprintf(expect, sizeof expect, Text(1410).c_str(), "K1");
            EXPECT_NE(std::string::npos, said.find(expect)) << said;
        } else if (c.textNo) {
            EXPECT_NE(std::string::npos, said.find(Text(c.textNo))) << c.rec << " " << c.fld << ": " << said;
        }
    }
    const size_t traced = TraceText().size();
    EXPECT_EQ(-1, CheckFldEditable(KNOMNGR, 0, Fld(KNOMNGR, "ZUFLUSS"), 1));
    EXPECT_EQ(traced, TraceText().size()) << "quiet refuses without a message";
    gOptnGraf.EditAllFlds = 1;
    EXPECT_EQ(0, CheckFldEditable(KNOMNGR, 0, Fld(KNOMNGR, "ZUFLUSS"), 0));
    EXPECT_EQ(0, CheckFldEditable(KNOMNGR, 2, Fld(KNOMNGR, "FSTATUS"), 0));
    gOptnGraf.EditAllFlds = 0;
    EXPECT_EQ(-1, CheckFldEditable(KNOMNGR, 7, Fld(KNOMNGR, "FSTATUS"), 1)) << "no record 7";
    EXPECT_EQ(-1, CheckFldEditable(KNOMNGR, 0, 0, 1));

    // A consumer with a yearly amount has its consumption computed.
    Put(ABNMNGR, 0, "JAHRMENGE", "1200");
    EXPECT_EQ(-1, CheckFldEditable(ABNMNGR, 0, Fld(ABNMNGR, "VERBRAUCH"), 1));
    EXPECT_EQ(0, CheckFldEditable(ABNMNGR, 1, Fld(ABNMNGR, "VERBRAUCH"), 1));
}

TEST_F(FldContentTest, AChangedPipeEndHeightRecomputesTheSlope)
{
    OpenCoded();
    // Pipe 1 runs 160 m from K1 (102.5 m) to K2 (101.0 m); its start lies
    // at 110 m now.
    Put(LEIMNGR, 0, "ZPANF", "110");
    EXPECT_EQ(0, FldValueChanged(LEIMNGR, 0, Fld(LEIMNGR, "ZPANF"), 0, "110"));
    const double raise = std::atof(DbfField(Table(LEIMNGR)->Path(), "RAISE", 0).c_str());
    EXPECT_NEAR(56.25, std::abs(raise), 1e-3) << raise;
    // Another field leaves the slope alone.
    Put(LEIMNGR, 0, "ZPANF", "120");
    EXPECT_EQ(0, FldValueChanged(LEIMNGR, 0, Fld(LEIMNGR, "DM"), 0, "200"));
    EXPECT_NEAR(56.25, std::abs(std::atof(DbfField(Table(LEIMNGR)->Path(), "RAISE", 0).c_str())), 1e-3);
    EXPECT_EQ(0, FldValueChanged(LEIMNGR, 9, Fld(LEIMNGR, "ZPANF"), 0, "1")) << "no record 9";
}

TEST_F(FldContentTest, AChangedHouseNumberRenewsTheHouseKey)
{
    OpenCoded({"new#HSAMPLE.DBF#XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24); STRANUM C(10); HAUSNUM C(8); "
               "HAUSNOZUS C(4); HAUSID C(30)#1300;2050;ZH1;17;7;;"});
    ASSERT_EQ(1, Table(HAUMNGR)->RecCount());
    const int32_t keep = gOptnVer.KeepExistingHausIDs;
    gOptnVer.KeepExistingHausIDs = 0;
    Put(HAUMNGR, 0, "HAUSNUM", "9");
    EXPECT_EQ(0, FldValueChanged(HAUMNGR, 0, Fld(HAUMNGR, "HAUSNUM"), 0, "9"));
    EXPECT_EQ("17|9", DbfField(Table(HAUMNGR)->Path(), "HAUSID", 0));
    // A field outside the key leaves it alone.
    Put(HAUMNGR, 0, "HAUSNUM", "11");
    EXPECT_EQ(0, FldValueChanged(HAUMNGR, 0, Fld(HAUMNGR, "ZOLVEXID"), 0, "ZH1"));
    EXPECT_EQ("17|9", DbfField(Table(HAUMNGR)->Path(), "HAUSID", 0));
    gOptnVer.KeepExistingHausIDs = keep;
}

TEST_F(FldContentTest, AnEventsValueUsesTheListOfTheFieldItTargets)
{
    OpenCoded({"add#KSAMPLE.DBF#OUTLETTYP N(2,0)",
               "new#TSAMPLE.EVT#CLIENTID C(20); CLIENTTYP N(4,0); CLIENTNO N(8,0); FIELD C(30); VALUE C(40); "
               "TIME C(20)#K1;1;1;OUTLETTYP;2;202603141530|K2;1;2;GEOH;99;202603141530"});
    ASSERT_EQ(2, Table(EVENTMNGR)->RecCount());
    const int16_t value = Fld(EVENTMNGR, "VALUE");
    const int16_t field = Fld(EVENTMNGR, "FIELD");
    int index = -1;
    ASSERT_TRUE(FindContentList(EVENTMNGR, 1, value, 0, &index));
    EXPECT_EQ(13, index) << "the event-target list";
    EXPECT_FALSE(FindContentList(EVENTMNGR, 2, value, 0, nullptr)) << "GEOH has no list";
    ASSERT_TRUE(FindContentList(EVENTMNGR, 1, field, 0, &index));
    EXPECT_EQ(15, index) << "the field list of events";

    // The value shows and is chosen as the node's outlet kind.
    char text[FLDCONTENT_TEXTSIZE] = "2";
    EXPECT_TRUE(FldValueToText(EVENTMNGR, 0, value, text));
    EXPECT_EQ(Text(5521), text);
    std::snprintf(text, sizeof text, "2");
    AnswerSelection(3);
    EXPECT_EQ(1, ChooseFldContent(EVENTMNGR, 0, value, text, 0, 0));
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ("4", std::string(text)) << "the fourth outlet kind";

    // The FIELD column shows the target field's name as the user reads it.
    std::snprintf(text, sizeof text, "OUTLETTYP");
    EXPECT_TRUE(FldValueToText(EVENTMNGR, 0, field, text));
    EXPECT_STRNE("", text);
}
