// Client identifiers with a field: whether the field exists, reading and
// writing its value by name (decimal commas, yes/no fields), the field name
// in the owner's record, order and equality without regard to case, and
// marking and choosing the field.
#include "tests/objects/ClientIDFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/FldChoice.h"
#include "SOURCE/editor/FldChoiceDlg.h"
#include "SOURCE/objects/ObjectTree.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Core.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstring>
#include <set>
#include <string>

namespace {

using namespace zlxtest;

const std::vector<FieldSpec> kPipeFields = {
    {"ZOLVEXID", 'C', 20, 0}, {"LAENGE", 'N', 10, 2}, {"AKTIV", 'C', 4, 0}, {"NAME", 'C', 20, 0}};
const std::vector<FieldSpec> kOwnerFields = {
    {"CLIENTID", 'C', 60, 0}, {"CLIENTTYP", 'N', 4, 0}, {"CLIENTNO", 'N', 8, 0}, {"FIELD", 'C', 12, 0}};

class ClientIDExTest : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        gChoosingClientFld = 0;
        xvt_app_destroy();
        ClientIDFixture::TearDown();
    }

    // Pipes P1 (12.5, "Ja") and P2 (0, "Nein"), filed under their IDs.
    CKyxDbObj* Pipes()
    {
        CKyxDbObj* table = Table(LEIMNGR, kPipeFields, {{"P1", "12.5", "Ja", "Rohr 1"}, {"P2", "0", "Nein", "Rohr 2"}},
                                 {{CFldMap::kZolvexID, "ZOLVEXID"}});
        for (int n = 1; n <= 2; ++n)
            EXPECT_EQ(AddObjZOLVEXID(Pipe(n)), 0);
        return table;
    }
    CGraficObjwDB* Pipe(int32_t n) { return dynamic_cast<CGraficObjwDB*>(Arr(LEIMNGR).GetObj(n)); }

    // A reference to field fld of pipe n.
    CClientIDEx Ref(int32_t n, const char* fld)
    {
        CClientIDEx id(Pipe(n));
        EXPECT_EQ(id.SetFldRef(CFldRef(fld, 0)), 0);
        return id;
    }

    double Value(int32_t rec, const char* fld)
    {
        mTables[LEIMNGR]->ReadRec(rec);
        return mTables[LEIMNGR]->GetDouble(mTables[LEIMNGR]->FldNo(fld));
    }
};

TEST_F(ClientIDExTest, AFieldIsValidOnlyWhenNamedAndPresent)
{
    Pipes();
    CClientIDEx empty(Pipe(1));
    EXPECT_EQ(empty.IsValid(nullptr, 0), 1);
    EXPECT_EQ(empty.IsFldValid(nullptr, 0), 0);
    EXPECT_EQ(Ref(1, "LAENGE").IsFldValid(nullptr, 0), 1);
    EXPECT_EQ(Ref(2, "NOSUCH").IsFldValid(nullptr, 0), 0);

    // With a reporter the missing field is named, also an empty one.
    CKyxObjArr rules(nullptr, 84);
    CControlRuleObj reporter(&rules);
    EXPECT_EQ(empty.IsFldValid(&reporter, 0), 0);
    EXPECT_EQ(Count(Trace(), "Das Feld \"\" ist nicht vorhanden in"), 1);

    // A stale reference: no field value, no field name.
    CClientIDEx gone;
    gone.Set(LEIMNGR, 9, "P9");
    gone.mFld = CFldRef("LAENGE", 0);
    char buf[256] = {};
    EXPECT_STREQ(gone.GetFldStr(buf), "???");
    EXPECT_EQ(gone.GetFldDbl(), 0.0);
    EXPECT_STREQ(gone.FldName(buf), GetStr1(2658));
    EXPECT_EQ(gone.SetFldRef(CFldRef("LAENGE", 0)), -1);
}

TEST_F(ClientIDExTest, ValuesAreReadAndWrittenByFieldName)
{
    Pipes();
    char buf[256] = {};
    CClientIDEx length = Ref(1, "LAENGE");
    EXPECT_DOUBLE_EQ(length.GetFldDbl(), 12.5);
    EXPECT_NE(std::string(length.GetFldStr(buf)).find("12.5"), std::string::npos);

    // A decimal comma becomes a point in a numeric field only.
    length.SetFldStr("1,5", 0, 0);
    EXPECT_DOUBLE_EQ(Value(0, "LAENGE"), 1.5);
    EXPECT_DOUBLE_EQ(length.GetFldDbl(), 1.5);
    CClientIDEx name = Ref(2, "NAME");
    name.SetFldStr("a,b", 0, 0);
    EXPECT_STREQ(name.GetFldStr(buf), "a,b");
    EXPECT_DOUBLE_EQ(Value(0, "LAENGE"), 1.5); // the other record is untouched

    // A text field reads as yes or no by its first character.
    EXPECT_EQ(Ref(1, "AKTIV").GetFldDbl(), 1.0);
    EXPECT_EQ(Ref(2, "AKTIV").GetFldDbl(), 0.0);
    CClientIDEx active = Ref(2, "AKTIV");
    active.SetFldDbl(3, 0, 0);
    EXPECT_EQ(active.GetFldDbl(), 1.0);
    active.SetFldDbl(0, 0, 0);
    EXPECT_EQ(active.GetFldDbl(), 0.0);
    EXPECT_STRNE(active.FldName(buf), GetStr1(2658));
}

TEST_F(ClientIDExTest, OrderAndEqualityIgnoreCase)
{
    CClientIDEx a, b, c;
    a.Set(LEIMNGR, 1, "P1");
    a.mFld = CFldRef("LAENGE", 0);
    b.Set(HYSMNGR, 4, "p1");
    b.mFld = CFldRef("laenge", 0);
    c.Set(LEIMNGR, 1, "P1");
    c.mFld = CFldRef("NAME", 0);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a != c);
    EXPECT_TRUE(a < c);
    std::set<CClientIDEx> keys{a, b, c};
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(ClientIDExTest, TheFieldNameTravelsInTheOwnersFieldColumn)
{
    Pipes();
    CKyxDbObj* owner = Table(kResults, kOwnerFields, {{"", "0", "0", ""}, {"", "0", "0", ""}},
                             {{CFldMap::kClientID, "CLIENTID"},
                              {CFldMap::kClientTyp, "CLIENTTYP"},
                              {CFldMap::kClientNo, "CLIENTNO"},
                              {CFldMap::kField, "FIELD"}});
    owner->ReadRec(0);
    CClientIDEx written = Ref(2, "LAENGE");
    EXPECT_EQ(written.ReadWriteRec(owner, &Map(kResults), 1, 0), 0);
    EXPECT_GE(owner->Flush(), 0);

    owner->ReadRec(0);
    CClientIDEx read;
    EXPECT_EQ(read.ReadWriteRec(owner, &Map(kResults), 0, 0), 0);
    EXPECT_TRUE(read == written);
    EXPECT_EQ(read.mFld.FldNo(), mTables[LEIMNGR]->FldNo("LAENGE"));
    EXPECT_DOUBLE_EQ(read.GetFldDbl(), 0.0);

    // An empty FIELD column gives an empty field with number 0.
    owner->ReadRec(1);
    CClientIDEx blank = Ref(1, "NAME");
    EXPECT_EQ(blank.ReadWriteRec(owner, &Map(kResults), 0, 0), 0);
    EXPECT_STREQ(blank.mFld.Name(), "");
    EXPECT_EQ(blank.mFld.FldNo(), 0);
}

TEST_F(ClientIDExTest, MarkingCountsTheFieldsAChoiceOffers)
{
    CKyxDbObj* pipes = Pipes();
    CClientIDEx id = Ref(1, "LAENGE");
    EXPECT_EQ(id.CountFlds(), 4);
    EXPECT_EQ(gChoosingClientFld, 0);

    pipes->FldDesc(pipes->FldNo("NAME"))->Flags |= 0x40;
    EXPECT_EQ(id.MarkFlds(0x40, 0), 1);
    EXPECT_EQ(gChoosingClientFld, 1);
    EXPECT_NE(pipes->FldDesc(pipes->FldNo("NAME"))->Flags & FLDDESC_CHOOSABLE, 0u);
    EXPECT_EQ(pipes->FldDesc(pipes->FldNo("LAENGE"))->Flags & FLDDESC_CHOOSABLE, 0u);
    EXPECT_EQ(id.MarkFlds(0, 0x40), 3);
    EXPECT_EQ(pipes->FldDesc(pipes->FldNo("NAME"))->Flags & FLDDESC_CHOOSABLE, 0u);

    CClientIDEx gone;
    gone.Set(LEIMNGR, 9, "P9");
    EXPECT_EQ(gone.CountFlds(), 0);
}

TEST_F(ClientIDExTest, ChoosingAFieldStoresItOrIsCancelled)
{
    Pipes();
    CClientIDEx id = Ref(1, "LAENGE");
    CFldRef chosen("", 0);

    // Nobody answers: the dialog ends as cancelled.
    EXPECT_EQ(id.ChooseFld(&chosen, 0), 0);
    EXPECT_STREQ(chosen.Name(), "");
    EXPECT_EQ(gChoosingClientFld, 0);

    // The user picks the third field and presses OK.
    int lines = -1;
    kit::PostToGuiThread([&lines] {
        for (WINDOW w : kit::detail::Children(kit::detail::TaskWindow())) {
            const WINDOW list = xvt_win_get_ctl(w, FLDCHOICE_LIST);
            if (list == NULL_WIN)
                continue;
            lines = xvt_list_count_all(list);
            xvt_list_set_sel(list, 2, true);
            EVENT ok{};
            ok.type = E_CONTROL;
            ok.v.ctl.id = FLDCHOICE_OK;
            xvt_win_dispatch_event(w, &ok);
        }
    });
    EXPECT_EQ(id.ChooseFld(&chosen, 0), 1);
    EXPECT_EQ(lines, 4);
    EXPECT_STREQ(chosen.Name(), "AKTIV");
    EXPECT_EQ(chosen.FldNo(), 3);

    CClientIDEx gone;
    gone.Set(LEIMNGR, 9, "P9");
    EXPECT_EQ(gone.ChooseFld(&chosen, 0), 0);
}

} // namespace
