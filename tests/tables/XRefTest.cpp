// Cross references of element tables: the referenced fields of a pipe's
// nodes, record-number keys, positioning, self references, the medium rule
// of OTHERNODE, the manager redirect of in-line elements and the limits.
#include "tests/tables/ElementTablesFixture.h"

#include <cstring>

namespace zlxtest {
namespace {

class XRefTest : public ElementTablesFixture {};

TEST_F(XRefTest, PipeShowsBothNodesWithPrefixes)
{
    MakeNodesAndPipes({{"1", "3", "12.5"}, {"0", "2", "7"}});
    const int own = 6;
    const int node = mNodes->FldCount();
    ASSERT_EQ(mPipes->CDbxRef::FldCount(), own + 2 * node);
    const int16_t a = mPipes->FldNo("A->KNAM");
    const int16_t b = mPipes->FldNo("B->KNAM");
    ASSERT_GT(a, own);
    ASSERT_EQ(b, a + node);
    const OneObjFld* d = mPipes->FldDesc(a);
    EXPECT_EQ(d->Origin & 0x08, 0x08);
    EXPECT_EQ(std::string(d->Text).substr(0, 3), "A->");
    EXPECT_EQ(std::string(mPipes->FldDesc(b)->Text).substr(0, 3), "B->");

    mPipes->ReadRec(0);
    EXPECT_EQ(Text(mPipes, "A->KNAM"), "N1");
    EXPECT_EQ(Text(mPipes, "B->KNAM"), "N3");
    EXPECT_DOUBLE_EQ(mPipes->GetDouble(mPipes->FldNo("B->GEOH")), 30.0);
    // The read leaves the node table on the referenced record.
    EXPECT_EQ(mNodes->LastRecord(), 2);

    // A start-node number 0 refers to nothing: defaults, and the metadata
    // questions still answer the node table's type.
    mPipes->ReadRec(1);
    EXPECT_EQ(Text(mPipes, "A->KNAM"), "");
    EXPECT_EQ(mPipes->GetDouble(mPipes->FldNo("A->GEOH")), 0.0);
    EXPECT_EQ(mPipes->FldTyp(mPipes->FldNo("A->GEOH")), 'N');
    EXPECT_EQ(Text(mPipes, "B->KNAM"), "N2");
}

TEST_F(XRefTest, WritingReferencedFieldChangesTheNode)
{
    MakeNodesAndPipes({{"2", "3", "1"}});
    mPipes->ReadRec(0);
    mPipes->PutText(mPipes->FldNo("A->KNAM"), "NEU");
    EXPECT_GE(mNodes->Flush(), 0);
    mNodes->ReadRec(1);
    EXPECT_EQ(Text(mNodes, "KNAM"), "NEU");
}

TEST_F(XRefTest, SelfReferenceRestoresOwnRecordAndFollowsTheMedium)
{
    CFldRef other("OTHERNODE");
    xRefDef self[2];
    std::strcpy(self[0].OtherMngrIDTag, "NODE");
    self[0].OtherIndex.RecNoRef = 1;
    self[0].OurIndex.FldRefs[0] = &other;
    std::strcpy(self[0].DescPrefix, "Gegenknoten");
    std::strcpy(self[0].NamePrefix, "B");
    CKyxDbObj* nodes =
        AddTable(kNode, NodeFields(), {{"N1", "1", "3"}, {"N2", "2", "1"}, {"N3", "3", "0"}}, self);
    mNetz->mMedium = 'F';
    SetupAndOpen(nodes, mPaths[kNode]);
    const int16_t no = nodes->FldNo("B->KNAM");
    ASSERT_GT(no, 3);
    nodes->ReadRec(0);
    EXPECT_EQ(Text(nodes, "B->KNAM"), "N3");
    EXPECT_EQ(nodes->LastRecord(), 0);
    EXPECT_EQ(Text(nodes, "KNAM"), "N1");
    nodes->ReadRec(1);
    EXPECT_EQ(Text(nodes, "B->KNAM"), "N1");
    EXPECT_EQ(nodes->LastRecord(), 1);

    // Water is not a thermal medium: the referenced fields go away.
    mNetz->mMedium = 'W';
    nodes->ReSetup(1);
    EXPECT_EQ(nodes->FldNo("B->KNAM"), 0);
    EXPECT_EQ(nodes->CDbxRef::FldCount(), 3);
    for (char thermal : {'C', 'D', 'F', 'H', 'T'}) {
        mNetz->mMedium = thermal;
        nodes->ReSetup(1);
        EXPECT_GT(nodes->FldNo("B->KNAM"), 0) << thermal;
    }
}

// A closed table counts its referenced fields afresh: the count it had
// when it was closed names the fields of the open node table, which are
// fewer once that table is closed too, and the descriptions of the fields
// beyond them would be errors.
TEST_F(XRefTest, ClosedTableCountFollowsTheTablesItRefersTo)
{
    mNodes = AddTable(kNode, NodeFields(), {{"N1", "10.5", "0"}}, nullptr);
    CFldMap map(2);
    // The pipe's fields are known without its file, as the field
    // definitions make them known.
    std::vector<CDefaultFldDef> defs = {CachedNumDef("ANFNR", 6, 0, 0), CachedNumDef("ENDNR", 6, 0, 0),
                                        CDefaultFldDef{}};
    mPipes = AddTable(kPipe, PipeFields(), {{"1", "1", "5"}}, MakeNodeXRefs(map, 0, 0), defs.data());
    SetupAndOpen(mNodes, mPaths[kNode]);
    SetupAndOpen(mPipes, mPaths[kPipe]);
    mPipes->Close();
    mNodes->Close();
    EXPECT_EQ(mPipes->CDbxRef::FldCount(), mPipes->CDbScenario::FldCount() + 2 * mNodes->FldCount());
    mPipes->BuildFldDescs();
    EXPECT_EQ(Count(Trace(), "xRef: no cross reference holds the field"), 0);
}

TEST_F(XRefTest, ConsumerFollowsManagerFieldToHousePipes)
{
    MakeNodesAndPipes({{"1", "2", "100"}});
    CKyxDbObj* house = AddTable(kHousePipe, {{"KNAM", 'C', 10, 0}, {"ANFNR", 'N', 6, 0}}, {{"H1", "3"}}, nullptr);
    CFldMap map(3);
    CKyxDbObj* cons = AddTable(kConsumer, {{"SNUM", 'N', 6, 0}, {"CLIENTTYP", 'N', 4, 0}, {"VERBR", 'N', 10, 2}},
                               {{"1", "0", "5"}, {"1", "4", "6"}, {"1", "2", "7"}}, MakePipeXRefs(map, 0));
    SetupAndOpen(house, mPaths[kHousePipe]);
    SetupAndOpen(cons, mPaths[kConsumer]);
    cons->ReadRec(0);
    EXPECT_EQ(Text(cons, "S->LAENGE"), "100");
    // CLIENTTYP 4 names the house-pipe manager: the same names are read
    // there, and LAENGE, which the house pipes lack, reads as the default.
    cons->ReadRec(1);
    EXPECT_EQ(Text(cons, "S->ANFNR"), "3");
    EXPECT_EQ(Text(cons, "S->LAENGE"), "");
    cons->ReadRec(2);
    EXPECT_DOUBLE_EQ(cons->GetDouble(cons->FldNo("S->LAENGE")), 100.0);
}

TEST_F(XRefTest, ReplacedManagerTableWithoutResetupIsReported)
{
    MakeNodesAndPipes({{"1", "2", "1"}});
    CKyxDbObj other;
    mMngrs[0]->mDB = &other;
    mPipes->Close();
    EXPECT_GE(Count(Trace(), "gNetzMngr->Obj(mxRefs[i].OtherMngrIDTag)->DB() == mxRefs[i].DB"), 1);
    mMngrs[0]->mDB = mNodes;
}

TEST_F(XRefTest, FieldCountStopsAt4094AndDescriptionsAt4095)
{
    std::vector<FieldSpec> wide;
    static std::vector<std::string> names;
    names.clear();
    for (int i = 0; i < 250; ++i)
        names.push_back(std::string("F").append(std::to_string(i)));
    for (const std::string& n : names)
        wide.push_back({n.c_str(), 'N', 4, 0});
    CKyxDbObj* nodes = AddTable(kNode, wide, {}, nullptr);
    CFldRef key("ANFNR");
    std::vector<xRefDef> refs(21);
    for (int i = 0; i < 20; ++i) {
        std::strcpy(refs[size_t(i)].OtherMngrIDTag, "NODE");
        refs[size_t(i)].OtherIndex.RecNoRef = 1;
        refs[size_t(i)].OurIndex.FldRefs[0] = &key;
        std::snprintf(refs[size_t(i)].NamePrefix, 32, "X%d", i);
    }
    CKyxDbObj* pipes = AddTable(kPipe, PipeFields(), {}, refs.data());
    SetupAndOpen(nodes, mPaths[kNode]);
    SetupAndOpen(pipes, mPaths[kPipe]);
    EXPECT_EQ(pipes->CDbxRef::FldCount(), 4094);
    EXPECT_EQ(pipes->FldCount(), 4095);
    EXPECT_GE(Count(Trace(), "4097"), 1);
}

} // namespace
} // namespace zlxtest
