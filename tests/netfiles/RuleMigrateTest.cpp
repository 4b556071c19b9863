// Control rules of an older network (python3-dbf) rewritten into COND2 and
// DIFFEXP at open, read back by python3-dbfread.
#include "tests/netfiles/MigrateFixture.h"

#include "SOURCE/calcctl/Rules.h"

namespace {

constexpr const char* kRuleFields = "CLIENTID C(30); CLIENTTYP N(4,0); CLIENTNO N(8,0); FIELD C(10); "
                                    "CONDITION C(100); COND2 C(100); ISDIFF L; DIFFSRCEXP C(100); FAKTOR C(10); "
                                    "DIFFEXP C(100)";
constexpr const char* kRuleNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); PRECH N(10,3)";

class RuleMigrateTest : public MigrateFixture {
protected:
    std::string RuleFile() { return gElementMngr->Get(kRuleMngr)->TableFileName("TEST"); }

    // One rule on K1.ZUFLUSS per row: condition, COND2, ISDIFF, difference
    // expression, factor, DIFFEXP; a row starting with "-" has no target.
    void OpenRules(const std::vector<std::string>& rows, int answer)
    {
        kit::ClearScriptedAnswers();
        if (answer >= 0)
            kit::PushScriptedAnswer(answer);
        std::vector<std::string> records;
        for (const std::string& r : rows)
            records.push_back(r[0] == '-' ? "('', 0, 0, '', " + r.substr(1) + ")" : "('', 1, 1, 'ZUFLUSS', " + r + ")");
        OpenNet('W', {"('K1', 0.0, 0.0, 0.0, 1.0)", "('K2', 100.0, 0.0, 0.0, 2.0)"}, {PipeRow("K1", "K2")},
                {{RuleFile(), kRuleFields, records}}, kRuleNodeFields);
    }
};

TEST_F(RuleMigrateTest, OldRulesGetTheirNewColumns)
{
    OpenRules({"'K1.PRECH > 2,5', '', True, 'K2.PRECH * 0,5', '2', ''",
               "'K1.PRECH > 1', '', True, 'K2.PRECH', '1', ''",
               "'K1.PRECH > 1', '', True, 'K2.PRECH', '0', ''",
               "'K1.PRECH > 1', '', True, 'K2.PRECH', '', ''",
               "'K1.PRECH < 3', '', False, 'K2.PRECH', '2', 'KEEP'",
               "'', 'K1.PRECH > 7', True, '', '', 'K2.PRECH'",
               "-'K1.PRECH > 1', '', True, 'K2.PRECH', '3', ''"},
              0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(7, mNetz->Obj(kRuleMngr)->Count());
    mNetz->CloseNetwork();
    EXPECT_EQ(Rows(RuleFile(), "COND2"),
              (std::vector<std::string>{"K1.PRECH > 2.5", "K1.PRECH > 1", "K1.PRECH > 1", "K1.PRECH > 1",
                                        "K1.PRECH < 3", "K1.PRECH > 7", "K1.PRECH > 1"}));
    EXPECT_EQ(Rows(RuleFile(), "DIFFEXP"),
              (std::vector<std::string>{"( K2.PRECH * 0.5 ) * 2 + K1.ZUFLUSS", "K2.PRECH + K1.ZUFLUSS",
                                        "K2.PRECH + K1.ZUFLUSS", "K2.PRECH + K1.ZUFLUSS", "KEEP", "K2.PRECH",
                                        "( K2.PRECH ) * 3"}));
    // A rule without a target that can be named keeps the expression alone
    // and the trace file says so.
    EXPECT_NE(std::string::npos, Trace().find("has no target that can be named"));
}

// Declined, or a network of rules in the new form only: nothing changes.
TEST_F(RuleMigrateTest, DeclinedOrNewRulesAreLeftAlone)
{
    for (const bool oldRule : {true, false}) {
        SCOPED_TRACE(oldRule);
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        kit::TakeQuestionLog();
        OpenRules({oldRule ? "'K1.PRECH > 1', '', False, '', '', ''" : "'', 'K1.PRECH > 7', False, '', '', ''"},
                  oldRule ? 1 : -1);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(oldRule ? 1 : 0, Asked(kit::TakeQuestionLog(), "==>> Ask"));
        mNetz->CloseNetwork();
        EXPECT_EQ(Rows(RuleFile(), "COND2"), (std::vector<std::string>{oldRule ? "" : "K1.PRECH > 7"}));
    }
}

// In low-memory mode the rewrite is refused after the question (message
// 1197): the rules keep their old form and are offered again.
TEST_F(RuleMigrateTest, LowMemoryRefusesTheRewrite)
{
    gCmndLine->ParseLine("/LowMem");
    OpenRules({"'K1.PRECH > 1', '', False, '', '', ''"}, 0);
    ASSERT_FALSE(HasFatalFailure());
    mNetz->CloseNetwork();
    EXPECT_EQ(Rows(RuleFile(), "COND2"), (std::vector<std::string>{""}));
    EXPECT_NE(std::string::npos, Trace().find("LowMem-Modus"));
}

} // namespace
