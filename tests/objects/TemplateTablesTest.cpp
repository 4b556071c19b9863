// Template tables of the built-in types: object mode for types with
// objects, and the cross references their builders add (the node's other
// node, the node under a house or meter, the house of a meter), read
// through tables of those types over fixture files.
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/tables/TablesFixture.h"

#include <memory>
#include <string>

namespace {

class TemplateTablesTest : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        gApplSetup.ZOLVEXDir = mScratch.path();
        BuildTypeTableList();
        gObjectDefList.clear();
        mTypes = std::make_unique<CElementMngr>(AllElementTypes{});
        gElementMngr = mTypes.get();
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mMaxObj = 40;
        mNetz->mIsOpen = 1;
        mNetz->mMedium = 'F';
        gNetzMngr = mNetz.get();
        gApplState.InitFinished = 1;
    }

    void TearDown() override
    {
        for (auto& m : mMngrs)
            if (m->mDB)
                m->mDB->Close();
        gNetzMngr = nullptr;
        gApplState.InitFinished = 0;
        mMngrs.clear();
        mTypes.reset();
        gElementMngr = nullptr;
        DeleteTypeTableList();
        TablesFixture::TearDown();
    }

    // The template table of type Typ, registered as the table of its
    // manager over a new file with the fields and records.
    CKyxDbObj* Register(int Typ, const std::vector<zlxtest::FieldSpec>& Fields,
                        const std::vector<std::vector<std::string>>& Recs)
    {
        CKyxDbObj* table = GetElementDesc(uint16_t(Typ))->DBIfAny();
        EXPECT_NE(table, nullptr);
        auto mngr = std::make_unique<CKyxObjArr>();
        mngr->mDB = table;
        mNetz->mObjects[size_t(Typ)] = mngr.get();
        mMngrs.push_back(std::move(mngr));
        mPaths[Typ] = MakeTable(std::string("T").append(std::to_string(Typ)) + ".DBF", Fields, Recs);
        return table;
    }

    static void Open(CKyxDbObj* t, const std::string& path)
    {
        EXPECT_EQ(t->ReSetup(nullptr, 0, 0, nullptr, 0), 0);
        EXPECT_EQ(t->Open(path.c_str(), 0), 0);
    }

    static std::string Text(CKyxDbObj* t, const char* name)
    {
        char buf[256] = {};
        const int16_t no = t->FldNo(name);
        EXPECT_GT(no, 0) << name;
        return no > 0 ? t->GetText(no, buf) : "";
    }

    // A node table of three nodes; node 1's other node is node 3.
    CKyxDbObj* Nodes()
    {
        return Register(1, {{"KNAM", 'C', 10, 0}, {"GEOH", 'N', 8, 2}, {"OTHERNODE", 'N', 6, 0}},
                        {{"N1", "10", "3"}, {"N2", "20", "0"}, {"N3", "30", "1"}});
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
    std::vector<std::unique_ptr<CKyxObjArr>> mMngrs;
    std::string mPaths[40];
};

TEST_F(TemplateTablesTest, TypesWithObjectsHaveTablesInObjectMode)
{
    struct Case {
        int Typ;
        int Mode;
    };
    // Element types with a template table, table-only types with one, and
    // the catalogue type LAYER.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{8, 1}, Case{36, 1}, Case{55, 1}, Case{12, 0}, Case{13, 0},
                         Case{104, 0}}) {
        CKyxDbObj* t = GetElementDesc(uint16_t(c.Typ))->DBIfAny();
        ASSERT_NE(t, nullptr) << c.Typ;
        EXPECT_EQ(t->ObjMode(), c.Mode) << c.Typ;
        EXPECT_EQ(t->ObjModeValue(), 0) << c.Typ;
    }
}

TEST_F(TemplateTablesTest, NodeShowsItsOtherNode)
{
    CKyxDbObj* nodes = Nodes();
    Open(nodes, mPaths[1]);
    const int16_t no = nodes->FldNo("B->KNAM");
    ASSERT_GT(no, 3);
    EXPECT_EQ(std::string(nodes->FldDesc(no)->Text).rfind("Gegenknoten->", 0), 0u) << nodes->FldDesc(no)->Text;
    nodes->ReadRec(0);
    EXPECT_EQ(Text(nodes, "B->KNAM"), "N3");
    EXPECT_EQ(Text(nodes, "KNAM"), "N1");
    nodes->ReadRec(2);
    EXPECT_EQ(Text(nodes, "B->KNAM"), "N1");
    // Without an other node the referenced fields are empty.
    nodes->ReadRec(1);
    EXPECT_EQ(Text(nodes, "B->KNAM"), "");
}

TEST_F(TemplateTablesTest, HouseAndMeterShowTheirNodeAndHouse)
{
    CKyxDbObj* nodes = Nodes();
    CKyxDbObj* houses = Register(8, {{"KNOTENNAME", 'C', 10, 0}, {"KNONUM", 'N', 6, 0}, {"MENGE", 'N', 8, 2}},
                                 {{"N2", "2", "1.5"}, {"N3", "3", "2"}});
    CKyxDbObj* meters = Register(36, {{"KNONUM", 'N', 6, 0}, {"HAUSINDEX", 'N', 6, 0}, {"ORT", 'C', 12, 0}},
                                 {{"1", "2", "Keller"}});
    Open(nodes, mPaths[1]);
    Open(houses, mPaths[8]);
    Open(meters, mPaths[36]);

    ASSERT_GT(houses->FldNo("K->KNAM"), 3);
    houses->ReadRec(1);
    EXPECT_EQ(Text(houses, "K->KNAM"), "N3");
    EXPECT_DOUBLE_EQ(houses->GetDouble(houses->FldNo("K->GEOH")), 30.0);

    const int16_t k = meters->FldNo("K->KNAM");
    const int16_t h = meters->FldNo("H->MENGE");
    ASSERT_GT(k, 3);
    ASSERT_GT(h, k);
    meters->ReadRec(0);
    EXPECT_EQ(Text(meters, "K->KNAM"), "N1");
    EXPECT_EQ(Text(meters, "H->KNOTENNAME"), "N3");
    EXPECT_EQ(Text(meters, "ORT"), "Keller");
}

} // namespace
