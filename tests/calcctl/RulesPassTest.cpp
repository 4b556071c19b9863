// Control rules over a small network: compiling and checking their
// expressions, the firing order of conditions, ELSE and blank rules, the
// change test with decimals and tolerance, and a target set twice.
#include "SOURCE/calcctl/Rules.h"

#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "tests/objects/ClientIDFixture.h"
#include "tests/support/GdalTables.h"

#include <gtest/gtest.h>

namespace {

using zlxtest::ClientIDFixture;

struct RuleSpec {
    std::string cond;
    std::string target; // node name
    std::string field;
    std::string value;
    std::string tol = "0";
    std::string isDiff = "F";
    std::string diffExp = "";
    std::string oldCond = "";
};

const std::vector<zlxtest::FieldSpec> kRuleNodeFields = {
    {"ZOLVEXID", 'C', 20, 0}, {"NAME", 'C', 20, 0}, {"A", 'N', 10, 2}, {"B", 'N', 10, 2}, {"PRECH", 'N', 10, 3},
};

const std::vector<zlxtest::FieldSpec> kRuleFields = {
    {"CLIENTID", 'C', 60, 0}, {"CLIENTTYP", 'N', 4, 0},  {"CLIENTNO", 'N', 8, 0},  {"FIELD", 'C', 30, 0},
    {"VALUE", 'C', 40, 0},    {"COND2", 'C', 200, 0},    {"ISDIFF", 'L', 1, 0},    {"DIFFEXP", 'C', 200, 0},
    {"TOL", 'N', 8, 2},       {"CONDITION", 'C', 200, 0}, {"DIFFSRCEXP", 'C', 200, 0}, {"FAKTOR", 'N', 8, 2},
};

class RulesTest : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        ObjectNameCache.clear();
        ClearRuleTargets();
        gOldRuleCount = 0;
        Make(kRuleMngr, "RULE", 1084);
        mNetz->mObjects[kRuleMngr] = &Arr(kRuleMngr);
        Table(KNOMNGR, kRuleNodeFields,
              {{"K1", "K1", "2", "1", "0"}, {"K2", "K2", "0", "100", "0"}, {"K3", "K3", "0", "0", "0"}},
              {{CFldMap::kZolvexID, "ZOLVEXID"}, {CFldMap::kKnoName, "NAME"}});
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(AddObjZOLVEXID(Node(i)), 0);
    }
    void TearDown() override
    {
        ClearRuleTargets();
        ObjectNameCache.clear();
        ClientIDFixture::TearDown();
    }

    void Rules(const std::vector<RuleSpec>& specs)
    {
        std::vector<std::vector<std::string>> records;
        for (const RuleSpec& r : specs) {
            const std::string no = r.target.empty() ? "0" : r.target.substr(1);
            records.push_back({r.target, "1", no, r.field, r.value, r.cond, r.isDiff, r.diffExp, r.tol, r.oldCond,
                               "", "0"});
        }
        Table(kRuleMngr, kRuleFields, records,
              {{CFldMap::kClientID, "CLIENTID"},
               {CFldMap::kClientTyp, "CLIENTTYP"},
               {CFldMap::kClientNo, "CLIENTNO"},
               {CFldMap::kField, "FIELD"}});
        for (size_t i = 1; i <= specs.size(); ++i)
            EXPECT_EQ(Rule(static_cast<int32_t>(i))->ReadOwnRec(), 0);
    }

    CControlRuleObj* Rule(int32_t n) { return dynamic_cast<CControlRuleObj*>(Arr(kRuleMngr).GetObj(n)); }

    double Value(int32_t node, const char* field)
    {
        CKyxDbObj* db = mTables[KNOMNGR].get();
        EXPECT_EQ(db->ReadRec(node - 1), 0);
        return db->GetDouble(db->FldNo(field));
    }
    void SetValue(int32_t node, const char* field, const char* text)
    {
        CClientIDEx ref(Node(node));
        ASSERT_EQ(ref.SetFldRef(CFldRef(field)), 0);
        ref.SetFldStr(text, 0, 0);
    }
};

TEST_F(RulesTest, RecordCompilesConditionAndDifferenceWithSharedVariables)
{
    Rules({{"k1.a > 1", "K2", "B", "5", "0", "T", "K3.B + K1.A"},
           {"", "K2", "B", "5", "0", "F", "K9.Q", "K1.PRECH > 1"},
           {"K1.A >", "K2", "B", "5"}});
    CControlRuleObj* r1 = Rule(1);
    ASSERT_NE(r1->mCondition, nullptr);
    ASSERT_NE(r1->mDiffExpr, nullptr);
    // Upper-cased, one list for both expressions, each name resolved.
    EXPECT_EQ(r1->mVarList, (ExprVarList{{"K1.A", 0.0}, {"K3.B", 0.0}}));
    ASSERT_EQ(r1->mVarResolveList.size(), 2u);
    EXPECT_EQ(r1->mVarResolveList[0].mArrNo, 1);
    EXPECT_EQ(r1->mVarResolveList[1].mArrNo, 3);
    EXPECT_EQ(r1->mClientIDEx.mArrNo, 2);
    EXPECT_STREQ(r1->mClientIDEx.mFld.Name(), "B");

    // No difference expression without ISDIFF; a blank new condition with
    // an old one is counted; a faulty condition leaves none.
    EXPECT_EQ(Rule(2)->mCondition, nullptr);
    EXPECT_EQ(Rule(2)->mDiffExpr, nullptr);
    EXPECT_EQ(gOldRuleCount, 1);
    EXPECT_EQ(Rule(3)->mCondition, nullptr);

    EXPECT_EQ(r1->FreeCompiled(), 0);
    EXPECT_EQ(r1->mCondition, nullptr);
    EXPECT_TRUE(r1->mVarList.empty());
}

TEST_F(RulesTest, CheckExpressionNamesUnresolvedVariables)
{
    std::string error;
    EXPECT_EQ(CheckRuleExpression("K1.A > 1 AND NETWORK_PARAMS.TEMP = 0", error), 0); // no parameter table
    EXPECT_EQ(CheckRuleExpression("K1.A > k2.b", error), 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(CheckRuleExpression("K1.A > K9.B", error), 0);
    EXPECT_NE(error.find("K9.B"), std::string::npos) << error;
    EXPECT_EQ(CheckRuleExpression("K1.A >", error), 0);
    EXPECT_EQ(error, "Parsing failed at \"K1.A >\"");

    // The caller's text is changed in place.
    char text[] = "k1.a > 1";
    ExprVarList vars;
    CompiledExpression* x = CompileRuleExpression(text, &vars, nullptr);
    EXPECT_STREQ(text, "K1.A > 1");
    EXPECT_EQ(FreeCompiledExpression(&x), 0);
}

TEST_F(RulesTest, CheckReportsEveryFaultAndFailsTheCalculation)
{
    Rules({{"K1.A > 1", "K2", "B", "5"}, {"", "K3", "B", "5"}});
    EXPECT_EQ(CheckControlRules(), 0);
    EXPECT_EQ(Rule(1)->mCondValid, 1);
    EXPECT_EQ(Rule(2)->mCondIsBlank, 1);

    RulesTest::TearDown();
    RulesTest::SetUp();
    Rules({{"K1.A > 1", "K9", "B", "5"},
           {"K1.A > 1", "K2", "NOPE", "5"},
           {"K1.A >", "K2", "B", "5"},
           {"ELSE", "K2", "B", "5", "0", "T", "K1.A +"},
           {"K1.A > 1", "K2", "B", "5"}});
    StatusResetMaxClass();
    EXPECT_NE(CheckControlRules(), 0);
    EXPECT_EQ(StatusMaxClass(), 0x80000);
    EXPECT_EQ(Rule(3)->mCondValid, 0);
    EXPECT_EQ(Rule(4)->mCondIsElse, 1);
    EXPECT_EQ(Rule(4)->mCondValid, 1);
}

TEST_F(RulesTest, ConditionsElseAndBlankFireInTableOrder)
{
    Rules({{"K1.A > 1", "K1", "B", "7"}, {"ELSE", "K2", "B", "7"}, {"ELSE", "K3", "B", "7"},
           {" ", "K3", "PRECH", "1.5"}});
    ASSERT_EQ(CheckControlRules(), 0);

    // K1.A is 2: the first rule and the blank one; counting changes nothing.
    int consumers = 0;
    EXPECT_EQ(ControlRulesPass(1, &consumers), 2);
    EXPECT_EQ(consumers, 0);
    EXPECT_EQ(Value(1, "B"), 1.0);
    EXPECT_EQ(RunControlRules(0), 0);
    EXPECT_EQ(Value(1, "B"), 7.0);
    EXPECT_EQ(Value(2, "B"), 100.0);
    EXPECT_EQ(Value(3, "PRECH"), 1.5);

    // K1.A is 0: both ELSE rules (previous stays 0 across them).
    SetValue(1, "A", "0");
    ClearRuleTargets();
    EXPECT_EQ(ControlRulesPass(1, nullptr), 2);
    EXPECT_EQ(RunControlRules(0), 0);
    EXPECT_EQ(Value(2, "B"), 7.0);
    EXPECT_EQ(Value(3, "B"), 7.0);
}

TEST_F(RulesTest, ElseFirstNeverFiresAndRunTimeErrorsDoNotFire)
{
    Rules({{"ELSE", "K1", "B", "7"}, {"K1.A / 0 > 1", "K2", "B", "7"}, {"ELSE", "K3", "B", "7"}});
    ASSERT_EQ(CheckControlRules(), 0);
    EXPECT_EQ(EvaluateRuleCondition(Rule(2)), 0.0);
    // Rule 1 is first; rule 2 fails at run time (previous 0): rule 3 fires.
    EXPECT_EQ(ControlRulesPass(1, nullptr), 1);
    EXPECT_EQ(RunControlRules(0), 0);
    EXPECT_EQ(Value(1, "B"), 1.0);
    EXPECT_EQ(Value(3, "B"), 7.0);
}

TEST_F(RulesTest, ChangeTestUsesDecimalsAndTolerance)
{
    Rules({
        {"", "K1", "B", "1.004"},                  // 2 decimals, TOL 0: no change
        {"", "K1", "B", "1.02"},                   // change
        {"", "K2", "B", "104", "5"},               // TOL 5 at 100: no change
        {"", "K2", "B", "106", "5"},               // change
        {"", "K3", "B", "0.004", "5"},             // current 0: decimals decide
        {"", "K3", "B", "0.01", "5"},              // change
        {"", "K1", "B", "", "0", "T", "K2.B / 100"}, // "1.000": no change
        {"", "K1", "NAME", "k1"},                  // text compared without case
        {"", "K1", "NAME", "K2"},                  // change
    });
    ASSERT_EQ(CheckControlRules(), 0);
    const int expected[] = {0, 1, 0, 1, 0, 1, 0, 0, 1};
    for (int32_t i = 1; i <= 9; ++i)
        EXPECT_EQ(RuleWouldChangeTarget(Rule(i)) != 0, expected[i - 1] != 0) << "rule " << i;
    std::string text;
    EXPECT_EQ(RuleNewValueText(Rule(7), text), 0);
    EXPECT_EQ(text, "1.000");
}

TEST_F(RulesTest, TwoRulesOnOneTargetBothWriteAndTheSecondIsReported)
{
    Rules({{"", "K2", "B", "1"}, {"", "K2", "B", "2"}});
    ASSERT_EQ(CheckControlRules(), 0);
    StatusResetMaxClass();
    EXPECT_EQ(RunControlRules(0), 0);
    EXPECT_EQ(Value(2, "B"), 2.0);
    EXPECT_EQ(StatusMaxClass(), 0x40000); // text 3931

    // A new step starts without registered targets.
    ClearRuleTargets();
    StatusResetMaxClass();
    EXPECT_EQ(RegisterRuleTarget(Rule(1), Rule(1)->mClientIDEx), 0);
    EXPECT_EQ(StatusMaxClass(), 0);
}

TEST_F(RulesTest, ObjectAndFieldTargetRegistersOnlyAnExistingObject)
{
    Rules({{"", "K2", "B", "1"}});
    CClientID missing;
    missing.mTyp = KNOMNGR;
    missing.mArrNo = 9;
    missing.SetName("K9");
    const CFldRef field("B");

    // No object: nothing registered, so a second write is no conflict.
    StatusResetMaxClass();
    EXPECT_EQ(RegisterRuleTarget(Rule(1), missing, field), 0);
    EXPECT_EQ(RegisterRuleTarget(Rule(1), missing, field), 0);
    EXPECT_EQ(StatusMaxClass(), 0);

    // An existing object's field counts as the same target as the rule's.
    EXPECT_EQ(RegisterRuleTarget(Rule(1), CClientID(Node(2)), field), 0);
    EXPECT_EQ(StatusMaxClass(), 0);
    EXPECT_EQ(RegisterRuleTarget(Rule(1), Rule(1)->mClientIDEx), 0);
    EXPECT_EQ(StatusMaxClass(), 0x40000); // text 3931

    // Another field of that object is another target.
    ClearRuleTargets();
    StatusResetMaxClass();
    EXPECT_EQ(RegisterRuleTarget(Rule(1), CClientID(Node(2)), CFldRef("A")), 0);
    EXPECT_EQ(RegisterRuleTarget(Rule(1), Rule(1)->mClientIDEx), 0);
    EXPECT_EQ(StatusMaxClass(), 0);
}

TEST_F(RulesTest, AnimatedPassWithoutEditorWindowStillApplies)
{
    const int32_t saved = gCalcOptions.AnimateOpti;
    gCalcOptions.AnimateOpti = 1;
    ASSERT_EQ(FindEdiObjWin(kRuleMngr), nullptr);
    Rules({{"K1.A > 1", "K2", "B", "7"}, {"ELSE", "K3", "B", "7"}});
    ASSERT_EQ(CheckControlRules(), 0);
    EXPECT_EQ(ControlRulesPass(1, nullptr), 1);
    EXPECT_EQ(ControlRulesPass(0, nullptr), 0);
    EXPECT_EQ(Value(2, "B"), 7.0);
    EXPECT_EQ(Value(3, "B"), 0.0);
    gCalcOptions.AnimateOpti = saved;
}

TEST_F(RulesTest, NewRuleLinksToTargetInItsOwnRecord)
{
    Rules({});
    CKyxObjArr& rules = Arr(kRuleMngr);
    ASSERT_NE(rules.AddObj(MakeElement(1084, &rules)), nullptr);
    CControlRuleObj* rule = Rule(1);
    ASSERT_NE(rule, nullptr);
    CKyxDbObj* db = mTables[kRuleMngr].get();

    // Refused targets append nothing: none, one without table (text 2758),
    // one without ID name (text 2614).
    CKyxObjArr& pipes = Arr(LEIMNGR);
    ASSERT_NE(pipes.AddObj(MakeElement(1002, &pipes)), nullptr);
    SetValue(3, "ZOLVEXID", "");
    EXPECT_EQ(rule->LinkToObject(nullptr, 0), -1);
    EXPECT_EQ(rule->LinkToObject(pipes.GetObj(1), 0), -1);
    EXPECT_EQ(rule->LinkToObject(Node(3), 0), -1);
    EXPECT_EQ(db->RecCount(), 0);

    // Linked: the new record holds the target, and reads back from the file.
    EXPECT_EQ(rule->LinkToObject(Node(2), 1), 0);
    EXPECT_EQ(db->RecCount(), 1);
    EXPECT_EQ(rule->mClientIDEx.mArrNo, 2);
    // Linking again rewrites that record instead of appending another.
    EXPECT_EQ(rule->LinkToObject(Node(1), 0), 0);
    EXPECT_EQ(db->RecCount(), 1);

    // One record, the target's ID name, type and number.
    const std::string file = zlxtest::ReadDbfWithDbfread(mPaths[kRuleMngr]);
    EXPECT_NE(file.find("\nR K1|1|1|"), std::string::npos) << file;
    EXPECT_EQ(file.find("\nR ", file.find("\nR ") + 1), std::string::npos) << file;

    // Nothing at the point: -1.
    EXPECT_EQ(rule->LinkToObjectAt(CWorldPoint(1.0e6, 1.0e6), 0), -1);
}

// The marker is bitmap 322 centred on the target's rectangle, only while
// the rule icons are shown and the target exists.
TEST_F(RulesTest, MarkerCentredOnTarget)
{
    Rules({{"", "K2", "B", "1"}, {"", "K9", "B", "1"}});
    dynamic_cast<CCorePntObj*>(Node(2))->Pos()->SetDev(120.0, 80.0);
    int centre[2];
    Node(2)->Center(centre);
    ASSERT_NE(centre[0], 0);
    const auto bitmaps = [] {
        std::vector<std::string> out;
        for (const std::string& line : TakeDrawRecord())
            if (line.rfind("HcDevDrawBitmap", 0) == 0)
                out.push_back(line);
        return out;
    };
    const int32_t saved = gOptnGraf.ShowEventRulesIcons;
    const float scale = gUserSizes.ScalIcons;
    gOptnGraf.ShowEventRulesIcons = 1;
    gUserSizes.ScalIcons = 1.0f;
    TakeDrawRecord();
    EXPECT_EQ(Rule(2)->DrawShape(0), -1);
    EXPECT_TRUE(bitmaps().empty());
    Rule(1)->DrawShape(0);
    const std::string expected = "HcDevDrawBitmap " + std::to_string(centre[0] - 8) + " " +
                                 std::to_string(centre[1] + 8) + " 322 16 16";
    EXPECT_EQ(bitmaps(), std::vector<std::string>{expected});
    // Twice the size when icons are scaled, still centred.
    gUserSizes.ScalIcons = 2.0f;
    Rule(1)->DrawShape(0);
    EXPECT_EQ(bitmaps(), std::vector<std::string>{"HcDevDrawBitmap " + std::to_string(centre[0] - 16) + " " +
                                                  std::to_string(centre[1] + 16) + " 322 32 32"});
    gOptnGraf.ShowEventRulesIcons = 0;
    EXPECT_EQ(Rule(1)->DrawShape(0), -1);
    EXPECT_TRUE(bitmaps().empty());
    gOptnGraf.ShowEventRulesIcons = saved;
    gUserSizes.ScalIcons = scale;
}

} // namespace
