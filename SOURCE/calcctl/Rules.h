// Control rules: compiling and checking their expressions, and the rules
// pass that evaluates their conditions and sets their targets between the
// runs of a calculation. Used on the program's thread only.
#pragma once

#include "SOURCE/calcctl/Expression.h"

#include <string>

class CClientID;
class CClientIDEx;
class CFldRef;
class CControlRuleObj;
class CObjFieldLinkedObj;
class CCoreGraficObj;

// The element type of the rules.
inline constexpr uint16_t kRuleMngr = 84;

// Turns the OEM umlauts of text into Windows ones and upper-cases it, both
// in place (callers pass a copy), then compiles it into vars. With error:
// a compile error or a variable that does not resolve to an object field
// (text 1947 per name, then 2008) gives null and the reason; on success
// error is cleared.
CompiledExpression* CompileRuleExpression(char* text, ExprVarList* vars, std::string* error);
// 1 when text compiles and all its variables resolve, else 0 with the
// reason in error.
int CheckRuleExpression(const char* text, std::string& error);
// Sets the rule's condition flags from COND2; gives mCondValid.
int CheckRuleCondition(CControlRuleObj* rule, std::string& error);
// 1 when the rule is no difference rule or DIFFEXP passes the check.
int CheckRuleDiffExpr(CControlRuleObj* rule, std::string& error);

// The values of the rule's variables from their fields (0.0 for a
// variable without object); -1 when a variable has no resolved entry.
int UpdateRuleVariables(CControlRuleObj* rule);
// The condition's value; 0.0 when it is not valid or fails at run time
// (logged with the rule).
double EvaluateRuleCondition(CControlRuleObj* rule);
// The text the rule would write: VALUE, or the difference expression's
// value as "%.3f".
int RuleNewValueText(CControlRuleObj* rule, std::string& text);
// Non-zero when applying the rule would change its target, within the
// target field's decimals or the rule's tolerance in percent.
int RuleWouldChangeTarget(CControlRuleObj* rule);
// Writes the rule's new value into its target.
int ApplyControlRule(CControlRuleObj* rule);

// Registers that obj changed target in this calculation step; a target
// that another object changed before is reported (text 3931) and keeps
// its first object. 0.
int RegisterRuleTarget(CCoreGraficObj* obj, const CClientIDEx& target);
// The same for field of the object target refers to, only when that object
// exists; else 0 without registering.
int RegisterRuleTarget(CCoreGraficObj* obj, const CClientID& target, const CFldRef& field);
// Forgets the targets changed so far.
void ClearRuleTargets();

// Checks every rule; 0 when none has a problem, else the result of
// reporting the collected message (text 5016).
int CheckControlRules();
// One rules pass. Counting mode (countOnly 1) changes nothing and gives
// the number of firing rules that would change their target, counting
// those on consumers, consumer meters and houses into consumerCount;
// applying mode sets the targets and gives 0.
int ControlRulesPass(int countOnly, int* consumerCount);
int RunControlRules(int countOnly);
