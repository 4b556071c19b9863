// The element table's services for the tabular editor: column widths,
// which fields the user may edit, the default field lists, the remembered
// view, and reading a key column with its first duplicate.
#include "SOURCE/editor/DbView.h"
#include "SOURCE/shell/OptionVars.h"
#include "tests/tables/ElementTablesFixture.h"

#include <filesystem>

namespace zlxtest {
namespace {

class EditorServicesTest : public ElementTablesFixture {
protected:
    void TearDown() override
    {
        gOptnGraf.EditAllFlds = 0;
        ElementTablesFixture::TearDown();
    }
};

TEST_F(EditorServicesTest, DisplayWidthAndEditableFields)
{
    MakeNodesAndPipes({{"1", "2", "3", "", "", ""}});
    OneObjFld* d = mPipes->FldDesc(mPipes->FldNo("IMEXSTATE"));
    std::snprintf(d->Text, sizeof d->Text, "%s", "Importzustand");
    EXPECT_EQ(mPipes->FldDisplayWidth(mPipes->FldNo("IMEXSTATE")), 13);
    std::snprintf(d->Text, sizeof d->Text, "%s", "I");
    EXPECT_EQ(mPipes->FldDisplayWidth(mPipes->FldNo("LAENGE")), 10);

    const int16_t last = int16_t(mPipes->FldCount());
    const int16_t recno = last;
    const int16_t anf = mPipes->FldNo("ANFNR");
    const int16_t ref = mPipes->FldNo("A->KNAM");
    mPipes->FldDesc(anf)->Editable = 0;
    EXPECT_EQ(mPipes->FldIsEditable(anf), 0);
    EXPECT_EQ(mPipes->FldIsEditable(recno), 0);
    EXPECT_EQ(mPipes->FldIsEditable(int16_t(last - 1)), 1);
    gOptnGraf.EditAllFlds = 1;
    EXPECT_EQ(mPipes->FldIsEditable(anf), 1);
    EXPECT_EQ(mPipes->FldIsEditable(ref), 1);
    // Calculated (and scene) fields stay read-only unless their own flag says otherwise.
    EXPECT_EQ(mPipes->FldIsEditable(recno), 0);
    mPipes->FldDesc(anf)->Origin |= 0x04;
    EXPECT_EQ(mPipes->FldIsEditable(anf), 0);
    EXPECT_EQ(mPipes->FldIsEditable(int16_t(last + 1)), 0);
}

TEST_F(EditorServicesTest, EditorListOfOpenTableLeavesOutReferencedFields)
{
    MakeNodesAndPipes({{"1", "2", "3", "", "", ""}});
    for (int16_t no = 1; no <= mPipes->FldCount(); ++no)
        mPipes->FldDesc(no)->Flags |= FLDSHOWDB;
    CKyxDbObj::FillFldList(mPipes, 1, nullptr, nullptr, 0);
    const CFldArr& list = mPipes->EdiFlds();
    EXPECT_EQ(list.Find(mPipes->FldNo("ANFNR")), 1);
    EXPECT_EQ(list.Find(mPipes->FldNo("A->KNAM")), 0);
    EXPECT_EQ(list.Find(mPipes->FldNo("B->GEOH")), 0);
    EXPECT_GT(list.Find(mPipes->FldNo("!RECNO")), 0);
    int32_t rec = -1;
    mPipes->ReadRec(0);
    EXPECT_EQ(mPipes->EdiFldsReferToMngr(kNode, &rec), 0);
    mPipes->EdiFlds().Insert(mPipes->FldNo("B->KNAM"), -1);
    EXPECT_EQ(mPipes->EdiFldsReferToMngr(kNode, &rec), 1);
    EXPECT_EQ(rec, 1);
}

TEST_F(EditorServicesTest, ViewIsKeptOnceAndDroppedAtClose)
{
    MakeNodesAndPipes({});
    CDbView* first = new CDbView;
    CDbView second;
    EXPECT_EQ(mPipes->SetEdiView(first), mPipes);
    mPipes->SetEdiView(&second);
    EXPECT_EQ(mPipes->EdiView(), first);
    mPipes->Close();
    EXPECT_EQ(mPipes->EdiView(), nullptr);
}

TEST_F(EditorServicesTest, KeyColumnReportsTheFirstDuplicateOnly)
{
    const std::string path = MakeTable("KEYS.DBF", {{"NAME", 'C', 8, 0}, {"NR", 'N', 4, 0}},
                                       {{"A", "1"}, {"B", "2"}, {"", "3"}, {"A", "4"}, {"B", "5"}, {"A", "6"}});
    {
        // Record 1 is deleted: its key never counts.
        CDbObj t;
        ASSERT_EQ(t.Open(path.c_str(), 0), 0);
        t.ReadRec(1);
        t.SetDel();
        EXPECT_GE(t.Flush(), 0);
        t.Close();
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    AVLSearchTree keys;
    int32_t dup = -1;
    int32_t first = -1;
    char text[256] = {};
    ASSERT_EQ(CKyxDbObj::LoadKeyColumn(keys, path.c_str(), 1, 0, &dup, &first, text), 0);
    EXPECT_EQ(dup, 3);
    EXPECT_EQ(first, 0);
    EXPECT_STREQ(text, "A");
    EXPECT_EQ(keys.Count(), 2u);
    EXPECT_EQ(keys.Find("B"), 4);
    EXPECT_EQ(keys.Find(""), -1);
    ASSERT_EQ(CKyxDbObj::LoadKeyColumn(keys, path.c_str(), 1, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(keys.Find("A"), 0);
    EXPECT_EQ(CKyxDbObj::LoadKeyColumn(keys, path.c_str(), 9, 0, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(CKyxDbObj::LoadKeyColumn(keys, (path + "X").c_str(), 1, 0, nullptr, nullptr, nullptr), -1);
}

} // namespace
} // namespace zlxtest
