// Object references: validity against the open network (released files,
// the network being read, managers not in memory, deleted objects),
// resolving by identifier, the manager's record, and the 6-byte binary and
// the two-column table forms.
#include "tests/objects/ClientIDFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/netmodel/ObjRef.h"

#include <cstring>
#include <string>

namespace {

using namespace zlxtest;

class ObjRefTest : public ClientIDFixture {
protected:
    void TearDown() override
    {
        gApplState.ReadingNetz = 0;
        ClientIDFixture::TearDown();
    }

    // How often the internal error with this expression was reported.
    int Reports(const std::string& expr) { return Count(Trace(), "*** Internal Error: \"" + expr + "\""); }

    static std::string Text(const CObjRef& ref)
    {
        char buf[256] = {};
        return ref.Text(buf);
    }
};

TEST_F(ObjRefTest, ValidityFollowsTheOpenNetwork)
{
    Nodes(3);
    struct Case {
        uint16_t typ;
        int32_t no;
        int valid;
    };
    for (const Case& c : {Case{KNOMNGR, 1, 1}, Case{KNOMNGR, 3, 1}, Case{KNOMNGR, 0, 0}, Case{KNOMNGR, 4, 0},
                          Case{0, 1, 0}, Case{61, 1, 0}, Case{GENMNGR, 0, 1}, Case{GENMNGR, 99, 1}})
        EXPECT_EQ(CObjRef(c.typ, c.no).Valid(), c.valid) << c.typ << "," << c.no;

    // Released files: only the network itself stays valid, unless the
    // network is being read.
    mNetz->mFilesReleased = 1;
    EXPECT_EQ(CObjRef(GENMNGR, 0).Valid(), 1);
    EXPECT_EQ(CObjRef(KNOMNGR, 1).Valid(), 0);
    gApplState.ReadingNetz = 1;
    EXPECT_EQ(CObjRef(KNOMNGR, 1).Valid(), 1);
    gApplState.ReadingNetz = 0;
    mNetz->mFilesReleased = 0;

    // Objects whose records are not read yet.
    Arr(KNOMNGR).mInMem = 0;
    EXPECT_EQ(CObjRef(KNOMNGR, 1).Valid(), 0);
    gApplState.ReadingNetz = 1;
    EXPECT_EQ(CObjRef(KNOMNGR, 1).Valid(), 1);
    gApplState.ReadingNetz = 0;
    Arr(KNOMNGR).mInMem = 1;

    mNetz->mIsOpen = 0;
    EXPECT_EQ(CObjRef(GENMNGR, 0).Valid(), 0);
    EXPECT_EQ(CObjRef(KNOMNGR, 1).Valid(), 0);
}

TEST_F(ObjRefTest, ObjectsTextsAndTheStaleReferenceAfterADeletion)
{
    Nodes(2);
    CObjRef ref;
    ref.SetObj(Node(2));
    EXPECT_EQ(ref, CObjRef(KNOMNGR, 2));
    EXPECT_EQ(ref.GetObj(0), Node(2));
    char expected[256] = {};
    EXPECT_EQ(Text(ref), Node(2)->Describe(expected));

    ref.SetObj(nullptr);
    EXPECT_EQ(Reports("theObj"), 1);
    EXPECT_EQ(ref, CObjRef(KNOMNGR, 2));

    // The last node goes: the reference names nothing any more.
    ASSERT_EQ(Arr(KNOMNGR).RemoveObj(2), 0);
    EXPECT_EQ(ref.Valid(), 0);
    EXPECT_EQ(Text(ref), "<Invalid Ref>");
    EXPECT_EQ(ref.GetObj(1), nullptr);
    EXPECT_EQ(Reports("Valid()"), 0);
    EXPECT_EQ(ref.GetObj(0), nullptr);
    EXPECT_EQ(Reports("Valid()"), 1);

    // The network as a whole is valid but has no object.
    EXPECT_EQ(CObjRef(GENMNGR, 1).GetObj(0), nullptr);
    EXPECT_TRUE(CObjRef(KNOMNGR, 1) == CObjRef(KNOMNGR, 1));
    EXPECT_FALSE(CObjRef(KNOMNGR, 1) == CObjRef(LEIMNGR, 1));
}

TEST_F(ObjRefTest, SetByIDFindsObjectsThenTheNetwork)
{
    Nodes(3);
    CObjRef ref;
    EXPECT_EQ(ref.SetByID("K3"), 0);
    EXPECT_EQ(ref, CObjRef(KNOMNGR, 3));
    EXPECT_EQ(ref.SetByID("network_params"), 0);
    EXPECT_EQ(ref, CObjRef(GENMNGR, 1));
    ref = CObjRef(KNOMNGR, 2);
    EXPECT_EQ(ref.SetByID("K9"), -1);
    EXPECT_EQ(ref.SetByID(""), -1);
    EXPECT_EQ(ref, CObjRef(KNOMNGR, 2));
}

TEST_F(ObjRefTest, DBGivesTheReferencedRecordOrTheNodeTable)
{
    CKyxDbObj* nodes = Nodes(3);
    CObjRef ref(KNOMNGR, 2);
    ASSERT_EQ(ref.DB(), nodes);
    char name[64] = {};
    nodes->GetText(nodes->FldNo("ZOLVEXID"), name);
    EXPECT_STREQ(name, "K2");

    // Pipes have no table here: reported, the node table stands in.
    EXPECT_EQ(CObjRef(LEIMNGR, 1).DB(), nodes);
    EXPECT_EQ(Reports("gNetzMngr->Obj(mTyp)->DB()"), 1);
}

TEST_F(ObjRefTest, BinaryFormIsSixLittleEndianBytes)
{
    const auto path = mScratch.path() / "refs.bin";
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        CObjRef ref(0x0102, 0x0A0B0C0D);
        EXPECT_EQ(ref.ReadWrite(1, file), 0);
        CObjRef net(GENMNGR, -1);
        EXPECT_EQ(net.ReadWrite(1, file), 0);
    }
    const std::string bytes = Bytes(path.string());
    ASSERT_EQ(bytes.size(), size_t(2 * OBJREF_FILESIZE));
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x02\x01\x0D\x0C\x0B\x0A", 6));
    EXPECT_EQ(bytes.substr(6, 6), std::string("\x0C\x00\xFF\xFF\xFF\xFF", 6));

    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    CObjRef a, b;
    EXPECT_EQ(a.ReadWrite(0, file), 0);
    EXPECT_EQ(b.ReadWrite(0, file), 0);
    EXPECT_EQ(a, CObjRef(0x0102, 0x0A0B0C0D));
    EXPECT_EQ(b, CObjRef(GENMNGR, -1));
}

TEST_F(ObjRefTest, AFileEndingInsideAReferenceFails)
{
    const auto path = mScratch.path() / "short.bin";
    for (const std::string& bytes : {std::string("\x05\x00", 2), std::string("\x05\x00\x01\x00", 4), std::string()}) {
        WriteBytes(path.string(), bytes);
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        CObjRef ref;
        EXPECT_EQ(ref.ReadWrite(0, file), -1) << bytes.size() << " bytes";
    }
}

TEST_F(ObjRefTest, TableFormUsesTheFirstOrSecondColumnPair)
{
    CKyxDbObj* nodes = Nodes(2);
    nodes->ReadRec(0);
    CObjRef first(LEIMNGR, 7);
    CObjRef second(HYSMNGR, 123456);
    EXPECT_EQ(first.ReadWriteRec(nodes, &Map(KNOMNGR), 1, 0), 0);
    EXPECT_EQ(second.ReadWriteRec(nodes, &Map(KNOMNGR), 1, 1), 0);
    EXPECT_GE(nodes->Flush(), 0);

    nodes->ReadRec(1);
    nodes->ReadRec(0);
    CObjRef a, b;
    EXPECT_EQ(a.ReadWriteRec(nodes, &Map(KNOMNGR), 0, 0), 0);
    EXPECT_EQ(b.ReadWriteRec(nodes, &Map(KNOMNGR), 0, 1), 0);
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);

    // A map without the number column: the type is read, the number kept.
    CFldMap noNumber(Map(KNOMNGR));
    noNumber[CFldMap::kClientNo].Set("", 0);
    CObjRef c(0, 42);
    EXPECT_EQ(c.ReadWriteRec(nodes, &noNumber, 0, 0), 0);
    EXPECT_EQ(c, CObjRef(LEIMNGR, 42));

    // A column the map names but the table lacks reads as 0.
    CFldMap missing(Map(KNOMNGR));
    missing[CFldMap::kClientNo].Set("NOSUCHCOL", 9);
    CObjRef d(0, 42);
    EXPECT_EQ(d.ReadWriteRec(nodes, &missing, 0, 0), 0);
    EXPECT_EQ(d, CObjRef(LEIMNGR, 0));
}

} // namespace
