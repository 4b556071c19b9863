// The program's structure-array lists side by side: each list's name text,
// record size, nested list class, element edit dialog, switches (sorted,
// unique names, editor, check list box) and help context; the record
// fields their names and line texts come from; the import/export
// configurations' nested lists chosen by the exchange kind stored in each
// record, read from a list block built byte by byte; and copies of chart
// definition lists.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/conflists/ZoneList.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/elemdlg/DbfDlogMultipleEdit.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/OdbcSession.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/shell/KonfigDynList.h"
#include "SOURCE/styles/StyleList.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tools/ShortestPathList.h"
#include "SOURCE/watch/WatchFolder.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Window.h"
#include "tests/support/ScratchDir.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

constexpr const char* kGiven = "Gegebene Liste";

class DerivedListsTest : public zlxtest::TablesFixture {
protected:
    // Answers the next string dialog with text and OK.
    static void AnswerString(const char* text)
    {
        kit::PostToGuiThread([text] {
            const WINDOW win = StrDlogWin();
            xvt_vobj_set_title(xvt_win_get_ctl(win, STRDLG_EDIT), text);
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = 1;
            xvt_win_dispatch_event(win, &ev);
        });
    }
    static std::string Le16(int v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }

    // A configuration record of 3674 bytes: the name and the exchange kind.
    static std::string ConfRecord(const char* Name, int Kind)
    {
        std::string rec(IMEXCONF_REC_SIZE, '\0');
        std::memcpy(rec.data(), Name, std::strlen(Name));
        rec.replace(IMEXCONF_KIND_AT, 2, Le16(Kind));
        return rec;
    }

    // A list block of the current configuration format (B.1) with nested
    // lists: record size, nested record size, check record, count, records.
    static std::string Block(int RecSize, int NestedSize, int Count, const std::string& Records)
    {
        static const std::string kDdr("+\x04\0\0\0DDR\0", 9);
        return Le16(RecSize) + Le16(NestedSize) + kDdr + Le16(Count) + Records;
    }

    int Read(CStructArrDlg& List, const std::string& Bytes, int32_t Version = 1801)
    {
        const std::filesystem::path path = mScratch.write("list.bin", Bytes);
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        return List.ReadWrite(0, file, Version);
    }

    // The list block as List writes it in a file of Version.
    std::string Written(CStructArrDlg& List, int32_t Version)
    {
        const std::filesystem::path path = mScratch.path() / "written.bin";
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(path, "wb"));
            EXPECT_EQ(List.ReadWrite(1, file, Version), 0);
            EXPECT_EQ(file.Close(), 0);
        }
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A stored text: its tag, its length with the terminating zero, the text.
    static std::string StoredText(const std::string& Text)
    {
        const auto n = uint32_t(Text.size() + 1);
        return '+' + Le16(int(n & 0xFFFF)) + Le16(int(n >> 16)) + Text + '\0';
    }
};

struct ListRow {
    const char* Class;
    std::function<std::unique_ptr<CStructArrDlg>()> Make;
    int NameText; // 0: the name given to the constructor; -1: named later
    int RecSize;
    int StructArr;
    const std::type_info* Nested; // class of the nested lists, when built
    int Dialog;
    int Sorted, Unique, Editor, CheckList;
    int Help;
};

template <class T, class... A>
std::function<std::unique_ptr<CStructArrDlg>()> Maker(A... Args)
{
    return [=] { return std::make_unique<T>(Args...); };
}

TEST_F(DerivedListsTest, EveryListHasItsSettingsAndRecordSize)
{
    const ListRow rows[] = {
        {"CIMEXConfList", Maker<CIMEXConfList>(), 2825, 3674, 1, &typeid(CIMEXTEXTConfig), 0, 1, 1, 1, 0, 412100},
        {"CStndFilter", Maker<CStndFilter>(), 2312, 1790, 0, nullptr, 0, 1, 1, 0, 0, 0},
        {"CKyxView", Maker<CKyxView>(), 2313, 830, 0, nullptr, 99, 1, 1, 0, 0, 0},
        {"CObjectDefList", Maker<CObjectDefList>(), -1, 154, 1, nullptr, 140, 1, 1, 1, 0, 0},
        {"CObjectFldListDef", Maker<CObjectFldListDef>(kGiven), 0, 528, 0, nullptr, 0, 0, 1, 1, 0, 0},
        {"CReportList", Maker<CReportList>(), 2315, 46, 1, &typeid(CReportLines), 149, 1, 1, 0, 0, 0},
        {"CReportLines", Maker<CReportLines>(kGiven), 0, 1288, 0, nullptr, 0, 0, 1, 1, 0, 10556},
        {"CSceneList", Maker<CSceneList>(kGiven), 0, 74, 0, nullptr, 142, 0, 1, 1, 0, 0},
        {"CSceneList global", Maker<CSceneList>(), -1, 74, 0, nullptr, 142, 0, 1, 1, 0, 0},
        {"CChartDefList", Maker<CChartDefList>(3892, TIMECHARTWIN, 1), 3892, 500, 1, &typeid(CChartLineList), 143,
         1, 1, 0, 0, 0},
        {"CChartDefList U0", Maker<CChartDefList>(3899, SPATIALCHARTWIN, 0), 3899, 500, 1, &typeid(CChartLineList),
         143, 1, 0, 0, 0, 0},
        {"CChartLineList", Maker<CChartLineList>(kGiven), 0, 324, 0, nullptr, 0, 0, 1, 1, 0, 0},
        {"CObjectSelectionsList", Maker<CObjectSelectionsList>(), 2829, 36, 1, &typeid(CObjectRefList), 401, 1, 1, 0,
         0, 0},
        {"CObjectRefList", Maker<CObjectRefList>(kGiven, 1), 0, 44, 0, nullptr, 0, 0, 0, 1, 0, 0},
        {"CObjectRefList by text", Maker<CObjectRefList>(2737, 1), 2737, 44, 0, nullptr, 0, 0, 0, 1, 0, 0},
        {"CObjectRefList chooser", Maker<CObjectRefList>(kGiven, 0), 0, 44, 0, nullptr, 0, 0, 0, 0, 0, 0},
        {"CFindShortestPathList", Maker<CFindShortestPathList>(kGiven), 0, 44, 0, nullptr, 0, 0, 0, 0, 0, 0},
        {"CLogoImageList", Maker<CLogoImageList>(), 2824, 780, 0, nullptr, 0, 0, 0, 1, 0, 0},
        {"COrtsListe", Maker<COrtsListe>(nullptr), 2830, 68, 0, nullptr, 0, 0, 0, 1, 0, 0},
        {"COrtsListe given", Maker<COrtsListe>(kGiven), 0, 68, 0, nullptr, 0, 0, 0, 1, 0, 0},
        {"CFloatValsList", Maker<CFloatValsList>(kGiven), 0, 8, 0, nullptr, 0, 0, 0, 1, 0, 0},
        {"CZLXWatchFolder", Maker<CZLXWatchFolder>(), 3202, 1628, 0, nullptr, 0, 0, 1, 1, 0, 0},
        {"CImExBatchList", Maker<CImExBatchList>(), 3254, 38, 1, &typeid(CImExBatchEntries), 202, 1, 1, 0, 0, 0},
        {"CImExBatchEntries", Maker<CImExBatchEntries>(kGiven), 0, 644, 0, nullptr, 0, 0, 1, 1, 0, 0},
        {"CDgStringList", Maker<CDgStringList>(kGiven), 0, 36, 0, nullptr, 0, 0, 0, 1, 0, 0},
        {"CUserList", Maker<CUserList>(), 3741, 66, 0, nullptr, 0, 1, 1, 1, 0, 0},
        // The media records hold the running program's calculation hooks
        // and are never stored, so their size is that of the memory form.
        {"CStyleMngr", [] { return std::make_unique<CStyleList>(gStyleMngr); }, 2183, 4, 0, nullptr, 0, 0, 0, 1, 1,
         0},
        {"CMediaList", Maker<CMediaList>(nullptr, nullptr), 2828, int(sizeof(MediumDef)), 0, nullptr, 0, 0, 1, 0, 0,
         0},
        {"CKonfigDynList", Maker<CKonfigDynList>(), 3128, 284, 0, nullptr, 193, 0, 0, 1, 0, 0},
        {"CDbfDlogMultipleEdit", Maker<CDbfDlogMultipleEdit>(kGiven, 611), 0, 4, 0, nullptr, 611, 1, 0, 1, 0, 0},
        {"CIMEXConfig", Maker<CIMEXConfig>(kGiven, 135, 1), 0, 2934, 1, nullptr, 135, 1, 0, 1, 0, 0},
        {"CIMEXTEXTConfig", Maker<CIMEXTEXTConfig>(kGiven), 0, 2934, 1, &typeid(CIMEXTEXTTableFlds), 135, 0, 0, 1, 0,
         412200},
        {"CIMEXODBCConfig", Maker<CIMEXODBCConfig>(kGiven), 0, 2934, 1, &typeid(CIMEXODBCTableFlds), 138, 0, 0, 1, 0,
         412320},
        {"CIMEXDBFConfig", Maker<CIMEXDBFConfig>(kGiven), 0, 2934, 1, &typeid(CIMEXDBFFields), 168, 0, 0, 1, 0,
         412600},
        {"CSDFIMEXConfig", Maker<CSDFIMEXConfig>(kGiven), 0, 2934, 1, &typeid(CIMEXDBFFields), 168, 0, 0, 1, 0,
         412600},
        {"CIMEXTEXTTableFlds", Maker<CIMEXTEXTTableFlds>(kGiven), 0, 1220, 0, nullptr, 0, 0, 0, 1, 0, 412230},
        {"CIMEXODBCTableFlds", Maker<CIMEXODBCTableFlds>(kGiven), 0, 2080, 0, nullptr, 0, 0, 0, 1, 0, 0},
        {"CIMEXDBFFields", Maker<CIMEXDBFFields>(kGiven), 0, 1200, 0, nullptr, 0, 0, 0, 1, 0, 50250},
    };
    for (const ListRow& r : rows) {
        SCOPED_TRACE(r.Class);
        std::unique_ptr<CStructArrDlg> list = r.Make();
        if (r.NameText > 0) {
            EXPECT_STREQ(list->GetListName(), GetStr1(r.NameText));
        } else if (r.NameText == 0) {
            EXPECT_STREQ(list->GetListName(), kGiven);
        }
        EXPECT_EQ(list->Size(), r.RecSize);
        EXPECT_EQ(list->mMaxNameLen, 30);
        EXPECT_EQ(list->mDataIsStructArr, r.StructArr);
        if (r.Nested) {
            const std::unique_ptr<CStructArrDlg> sub = list->NewListEntry("Eintrag", 0);
            ASSERT_NE(sub, nullptr);
            const CStructArrDlg& made = *sub;
            EXPECT_EQ(typeid(made), *r.Nested) << typeid(made).name();
            EXPECT_STREQ(sub->GetListName(), "Eintrag");
        }
        EXPECT_EQ(list->mArrEditDlogNo, r.Dialog);
        EXPECT_EQ(list->mSorted, r.Sorted);
        EXPECT_EQ(list->mUniqueNames, r.Unique);
        EXPECT_EQ(list->mOkCancel, r.Editor);
        EXPECT_EQ(list->mCheckedListBox, r.CheckList);
        EXPECT_EQ(list->HelpId(), r.Help);
    }
    // The objects of a selection are edited in their own list.
    EXPECT_EQ(CObjectSelectionsList().NewListEntry("Auswahl", 0)->mOkCancel, 1);
    // The object definitions keep their field lists in the definitions.
    static_assert(std::is_same_v<decltype(CObjectDef::mFlds), CObjectFldListDef>);
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

// Lists whose entries carry their names elsewhere than at byte 0, and the
// lists every user may change.
TEST_F(DerivedListsTest, NamesAndLineTextsComeFromTheirRecordFields)
{
    const auto placed = [](int Size, int At, const char* Text) {
        std::string rec(size_t(Size), 'x');
        rec.replace(size_t(At), std::strlen(Text) + 1, std::string(Text) + '\0');
        return rec;
    };
    CStndFilter filters;
    ASSERT_EQ(filters.AppendData(placed(1790, 1572, "Druckzonen").data(), 1), 0);
    ASSERT_EQ(filters.AppendData(placed(1790, 1572, "Leitungen DN100").data(), 1), 0);
    EXPECT_STREQ(filters.Name(1), "Leitungen DN100");
    EXPECT_EQ(filters.FindName("DRUCKZONEN", -1), 0);

    CKyxView views;
    ASSERT_EQ(views.AppendData(placed(830, 18, "Innenstadt").data(), 1), 0);
    EXPECT_STREQ(views.Name(0), "Innenstadt");
    // A name that fills its field is cut before the field's last byte.
    ASSERT_EQ(views.AppendData(std::string(830, 'N').data(), 1), 0);
    EXPECT_EQ(std::string(views.Name(1)), std::string(31, 'N'));

    CLogoImageList logos;
    ASSERT_EQ(logos.AppendData(placed(780, 517, "C:\\Logos\\Stadtwerke.bmp").data(), 1), 0);
    char line[256];
    EXPECT_STREQ(logos.LineText(line, 0), "C:\\Logos\\Stadtwerke.bmp");
    // A text running to the record's end stays within the record.
    ASSERT_EQ(logos.AppendData(std::string(780, 'L').data(), 1), 0);
    EXPECT_EQ(std::string(logos.LineText(line, 1)), std::string(255, 'L'));

    // A scene's name is the record's first field.
    CSceneList scenes;
    ASSERT_EQ(scenes.Insert(-1, "Sommer", 7, 1), 0);
    ASSERT_EQ(scenes.Insert(0, "Winter", 8, 1), 0);
    scenes.SetName(1, "Sommer 2");
    EXPECT_STREQ(scenes.Name(0), "Winter");
    EXPECT_STREQ(scenes.Name(1), "Sommer 2");
    // Read by value: the packed record's field is not aligned for a reference.
    EXPECT_EQ(int32_t{scenes.Scene(1)->ID}, 7);
    EXPECT_EQ(scenes.FindName("sommer 2", -1), 1);

    // Filters, views, scenes and chart definitions are open to every user;
    // the other lists only to administrators (level 1).
    CChartDefList charts(3892, TIMECHARTWIN, 1);
    const int savedLevel = gCurUserLevel;
    gCurUserLevel = 2;
    for (CStructArrDlg* list : {static_cast<CStructArrDlg*>(&filters), static_cast<CStructArrDlg*>(&views),
                                static_cast<CStructArrDlg*>(&scenes), static_cast<CStructArrDlg*>(&charts)})
        EXPECT_EQ(list->IsProtected(), 0) << list->GetListName();
    EXPECT_EQ(logos.IsProtected(), 1);
    gCurUserLevel = savedLevel;
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();

    // Report lines have no names.
    CReportLines lines("Bericht");
    ASSERT_EQ(lines.AppendData(nullptr, 1), 0);
    EXPECT_STREQ(lines.Name(0), "");
    EXPECT_NE(Trace().find("*** Internal Error: \"No Name()\""), std::string::npos) << Trace();
}

// A duplicated watch folder takes its new name.
TEST_F(DerivedListsTest, WatchFolderTakesTheNameOfItsDuplicate)
{
    CZLXWatchFolder folders;
    ASSERT_EQ(folders.NewEntry("Eingang", 0), 0);
    ASSERT_EQ(folders.NewEntry("Eingang_1", 1), 0);
    folders.CopyElement(1, 0);
    folders.SetName(1, "Eingang_1");
    EXPECT_STREQ(folders.Name(0), "Eingang");
    EXPECT_STREQ(folders.Name(1), "Eingang_1");
    EXPECT_EQ(folders.Folder(1)->Active, 1);
}

// Each stored exchange kind makes its own table list with its dialog and
// help context; the dBASE family answers by the owning configuration.
TEST_F(DerivedListsTest, ConfigurationsMakeTheTableListOfTheirKind)
{
    const struct {
        int Kind;
        const std::type_info& Tables;
        const std::type_info& Fields;
        int Dialog, TablesDialog, Help, CanExport;
    } kinds[] = {
        {IMEXKIND_TEXT, typeid(CIMEXTEXTConfig), typeid(CIMEXTEXTTableFlds), 134, 135, 412200, 1},
        {IMEXKIND_ODBC, typeid(CIMEXODBCConfig), typeid(CIMEXODBCTableFlds), 137, 138, 412320, 1},
        {IMEXKIND_SHAPE, typeid(CIMEXDBFConfig), typeid(CIMEXDBFFields), 167, 168, 412410, 0},
        {IMEXKIND_MAPINFO, typeid(CIMEXDBFConfig), typeid(CIMEXDBFFields), 167, 168, 412510, 0},
        {IMEXKIND_DBF, typeid(CIMEXDBFConfig), typeid(CIMEXDBFFields), 167, 168, 412600, 1},
        {IMEXKIND_SDF, typeid(CSDFIMEXConfig), typeid(CIMEXDBFFields), 167, 168, 412600, 1},
    };
    // Each configuration's table list is stored empty, with the field
    // records' size of its kind (text 1220).
    std::string records, nested;
    for (const auto& k : kinds) {
        records += ConfRecord(("Def " + std::to_string(k.Kind)).c_str(), k.Kind);
        nested += Block(IMEXTABLE_REC_SIZE, IMEXTEXTFLD_REC_SIZE, 0, "");
    }
    CIMEXConfList list;
    ASSERT_EQ(Read(list, Block(IMEXCONF_REC_SIZE, IMEXTABLE_REC_SIZE, 6, records) + nested), 0) << Trace();
    ASSERT_EQ(list.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const auto& k = kinds[i];
        SCOPED_TRACE(k.Kind);
        EXPECT_EQ(list.ListEntrySubTyp(i), k.Kind);
        EXPECT_EQ(list.ArrEditDlogNo(i), k.Dialog);
        auto* tables = dynamic_cast<CIMEXConfig*>(list.StructArr(i));
        ASSERT_NE(tables, nullptr);
        EXPECT_EQ(typeid(*tables), k.Tables);
        EXPECT_STREQ(tables->GetListName(), list.Name(i));
        EXPECT_EQ(tables->ArrEditDlogNo(0), k.TablesDialog);
        EXPECT_EQ(tables->HelpId(), k.Help);
        EXPECT_EQ(tables->CanExport(), k.CanExport);
        const std::unique_ptr<CStructArrDlg> fields = tables->NewListEntry("Tabelle", 0);
        ASSERT_NE(fields, nullptr);
        const CStructArrDlg& made = *fields;
        EXPECT_EQ(typeid(made), k.Fields);
    }
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

TEST_F(DerivedListsTest, AnUnknownExchangeKindFailsTheRead)
{
    CIMEXConfList list;
    const std::string block = Block(IMEXCONF_REC_SIZE, IMEXTABLE_REC_SIZE, 2,
                                    ConfRecord("Text", IMEXKIND_TEXT) + ConfRecord("Neu", 6)) +
                              Block(IMEXTABLE_REC_SIZE, IMEXTEXTFLD_REC_SIZE, 0, "");
    EXPECT_EQ(Read(list, block), -1);
    // The entry read completely stays.
    EXPECT_EQ(list.Count(), 1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("CIMEXConfList::NewListEntry: unknown exchange kind"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Data(i)->StructArr = NewListEntry(Data(i)->Name, ListEntrySubTyp(i))"), std::string::npos)
        << trace;
}

// The places of the table and field parts the exchange reaches through
// the lists, and the element type of the owning table.
TEST_F(DerivedListsTest, TablesAndFieldsFindTheirParts)
{
    CIMEXConfList list;
    std::string rec = ConfRecord("Ex", IMEXKIND_ODBC);
    ASSERT_EQ(list.AppendData(rec.data(), 1), 0);
    ASSERT_EQ(list.CStructArrDlg::InitEntry(0, nullptr), 0);
    auto* tables = dynamic_cast<CIMEXODBCConfig*>(list.StructArr(0));
    ASSERT_NE(tables, nullptr);
    std::string table(IMEXTABLE_REC_SIZE, '\0');
    table.replace(0, 6, "Rohre\0", 6);
    table.replace(IMEXTABLE_TYP_AT, 2, Le16(2));
    ASSERT_EQ(tables->AppendData(table.data(), 1), 0);
    ASSERT_EQ(tables->CStructArrDlg::InitEntry(0, nullptr), 0);
    auto* tableRec = static_cast<unsigned char*>(tables->Data(0));
    EXPECT_EQ(tables->TableTyp(0), 2);
    EXPECT_EQ(tables->TableOptions(0), tableRec + 1142);

    auto* fields = dynamic_cast<CIMEXODBCTableFlds*>(tables->StructArr(0));
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->AppendData(nullptr, 1), 0);
    auto* fieldRec = static_cast<unsigned char*>(fields->Data(0));
    EXPECT_EQ(fields->Typ(), 2);
    EXPECT_EQ(fields->FldRef(0), fieldRec + 656);
    EXPECT_EQ(fields->FldOptions(0), fieldRec + 952);
    EXPECT_EQ(fields->TableOptions(), tableRec + 1142);

    CIMEXTEXTTableFlds text("T");
    CIMEXDBFFields dbf("D");
    ASSERT_EQ(text.AppendData(nullptr, 1), 0);
    ASSERT_EQ(dbf.AppendData(nullptr, 1), 0);
    EXPECT_EQ(text.FldRef(0), static_cast<unsigned char*>(text.Data(0)) + 18);
    EXPECT_EQ(text.FldOptions(0), static_cast<unsigned char*>(text.Data(0)) + 92);
    EXPECT_EQ(dbf.FldRef(0), static_cast<unsigned char*>(dbf.Data(0)));
    EXPECT_EQ(dbf.FldOptions(0), static_cast<unsigned char*>(dbf.Data(0)) + 72);
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();

    // The base of the table lists knows no tables.
    CIMEXConfig bare("B", 0, 0);
    ASSERT_EQ(bare.AppendData(nullptr, 1), 0);
    EXPECT_EQ(bare.TableTyp(0), 0);
    EXPECT_EQ(bare.TableOptions(0), nullptr);
    EXPECT_NE(Trace().find("*** Internal Error: \"! Count()\""), std::string::npos) << Trace();
}

// Zones are records of a 32-byte name and a little-endian int32 on/off
// value; the list without a name of its own takes text 3227 when it is
// read.
TEST_F(DerivedListsTest, ZonesReadAndWriteTheirRecords)
{
    std::string recs(std::string("Nord").append(28, '\0') + std::string("\x01\0\0\0", 4));
    recs += std::string(32, 'Z') + std::string("\0\0\0\0", 4);
    static const std::string kDdr("+\x04\0\0\0DDR\0", 9);
    CDgStringList zones;
    ASSERT_EQ(Read(zones, Le16(ZONELIST_REC_SIZE) + kDdr + Le16(2) + recs), 0);
    ASSERT_EQ(zones.Count(), 2);
    EXPECT_STREQ(zones.GetListName(), "");
    EXPECT_EQ(zones.At(0).Value, 1);
    // A name filling its field is cut before the field's last byte.
    EXPECT_EQ(std::string(zones.At(1).Name), std::string(31, 'Z'));
    EXPECT_EQ(zones.At(1).Value, 0);
    EXPECT_EQ(zones.Find("NORD"), 0);
    EXPECT_EQ(zones.Find(std::string(32, 'Z').c_str()), -1);

    // Through the configuration entry the list takes its name; adding
    // keeps the existing zones and appends the new one.
    CDgStringList more;
    more.Add("nord", 0);
    more.Add("S\xFC" "d", -2);
    const std::filesystem::path path = mScratch.path() / "zones.bin";
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(more.ReadWrite(1, file, 1801, SA_MODE_REPLACE), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    ASSERT_EQ(zones.ReadWrite(0, file, 1801, SA_MODE_ADD), 0);
    EXPECT_STREQ(zones.GetListName(), GetStr1(3227));
    ASSERT_EQ(zones.Count(), 3);
    EXPECT_EQ(zones.At(0).Value, 1);
    EXPECT_STREQ(zones.At(2).Name, "S\xFC" "d");
    EXPECT_EQ(zones.At(2).Value, -2);
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

// A zone switched off lists in brackets; names are found without regard
// to case after the OEM umlauts were converted; check box 22 of the dialog
// switches the selected zone and shows its state.
TEST_F(DerivedListsTest, ZonesListSwitchedOffInBracketsAndCheckBox22SwitchesThem)
{
    CDgStringList zones("Zonen");
    zones.Add("Nord", 1);
    zones.Add("S\xFC" "d", 0);
    char line[256];
    EXPECT_STREQ(zones.LineText(line, 0), "Nord");
    EXPECT_STREQ(zones.LineText(line, 1), "(S\xFC" "d)");
    for (const auto& [text, found] : std::vector<std::pair<std::string, int>>{
             {"NORD", 0}, {"s\xDC" "D", 1}, {"S\x81" "d", 1}, {"Sud", -1}, {"", -1}}) {
        EXPECT_EQ(FindListText(zones, text.c_str()), found) << text;
    }
    EXPECT_STREQ(zones.At(1).Name, "S\xFC" "d") << "the search leaves the list as it was";

    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const std::unique_ptr<void, void (*)(void*)> app(&config, [](void*) { xvt_app_destroy(); });
    ASSERT_EQ(zones.OpenDlog(nullptr, 1), 0);
    const WINDOW win = zones.GetWin();
    ASSERT_NE(win, NULL_WIN);
    const WINDOW box = xvt_win_get_ctl(win, SADLG_CHECK1);
    EXPECT_TRUE(xvt_vobj_is_visible(box));
    EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(win, SADLG_EDIT)));
    char title[64] = {};
    EXPECT_STREQ(xvt_vobj_get_title(box, title, sizeof title), GetStr1(3203));
    zones.SelectLine(1);
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = 10;
    xvt_win_dispatch_event(win, &ev);
    EXPECT_TRUE(xvt_vobj_is_enabled(box));
    EXPECT_FALSE(xvt_ctl_is_checked(box));
    ev.v.ctl.id = SADLG_CHECK1;
    xvt_win_dispatch_event(win, &ev);
    EXPECT_EQ(zones.At(1).Value, 1);
    EXPECT_TRUE(xvt_ctl_is_checked(box));
    EXPECT_STREQ(xvt_list_get_elt(zones.ListCtl(), 1, title, sizeof title), "S\xFC" "d");
    zones.CloseDlog(SADLG_OK, 0);
}

// Choosing a selection makes it the current profile, of which only node
// references stay (without a network none resolves); New is offered only
// while the current profile holds objects.
TEST_F(DerivedListsTest, UsingASelectionKeepsOnlyNodesAndNewNeedsACurrentProfile)
{
    CObjectSelectionsList selections;
    CClientID ref;
    ref.SetName("K 1");
    gCurrentZlxlsObjList.Clear();
    ASSERT_EQ(gCurrentZlxlsObjList.NewEntry("", 1), 0);
    ASSERT_EQ(gCurrentZlxlsObjList.SetEntry(0, ref), 0);
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const std::unique_ptr<void, void (*)(void*)> app(&config, [](void*) { xvt_app_destroy(); });
    AnswerString("Nord");
    ASSERT_EQ(selections.NewEntry("Neu 1", 0), 0);
    ASSERT_EQ(selections.StructArr(0)->Count(), 1);
    ASSERT_EQ(selections.UseEntry(0), 0);
    EXPECT_EQ(gCurrentZlxlsObjList.Count(), 0);
    EXPECT_EQ(selections.StructArr(0)->Count(), 1) << "the selection keeps its references";

    for (int current : {0, 1}) {
        SCOPED_TRACE(current);
        if (current) {
            ASSERT_EQ(gCurrentZlxlsObjList.NewEntry("", 1), 0);
            ASSERT_EQ(gCurrentZlxlsObjList.SetEntry(0, ref), 0);
        }
        ASSERT_EQ(selections.OpenDlog(nullptr, 1), 0);
        EXPECT_EQ(xvt_vobj_is_enabled(xvt_win_get_ctl(selections.GetWin(), SADLG_NEW)), current == 1);
        selections.CloseDlog(SADLG_CANCEL, 0);
    }
    gCurrentZlxlsObjList.Clear();
}

// Object selections in graphic files: each selection's references stored
// by their ID names (the list form from 4.3), long names held whole; a
// selection made now takes the current profile's objects and keeps them.
TEST_F(DerivedListsTest, ObjectSelectionsKeepTheirReferencesByName)
{
    static const std::string kDdr("+\x04\0\0\0DDR\0", 9);
    const std::string longName = "HAUSANSCHLUSS Kirchstrasse 12a Hinterhaus";
    const auto head = [](const char* Name) {
        std::string rec(36, '\0');
        std::memcpy(rec.data(), Name, std::strlen(Name));
        return rec;
    };
    const std::string block = Le16(36) + Le16(OBJREF_REC_SIZE) + kDdr + Le16(2) + head("Nord") + head("S\xFC" "d") +
                              kDdr + Le16(2) + StoredText("K 1") + StoredText(longName) + kDdr + Le16(0);
    CObjectSelectionsList selections;
    ASSERT_EQ(Read(selections, block, 403), 0) << Trace();
    ASSERT_EQ(selections.Count(), 2);
    auto* north = dynamic_cast<CObjectRefList*>(selections.StructArr(0));
    ASSERT_NE(north, nullptr);
    ASSERT_EQ(north->Count(), 2);
    EXPECT_STREQ(north->Entry(0)->Name(), "K 1");
    EXPECT_STREQ(north->Entry(1)->Name(), longName.c_str());
    // The long name stands in its record as the marker byte.
    EXPECT_EQ(static_cast<unsigned char*>(north->Data(1))[OBJREF_NAME_AT], OBJREF_LONG_MARKER);
    // Without network no reference is found again.
    char line[256];
    EXPECT_STREQ(north->LineText(line, 0), "???");
    EXPECT_EQ(north->GetClientID(0)->mTyp, 0);
    EXPECT_EQ(Written(selections, 403), block);

    // Cancel returns to the names of the saved copy.
    ASSERT_EQ(selections.MakeSaveData(), 0);
    north->DeleteAll();
    ASSERT_EQ(selections.RestoreData(), 0);
    selections.DropSaveData();
    north = dynamic_cast<CObjectRefList*>(selections.StructArr(0));
    ASSERT_NE(north, nullptr);
    ASSERT_EQ(north->Count(), 2);
    EXPECT_STREQ(north->Entry(1)->Name(), longName.c_str());

    // A new selection copies the current profile, which may change later.
    CClientID ref;
    ref.SetName(longName.c_str());
    ASSERT_EQ(gCurrentZlxlsObjList.NewEntry("", 1), 0);
    ASSERT_EQ(gCurrentZlxlsObjList.SetEntry(0, ref), 0);
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const std::unique_ptr<void, void (*)(void*)> app(&config, [](void*) { xvt_app_destroy(); });
    AnswerString("West");
    ASSERT_EQ(selections.NewEntry("Neu 1", 0), 0);
    EXPECT_STREQ(selections.Name(2), "West");
    gCurrentZlxlsObjList.Clear();
    auto* west = dynamic_cast<CObjectRefList*>(selections.StructArr(2));
    ASSERT_NE(west, nullptr);
    ASSERT_EQ(west->Count(), 1);
    EXPECT_STREQ(west->Entry(0)->Name(), longName.c_str());

    // A count that the rest of the file cannot hold is damage and leaves
    // the list as it was.
    EXPECT_EQ(Read(*west, kDdr + Le16(900) + StoredText("K 2"), 403), -1);
    EXPECT_EQ(west->Count(), 1);
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

// The saved copy of the selections, to which Cancel returns, holds copies
// of their object lists: whatever is changed after it was made, putting it
// back writes the very block that was read, and that block reads back to
// the same selections.
TEST_F(DerivedListsTest, RestoredSelectionsWriteTheBlockThatWasRead)
{
    static const std::string kDdr("+\x04\0\0\0DDR\0", 9);
    const std::string longName = "HAUSANSCHLUSS Kirchstrasse 12a Hinterhaus";
    const auto head = [](const char* Name) {
        std::string rec(36, '\0');
        std::memcpy(rec.data(), Name, std::strlen(Name));
        return rec;
    };
    const std::string block = Le16(36) + Le16(OBJREF_REC_SIZE) + kDdr + Le16(2) + head("Nord") + head("West") +
                              kDdr + Le16(2) + StoredText("K 1") + StoredText(longName) + kDdr + Le16(1) +
                              StoredText(longName + " Nord");
    CObjectSelectionsList selections;
    ASSERT_EQ(Read(selections, block, 403), 0) << Trace();
    ASSERT_EQ(selections.MakeSaveData(), 0);

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"an object removed", [&] { selections.StructArr(0)->DeleteEntry(1); }},
        {"objects emptied", [&] { selections.StructArr(1)->DeleteAll(); }},
        {"an object renamed",
         [&] {
             CClientID other;
             other.SetName("K 99 mit einem Namen, der nicht in den Datensatz passt");
             dynamic_cast<CObjectRefList&>(*selections.StructArr(0)).SetEntry(0, other);
         }},
        {"a selection removed", [&] { selections.DeleteEntry(0); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        ASSERT_EQ(selections.RestoreData(), 0);
        EXPECT_EQ(Written(selections, 403), block);
    }
    selections.DropSaveData();

    CObjectSelectionsList again;
    ASSERT_EQ(Read(again, Written(selections, 403), 403), 0) << Trace();
    ASSERT_EQ(again.Count(), 2);
    auto* west = dynamic_cast<CObjectRefList*>(again.StructArr(1));
    ASSERT_NE(west, nullptr);
    ASSERT_EQ(west->Count(), 1);
    EXPECT_EQ(west->Entry(0)->Name(), longName + " Nord");
    EXPECT_EQ(Written(again, 403), block);
}

// Files before 4.3 hold the records themselves: short names are read, a
// long name's held number means nothing there and is dropped.
TEST_F(DerivedListsTest, ObjectReferencesOfOlderFilesKeepTheirShortNames)
{
    static const std::string kDdr("+\x04\0\0\0DDR\0", 9);
    std::string shortRec(OBJREF_REC_SIZE, '\0');
    shortRec.replace(OBJREF_TYP_AT, 2, Le16(1));
    shortRec.replace(OBJREF_NO_AT, 2, Le16(5));
    shortRec.replace(OBJREF_NAME_AT, 3, "K 7");
    std::string longRec(OBJREF_REC_SIZE, '\0');
    longRec[OBJREF_NAME_AT] = char(OBJREF_LONG_MARKER);
    longRec.replace(OBJREF_LONG_NO_AT, 4, "\x10\x20\x30\x40");
    CObjectRefList refs("Profil", 1);
    ASSERT_EQ(Read(refs, kDdr + Le16(2) + shortRec + longRec, 402), 0) << Trace();
    ASSERT_EQ(refs.Count(), 2);
    EXPECT_STREQ(refs.Entry(0)->Name(), "K 7");
    EXPECT_EQ(refs.Entry(0)->mTyp, 1);
    EXPECT_EQ(refs.Entry(0)->mArrNo, 5);
    EXPECT_STREQ(refs.Entry(1)->Name(), "");
    EXPECT_NE(Trace().find("the long ID name of entry 1 is not in this file"), std::string::npos) << Trace();
    // Saved again in the current form, by name.
    EXPECT_EQ(Written(refs, 1801), kDdr + Le16(2) + StoredText("K 7") + StoredText(""));
}

// In its dialog an object reference list can only be reordered,
// confirmed or cancelled; other lists keep New, Delete and the filter.
TEST_F(DerivedListsTest, ObjectReferenceDialogOnlyReorders)
{
    constexpr int kHidden[] = {SADLG_NEW, SADLG_DELETE, SADLG_FILTER, SADLG_FILTERLABEL};
    CStructArrDlg plain("Liste", 32, OBJREF_REC_SIZE, 0, 0, 0, 0, 1, 0);
    CObjectRefList refs("Profil", 1);
    CClientID ref;
    for (const char* name : {"K 1", "K 2"}) {
        ASSERT_EQ(plain.NewEntry("", 1), 0);
        ASSERT_EQ(refs.NewEntry("", 1), 0);
        ref.SetName(name);
        ASSERT_EQ(refs.SetEntry(refs.Count() - 1, ref), 0);
    }
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    // The kit's application ends with the test, also after a failure.
    const std::unique_ptr<void, void (*)(void*)> app(&config, [](void*) { xvt_app_destroy(); });
    for (CStructArrDlg* list : {&plain, static_cast<CStructArrDlg*>(&refs)}) {
        SCOPED_TRACE(list->GetListName());
        ASSERT_EQ(list->OpenDlog(nullptr, 1), 0);
        const WINDOW win = list->GetWin();
        ASSERT_NE(win, NULL_WIN);
        for (int id : kHidden)
            EXPECT_EQ(xvt_vobj_is_visible(xvt_win_get_ctl(win, id)), list == &plain) << id;
        EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(win, SADLG_UP)));
        EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(win, SADLG_OK)));
        list->CloseDlog(SADLG_CANCEL, 0);
    }
    ASSERT_EQ(refs.Count(), 2);
    EXPECT_STREQ(refs.Entry(1)->Name(), "K 2");
}

TEST_F(DerivedListsTest, ACopiedChartListKeepsItsWindowKindAndLines)
{
    CChartDefList charts(3892, TIMECHARTWIN, 1);
    ASSERT_EQ(charts.NewEntry("Druckverlauf", 0), 0);
    std::vector<unsigned char> line(size_t(CHARTLINE_REC_SIZE), 0);
    ASSERT_EQ(charts.Lines(0)->AppendData(line.data(), 1), 0);
    line[0] = 7;
    ASSERT_EQ(charts.Lines(0)->AppendData(line.data(), 1), 0);

    const CChartDefList copy(charts);
    EXPECT_EQ(copy.ChartKind(), TIMECHARTWIN);
    EXPECT_STREQ(copy.GetListName(), charts.GetListName());
    EXPECT_EQ(copy.mUniqueNames, 1);
    auto& held = const_cast<CChartDefList&>(copy);
    ASSERT_EQ(held.Count(), 1);
    EXPECT_STREQ(held.Name(0), "Druckverlauf");
    ASSERT_NE(held.Lines(0), nullptr);
    ASSERT_EQ(held.Lines(0)->Count(), 2);
    EXPECT_EQ(static_cast<const unsigned char*>(held.Lines(0)->Data(1))[0], 7);
    EXPECT_EQ(held.Lines(0)->ChartKind(), TIMECHARTWIN) << "the copied lines know their new owner";

    const CChartDefList current(3899, SPATIALCHARTWIN, 0);
    const CChartDefList spatial(current);
    EXPECT_EQ(spatial.ChartKind(), SPATIALCHARTWIN);
    EXPECT_EQ(spatial.mUniqueNames, 0);
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

// The current profile's list is made before the texts are loaded and
// takes its name (text 2737) when it is first written, read or shown.
TEST_F(DerivedListsTest, TheCurrentProfileListTakesItsNameText)
{
    const std::string before = Written(gCurrentZlxlsObjList, 1801);
    EXPECT_STREQ(gCurrentZlxlsObjList.GetListName(), GetStr1(2737));
    EXPECT_NE(std::string(GetStr1(2737)), "");
    EXPECT_EQ(Written(gCurrentZlxlsObjList, 1801), before);
    // A copy keeps the name.
    const CObjectRefList copy(gCurrentZlxlsObjList);
    EXPECT_STREQ(copy.GetListName(), GetStr1(2737));
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

// A new ODBC session is not connected and holds no handles; one whose
// statement info cannot be made says so and is unusable.
TEST_F(DerivedListsTest, AnOdbcSessionStartsUnconnected)
{
    const ODBC_SESSION fresh;
    EXPECT_TRUE(fresh.IsUsable());
    EXPECT_EQ(fresh.IsConnected(), 0);
    EXPECT_EQ(fresh.LastReturnCode(), 0);
    EXPECT_EQ(fresh.BoundGetData(), 0);
    EXPECT_EQ(fresh.EnvHandle(), nullptr);
    EXPECT_EQ(fresh.ConnHandle(), nullptr);
    EXPECT_EQ(fresh.StmtHandle(), nullptr);
    EXPECT_STREQ(fresh.getConnectionString(), "");
    EXPECT_STREQ(fresh.QuoteText(), "");
    EXPECT_STREQ(fresh.getErrorText(), "No Error,");
    ASSERT_NE(fresh.StatementInfo(), nullptr);
    EXPECT_STREQ(fresh.StatementInfo()->Name, "");
    EXPECT_EQ(fresh.StatementInfo()->HasReferences, 0);
    EXPECT_EQ(fresh.StatementInfo()->Condition, nullptr);

    const ODBC_SESSION failed([] { return std::unique_ptr<ODBCStatementInfo>(); });
    EXPECT_FALSE(failed.IsUsable());
    EXPECT_EQ(failed.IsConnected(), 0);
    EXPECT_TRUE(std::regex_match(failed.getErrorText(), std::regex("::ODBC_SESSION\\(\\) Invalid Parameters CODBC [1-9][0-9]*")))
        << failed.getErrorText();
    EXPECT_NE(Trace().find("::ODBC_SESSION() Invalid Parameters CODBC"), std::string::npos) << Trace();
}

// Every ODBC configuration's table list holds a session of its own; a copy
// takes the tables and fields and makes its own session.
TEST_F(DerivedListsTest, EachOdbcTableListOwnsItsSession)
{
    CIMEXODBCConfig tables("Kunden");
    std::string table(IMEXTABLE_REC_SIZE, '\0');
    table.replace(0, 6, "Rohre\0", 6);
    table.replace(IMEXTABLE_TYP_AT, 2, Le16(2));
    ASSERT_EQ(tables.AppendData(table.data(), 1), 0);
    ASSERT_EQ(tables.CStructArrDlg::InitEntry(0, nullptr), 0);
    ASSERT_EQ(tables.StructArr(0)->AppendData(nullptr, 1), 0);
    EXPECT_EQ(tables.Session().IsConnected(), 0);
    EXPECT_TRUE(tables.Session().IsUsable());

    const CIMEXODBCConfig copy(tables);
    auto& held = const_cast<CIMEXODBCConfig&>(copy);
    EXPECT_NE(&held.Session(), &tables.Session());
    EXPECT_TRUE(held.Session().IsUsable());
    ASSERT_EQ(held.Count(), 1);
    EXPECT_EQ(held.TableTyp(0), 2);
    auto* fields = dynamic_cast<CIMEXODBCTableFlds*>(held.StructArr(0));
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->Count(), 1);
    EXPECT_NE(fields, tables.StructArr(0));
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

// Cancel puts back each configuration's tables and fields as lists of
// their kind that know their owners again: a MapInfo configuration's help
// context and export switch come from its owning entry.
TEST_F(DerivedListsTest, CancelRestoresConfigurationsWithTheirKinds)
{
    CIMEXConfList list;
    for (const auto& [name, kind] : {std::pair{"Karten", IMEXKIND_MAPINFO}, std::pair{"Quelle", IMEXKIND_ODBC}}) {
        const std::string rec = ConfRecord(name, kind);
        ASSERT_EQ(list.AppendData(rec.data(), 1), 0);
        ASSERT_EQ(list.CStructArrDlg::InitEntry(list.Count() - 1, nullptr), 0);
        CStructArrDlg* tables = list.StructArr(list.Count() - 1);
        ASSERT_NE(tables, nullptr);
        std::string table(IMEXTABLE_REC_SIZE, '\0');
        table.replace(0, 6, "Rohre\0", 6);
        table.replace(IMEXTABLE_TYP_AT, 2, Le16(2));
        ASSERT_EQ(tables->AppendData(table.data(), 1), 0);
        ASSERT_EQ(tables->CStructArrDlg::InitEntry(0, nullptr), 0);
        ASSERT_EQ(tables->StructArr(0)->AppendData(nullptr, 1), 0);
    }
    ASSERT_EQ(list.MakeSaveData(), 0);
    list.StructArr(0)->DeleteAll();
    list.StructArr(1)->StructArr(0)->DeleteAll();
    ASSERT_EQ(list.RestoreData(), 0);
    list.DropSaveData();

    auto* maps = dynamic_cast<CIMEXDBFConfig*>(list.StructArr(0));
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->HelpId(), 412510);
    EXPECT_EQ(maps->CanExport(), 0);
    ASSERT_EQ(maps->Count(), 1);
    auto* mapFields = dynamic_cast<CIMEXDBFFields*>(maps->StructArr(0));
    ASSERT_NE(mapFields, nullptr);
    EXPECT_EQ(mapFields->Count(), 1);
    EXPECT_EQ(mapFields->Typ(), 2);
    EXPECT_EQ(mapFields->TableOptions(), static_cast<unsigned char*>(maps->Data(0)) + IMEXTABLE_DBF_PART_AT);

    auto* source = dynamic_cast<CIMEXODBCConfig*>(list.StructArr(1));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Session().IsConnected(), 0);
    ASSERT_EQ(source->Count(), 1);
    auto* columns = dynamic_cast<CIMEXODBCTableFlds*>(source->StructArr(0));
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->Count(), 1);
    EXPECT_EQ(columns->Typ(), 2);
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

} // namespace
