// The connection rules at a node, over the built-in object types: a
// regulator may not end at a node that carries a consumer but may start
// there, another type's rules refuse an object by its own type and role,
// a type is not refused by its own presence, deleted objects do not count,
// and the pre-calculation form writes its finding into the protocol.
#include "SOURCE/objects/ObjNoList.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "tests/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kLogType = 9;

class LinkRulesTest : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        Build();
        mNetz = std::make_unique<CNetzManager>();
        gNetzMngr = mNetz.get();
        ASSERT_EQ(mNetz->AllocAllArrays(), 0);
        CKyxObjArr* nodes = mNetz->Obj(KNOMNGR);
        ASSERT_NE(nodes->AddObjects(4), nullptr);
        nodes->mInMem = 1;
    }

    void TearDown() override
    {
        gNetzMngr = nullptr;
        mNetz.reset();
        ObjectsFixture::TearDown();
    }

    CCoreGraficObj* Node(int n) { return mNetz->Obj(KNOMNGR)->GetObj(n); }

    // A new object of a node-dependent type on node n.
    CKnoDependentObj* OnNode(int typ, int n)
    {
        CKyxObjArr* arr = mNetz->Obj(uint16_t(typ));
        auto* obj = dynamic_cast<CKnoDependentObj*>(arr->AddObjects(1));
        EXPECT_NE(obj, nullptr);
        if (obj)
            obj->mKnoLink.mKnoNo = n;
        return obj;
    }

    // A new link of type typ from node s to node e.
    CStrObj* Link(int typ, int s, int e)
    {
        CKyxObjArr* arr = mNetz->Obj(uint16_t(typ));
        auto* obj = dynamic_cast<CStrObj*>(arr->AddObjects(1));
        EXPECT_NE(obj, nullptr);
        if (obj) {
            obj->mStart.mKnoNo = s;
            obj->mEnd.mKnoNo = e;
        }
        return obj;
    }

    const CLinkRules& Rules(int typ) { return *GetElementDesc(typ)->LinkRules(); }

    int Refusals() const
    {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find("angeschlossen werden"); at != std::string::npos;
             at = trace.find("angeschlossen werden", at + 1))
            ++n;
        return n;
    }

    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(LinkRulesTest, RegulatorIsRefusedAsEndButTakenAsStartOfAConsumersNode)
{
    OnNode(ABNMNGR, 1);
    CStrObj* reg = Link(REGMNGR, 0, 0);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(CountNodeUsers(Node(1), ABNMNGR, 0), 1);
    EXPECT_EQ(CheckNodeRules(reg, Node(1), &Rules(REGMNGR).mEndExcl), 1);
    EXPECT_EQ(Refusals(), 1);
    const std::string trace = TraceText();
    // The node is described with its quoted name, empty here.
    EXPECT_NE(trace.find("darf nicht an Knoten 1 (\"\") angeschlossen werden"), std::string::npos) << trace;
    EXPECT_EQ(CheckNodeRules(reg, Node(1), &Rules(REGMNGR).mStartExcl), 0);
    // A node with nothing on it takes the regulator at either end.
    EXPECT_EQ(CheckNodeRules(reg, Node(2), &Rules(REGMNGR).mEndExcl), 0);
    EXPECT_EQ(Refusals(), 1);
}

TEST_F(LinkRulesTest, OtherTypesRulesRefuseByRole)
{
    // Regulators may not end where a consumer is: a consumer is refused
    // at a regulator's end node, not at its start node.
    Link(REGMNGR, 3, 4);
    CKnoDependentObj* consumer = OnNode(ABNMNGR, 0);
    ASSERT_NE(consumer, nullptr);
    EXPECT_EQ(CountNodeUsers(Node(4), REGMNGR, 2), 1);
    EXPECT_EQ(CountNodeUsers(Node(4), REGMNGR, 1), 0);
    EXPECT_EQ(CountNodeUsers(Node(3), REGMNGR, 0), 1);
    EXPECT_EQ(CheckNodeRules(consumer, Node(4), nullptr), 1);
    EXPECT_EQ(CheckNodeRules(consumer, Node(3), nullptr), 0);
    EXPECT_EQ(Refusals(), 1);
}

TEST_F(LinkRulesTest, AnObjectIsNotRefusedByItsOwnPresenceButByAnotherOfItsType)
{
    ASSERT_EQ(Rules(DYNAMOMNGR).mStartExcl.IsListed(DYNAMOMNGR), 1);
    CKnoDependentObj* first = OnNode(DYNAMOMNGR, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CheckNodeRules(first, Node(2), &Rules(DYNAMOMNGR).mStartExcl), 0);
    CKnoDependentObj* second = OnNode(DYNAMOMNGR, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CheckNodeRules(first, Node(2), &Rules(DYNAMOMNGR).mStartExcl), 1);
    // A deleted object no longer hangs on the node.
    second->mState |= OBJSTATE_DELETED;
    EXPECT_EQ(CountNodeUsers(Node(2), DYNAMOMNGR, 0), 1);
    EXPECT_EQ(CheckNodeRules(first, Node(2), &Rules(DYNAMOMNGR).mStartExcl), 0);
}

TEST_F(LinkRulesTest, ThePreCalculationFormWritesAnErrorLine)
{
    OnNode(BEHMNGR, 1);
    CStrObj* reg = Link(REGMNGR, 1, 2);
    ASSERT_NE(reg, nullptr);
    InitLogTypes();
    CLogFile log(kLogType, 0, 0);
    EXPECT_EQ(CheckNodeExclusions(reg, Node(1), Rules(REGMNGR).mStartExcl, &log), 1);
    EXPECT_EQ(CheckNodeExclusions(reg, Node(2), Rules(REGMNGR).mEndExcl, &log), 0);
    EXPECT_EQ(log.ErrorCount(), 1);
    log.Close();
    const std::string text = zlxtest::ScratchDir::read(log.MainPath());
    char node[512];
    const std::string line = std::string(reg->TypeName()) + " 1: An " + Node(1)->Describe(node);
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find(GetElementDesc(BEHMNGR)->Caption(), at), std::string::npos) << text;
    // No message box in this form.
    EXPECT_EQ(Refusals(), 0);
    FreeLogTypes();
}

} // namespace
