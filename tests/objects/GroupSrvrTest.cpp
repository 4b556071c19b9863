// Group servers: the group object of drawing objects, the group bytes in
// the graphic file by file version, the question when the last member of a
// GIS object goes, the check of groups after loading, and pasted members.
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "platform/kit/Question.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kDxfLabels = 26;
constexpr uint16_t kGis = 55;

class GroupSrvr : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        TakeDrawRecord();
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        OpenNet();
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        Make(LEIMNGR, "PIPE", 1002);
        Make(LBLMNGR, "LABEL", 1018, 0x20);
        Make(PICMNGR, "PICTURE", 1022);
        Make(kDxfLabels, "DXFLABEL", 1018, 0x8);
        // GIS objects without a table are kept in the graphic file.
        Make(kGis, "GIS", 1101, 0x20);
    }

    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        ClearPasteArrNos();
        ReleaseArrays();
        TablesFixture::TearDown();
    }

    template <class T = CCoreGraficObj>
    T* Add(uint16_t typ)
    {
        return dynamic_cast<T*>(Arr(typ).AddObj(MakeElement(uint16_t(mDescs[typ]->TypeCode()), &Arr(typ))));
    }

    template <class T = CLblObj>
    T* Get(uint16_t typ, int32_t n)
    {
        return dynamic_cast<T*>(Arr(typ).GetObj(n));
    }

    // A label of the GIS group no.
    CLblObj* Member(int32_t no)
    {
        auto* label = Add<CLblObj>(LBLMNGR);
        EXPECT_EQ(label->SetGroup(kGis, no), 0);
        return label;
    }

    static int32_t Version(const char* text) { return VersionStrToInt(text); }

    // The group server's part of obj's graphic-file record (a label adds
    // its own fields behind it), or the whole record of another object.
    static int GroupReadWrite(CCoreGraficObj* obj, int write, CBinFile& file, const char* version)
    {
        if (auto* srvr = dynamic_cast<CGroupSrvr*>(obj))
            return srvr->CGroupSrvr::ReadWrite(write, file, Version(version));
        return obj->ReadWrite(write, file, Version(version));
    }

    // The bytes obj writes to the graphic file of that version.
    static std::string Written(CCoreGraficObj* obj, const char* version)
    {
        CBinFile file(std::tmpfile());
        EXPECT_EQ(GroupReadWrite(obj, 1, file, version), 0) << version;
        const long size = std::ftell(file.Stream());
        std::rewind(file.Stream());
        std::string bytes(size_t(size), '\0');
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file.Stream()), bytes.size());
        return bytes;
    }

    // obj reads those bytes as a graphic file of that version.
    static int Read(CCoreGraficObj* obj, const std::string& bytes, const char* version)
    {
        CBinFile file(std::tmpfile());
        std::fwrite(bytes.data(), 1, bytes.size(), file.Stream());
        std::rewind(file.Stream());
        return GroupReadWrite(obj, 0, file, version);
    }

    static bool Asked(const std::vector<std::string>& log, const std::string& what)
    {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
    }

};

TEST_F(GroupSrvr, OnlyGisObjectsAreGroupObjectsOfDrawingObjects)
{
    Add(LEIMNGR);
    auto* gis = Add<CGisObj>(kGis);
    auto* label = Add<CLblObj>(LBLMNGR);
    ASSERT_EQ(label->SetGroup(LEIMNGR, 1), 0);
    EXPECT_EQ(label->GroupTyp(), LEIMNGR);
    EXPECT_EQ(label->GroupObj(), nullptr);
    EXPECT_EQ(label->IsGrpSrvr(), 0);
    // Its own visibility, not the pipe's.
    label->mLayerWord |= LAYER_VISIBLE;
    Get<CLeiObj>(LEIMNGR, 1)->mLayerWord &= ~LAYER_VISIBLE;
    EXPECT_EQ(label->IsVisible(), 1);
    CKyxDrawObj* asGis = label;
    EXPECT_EQ(ToGisGroupObj(&asGis), 0);
    EXPECT_EQ(asGis, label);

    // In the GIS object's group it is as visible as the GIS object.
    ASSERT_EQ(label->SetGroupObj(gis), 0);
    gis->mLayerWord &= ~LAYER_VISIBLE;
    EXPECT_EQ(label->IsVisible(), 0);
    gis->mLayerWord |= LAYER_VISIBLE;
    EXPECT_EQ(label->IsVisible(), 1);
    EXPECT_EQ(ToGisGroupObj(&asGis), 1);
    EXPECT_EQ(asGis, gis);
    EXPECT_EQ(label->SetGroupObj(nullptr), -1);
    EXPECT_NE(Trace().find("theCli"), std::string::npos);
}

TEST_F(GroupSrvr, ADxfChildReportsItsPicture)
{
    for (int i = 0; i < 5; ++i)
        Add(PICMNGR);
    auto* child = Add<CLblObj>(kDxfLabels);
    ASSERT_EQ(child->SetGroup(PICMNGR, 5), 0);
    EXPECT_EQ(child->GroupTyp(), 22);
    EXPECT_EQ(child->GroupNo(), 5);
    EXPECT_EQ(child->GroupObj(), Arr(PICMNGR).GetObj(5));
    EXPECT_EQ(DxfPictMngr(), &Arr(PICMNGR));
}

TEST_F(GroupSrvr, NewDrawingObjectsJoinTheCurrentGroup)
{
    Add<CGisObj>(kGis);
    auto* gis = Add<CGisObj>(kGis);
    SetCurrentGroup(gis);
    auto* label = Add<CLblObj>(LBLMNGR);
    label->Activate();
    EXPECT_EQ(label->GroupTyp(), kGis);
    EXPECT_EQ(label->GroupNo(), 2);
    // A GIS object joins no group.
    auto* other = Add<CGisObj>(kGis);
    other->JoinCurrentGroup();
    EXPECT_EQ(other->mClientID, nullptr);
    SetCurrentGroup(nullptr);
    auto* loose = Add<CLblObj>(LBLMNGR);
    loose->Activate();
    EXPECT_EQ(loose->mClientID, nullptr);
}

// Sizes of the group server's part of a label's record: the position (two floats before 3.1, two
// doubles from 3.1), the DXF number from 3.0, the fillers of 3.x and from
// 4.0 the identifier byte with the 32-byte identifier when there is one.
TEST_F(GroupSrvr, GroupBytesOfTheGraphicFileByVersion)
{
    Add<CGisObj>(kGis);
    auto* loose = Add<CLblObj>(LBLMNGR);
    auto* member = Member(1);
    auto* child = Add<CLblObj>(kDxfLabels);
    struct Case {
        CLblObj* obj;
        const char* version;
        size_t size;
    };
    const Case cases[] = {
        {loose, "2.9", 8},  {loose, "3.0", 14}, {loose, "3.2", 22},  {loose, "3.3", 26},
        {loose, "4.0", 21}, {member, "4.0", 53}, {member, "4.6", 53}, {child, "3.2", 20},
        {child, "3.3", 24}, {child, "4.0", 21},
    };
    for (const Case& c : cases) {
        const std::string bytes = Written(c.obj, c.version);
        EXPECT_EQ(bytes.size(), c.size) << c.version << " " << c.obj->ArrNo();
    }
    // From 4.0: one byte, 0 without an identifier, 1 and the identifier
    // with one; reading it back makes the identifier.
    EXPECT_EQ(Written(loose, "4.0")[20], 0);
    const std::string withID = Written(member, "4.0");
    EXPECT_EQ(withID[20], 1);
    auto* copy = Add<CLblObj>(LBLMNGR);
    ASSERT_EQ(Read(copy, withID, "4.0"), 0);
    ASSERT_NE(copy->mClientID, nullptr);
    EXPECT_EQ(std::string(copy->mClientID->NameBytes(), 32), withID.substr(21, 32));
    ASSERT_EQ(Read(copy, Written(loose, "4.0"), "4.0"), 0);
    EXPECT_EQ(copy->mClientID, nullptr);

    // The DXF number comes back; a nonzero filler stops the read.
    child->mDxfNo = 7;
    auto* childCopy = Add<CLblObj>(kDxfLabels);
    ASSERT_EQ(Read(childCopy, Written(child, "3.3"), "3.3"), 0);
    EXPECT_EQ(childCopy->mDxfNo, 7);
    std::string bad = Written(loose, "3.2");
    bad[20] = 1;
    EXPECT_EQ(Read(copy, bad, "3.2"), -1);
    bad = Written(loose, "3.3");
    bad[25] = 1;
    EXPECT_EQ(Read(copy, bad, "3.3"), -1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("! dummy"), std::string::npos);
    EXPECT_NE(trace.find("! ldummy"), std::string::npos);
}

TEST_F(GroupSrvr, DeletingTheLastMemberAsksAboutTheGroupObject)
{
    Add<CGisObj>(kGis);
    Member(1);
    Member(1);
    gBatchMode = 0;
    // Another member is left: no question.
    EXPECT_EQ(Get(LBLMNGR, 1)->Delete(), 0);
    EXPECT_EQ(Arr(LBLMNGR).Count(), 1);
    EXPECT_FALSE(Asked(kit::TakeQuestionLog(), "Zeichenobjekte"));
    // The last one: Cancel keeps the GIS object.
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(Get(LBLMNGR, 1)->Delete(), 0);
    EXPECT_EQ(Arr(LBLMNGR).Count(), 0);
    EXPECT_TRUE(Asked(kit::TakeQuestionLog(), " 1 hat keine Zeichenobjekte mehr"));
    EXPECT_EQ(Arr(kGis).Count(), 1);
    // OK deletes it as well.
    Member(1);
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(Get(LBLMNGR, 1)->Delete(), 0);
    EXPECT_EQ(Arr(kGis).Count(), 0);
    gBatchMode = 1;
}

TEST_F(GroupSrvr, RemovingAGroupDoesNotAskAboutItsGroupObject)
{
    Add<CGisObj>(kGis);
    Member(1);
    Add<CLblObj>(LBLMNGR);
    Member(1);
    gBatchMode = 0;
    EXPECT_EQ(Get(LBLMNGR, 1)->RemoveGroup(), 0);
    EXPECT_EQ(Arr(LBLMNGR).Count(), 1);
    EXPECT_FALSE(Asked(kit::TakeQuestionLog(), "Zeichenobjekte"));
    EXPECT_EQ(Arr(kGis).Count(), 1);
    gBatchMode = 1;
}

// After loading, a member whose group object is gone is deleted (text
// 2537), but not when the group's manager was not loaded at all.
TEST_F(GroupSrvr, CheckGroupKeepsMembersOfAGroupManagerNotInMemory)
{
    gTraceLevel = 1;
    Add<CGisObj>(kGis);
    Member(1);
    Member(1)->mClientID->SetName("GIS-GONE");
    // The GIS objects were skipped at load.
    Arr(kGis).Free();
    ASSERT_EQ(Arr(kGis).mAlloced, 0);
    EXPECT_EQ(Get(LBLMNGR, 1)->CheckGroup(), 0);
    EXPECT_EQ(Get(LBLMNGR, 2)->CheckGroup(), 0);
    EXPECT_EQ(Arr(LBLMNGR).Count(), 2);
    EXPECT_EQ(Get(LBLMNGR, 2)->mClientID->mTyp, kGis);
    EXPECT_NE(Trace().find("not in memory"), std::string::npos);

    // Loaded, but the named object does not exist: the member goes.
    ASSERT_EQ(Arr(kGis).Allocate(1, 0), 0);
    EXPECT_EQ(Get(LBLMNGR, 2)->CheckGroup(), 0);
    EXPECT_EQ(Arr(LBLMNGR).Count(), 1);
    EXPECT_NE(Trace().find("das Gruppenobjekt \"GIS-GONE\" existiert nicht mehr"), std::string::npos);
    // In a read-only network it stays.
    mNetz->mReadOnly = 1;
    Get(LBLMNGR, 1)->mClientID->SetName("GIS-GONE");
    EXPECT_EQ(Get(LBLMNGR, 1)->CheckGroup(), 0);
    EXPECT_EQ(Arr(LBLMNGR).Count(), 1);
}

TEST_F(GroupSrvr, APastedMemberJoinsThePastedGroupObject)
{
    Add<CGisObj>(kGis);
    Add<CGisObj>(kGis);
    auto* member = Member(1);
    std::vector<char> buf(member->GetCopySize());
    ASSERT_EQ(member->SaveToBuffer(buf.data(), unsigned(buf.size())), 0);
    NotePasteArrNo(&Arr(kGis), 1, 2);
    auto* copy = Add<CLblObj>(LBLMNGR);
    ASSERT_EQ(copy->LoadFromBuffer(buf.data(), unsigned(buf.size())), 0);
    ASSERT_NE(copy->mClientID, nullptr);
    EXPECT_EQ(copy->GroupTyp(), kGis);
    EXPECT_EQ(copy->GroupNo(), 2);
    EXPECT_EQ(copy->GroupObj(), Arr(kGis).GetObj(2));
}

} // namespace
