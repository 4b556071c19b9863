// The control rules of the network as "[RULES]" of the EPANET file: each
// rule's target as the engine names it (kind, identifier, attribute) with
// the value the rule sets.
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/extcalc/EpanetWriter.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int kTxtNoRuleTarget = 3492;

struct RuleTarget {
    std::string kind, id, attribute, value;
};

bool SameField(const CFldRef& Field, const char* Name)
{
    return Name && *Name && Field.Name() && strcasecmp(Field.Name(), Name) == 0;
}

// The flow field of the type's field map.
const char* FlowField(uint16_t Type)
{
    CKyxObjArr* arr = epa::Mngr(Type);
    return arr && arr->mFldMap ? (*arr->mFldMap)[CFldMap::kFlow].Name() : "";
}

std::string StatusValue(const std::string& Value)
{
    return !Value.empty() && CDbObj::IsTrueChar(Value[0]) ? "OPEN" : "CLOSED";
}

std::string TankNode(int32_t No)
{
    auto* tank = dynamic_cast<CKnoDependentObj*>(epa::LiveObj(BEHMNGR, No));
    CKnoObj* node = tank ? tank->KnoObj() : nullptr;
    return node ? epa::NodeName(*node) : std::string();
}

// A link's attribute: "FLOW" for its flow field, "STATUS" for its on
// field; empty when neither.
bool LinkAttribute(uint16_t Type, const CFldRef& Field, const char* OnField, RuleTarget& T)
{
    if (SameField(Field, FlowField(Type))) {
        T.attribute = "FLOW";
        return true;
    }
    if (OnField && SameField(Field, OnField)) {
        T.attribute = "STATUS";
        T.value = StatusValue(T.value);
        return true;
    }
    return false;
}

// The engine's kind, identifier and attribute of a rule's target, and the
// value (status values as "OPEN" or "CLOSED"): 0, or -1 when the engine
// has no attribute for the target's field.
int TranslateRuleTarget(uint16_t Type, int32_t No, const CFldRef& Field, RuleTarget& T)
{
    const std::string number = std::to_string(No);
    CGraficObjwDB* obj = epa::LiveObj(Type, No);
    switch (Type) {
    case KNOMNGR:
        T.kind = "JUNCTION";
        T.id = obj ? epa::NodeName(*obj) : std::string();
        if (SameField(Field, "ZUFLUSS"))
            T.attribute = "DEMAND";
        else if (SameField(Field, "PRECH"))
            T.attribute = "PRESSURE";
        return T.attribute.empty() ? -1 : 0;
    case LEIMNGR:
        T.kind = "PIPE";
        T.id = "L" + number;
        return LinkAttribute(Type, Field, nullptr, T) ? 0 : -1;
    case PUMMNGR:
        T.kind = "PUMP";
        T.id = "P" + number;
        return LinkAttribute(Type, Field, "EIN", T) ? 0 : -1;
    case VENMNGR:
        T.kind = "PIPE";
        T.id = "V" + number;
        return LinkAttribute(Type, Field, "AUF", T) ? 0 : -1;
    case BEHMNGR:
        T.kind = "TANK";
        T.id = TankNode(No);
        if (!SameField(Field, "HIST"))
            return -1;
        T.attribute = "LEVEL";
        return 0;
    case REGMNGR: {
        T.kind = "VALVE";
        T.id = "R" + number;
        if (LinkAttribute(Type, Field, "AKTIV", T))
            return 0;
        const std::string kind = obj ? epa::Upper(epa::Text(*obj, "RTYP")) : std::string();
        const bool pressure = kind.rfind('P', 0) == 0 && SameField(Field, "PMESS");
        if (pressure || (kind.rfind('Q', 0) == 0 && SameField(Field, "QSOLL"))) {
            T.attribute = "SETTING";
            return 0;
        }
        return -1;
    }
    default:
        return -1;
    }
}

void ReportUnknownTarget(const CClientIDEx& Target, int Rule)
{
    CGraficObjwDB* obj = Target.ObjExists() ? Target.Obj() : nullptr;
    const char* type = obj ? obj->TypeName() : "";
    TraceMsg(0, "WriteEpaRules: rule %d: the target %s %s has no EPANET attribute\n", Rule, type, Target.mFld.Name());
    if (ResStrExists(kTxtNoRuleTarget))
        MessageDlog(GetStr1(kTxtNoRuleTarget), type, Target.mFld.Name());
}

// Whether the file names the target: a regulator written as its outlet's
// feed and a node left out of every node section are not in it.
bool InFile(const RuleTarget& T, uint16_t Type, int32_t No, const epa::Marks& M)
{
    if (Type == REGMNGR)
        return No >= 1 && size_t(No) <= M.skipRegulator.size() && !M.skipRegulator[size_t(No - 1)];
    if (Type != KNOMNGR)
        return true;
    const size_t k = size_t(No - 1);
    return No >= 1 && k < M.skipNode.size() && (!M.skipNode[k] || M.reservoir[k] || M.tankNode[k]) && !T.id.empty();
}

struct RuleLine {
    int32_t no = 0;
    bool isElse = false, known = false, inFile = false;
    RuleTarget target;
};

std::vector<RuleLine> ReadRules(const epa::Marks& M)
{
    std::vector<RuleLine> lines;
    for (int32_t n = 1; n <= epa::CountOf(kRuleMngr); ++n) {
        auto* rule = dynamic_cast<CControlRuleObj*>(epa::LiveObj(kRuleMngr, n));
        if (!rule)
            continue;
        RuleLine line;
        line.no = n;
        line.isElse = rule->mCondIsElse;
        line.target.value = epa::Text(*rule, "VALUE");
        const CClientIDEx& target = rule->mClientIDEx;
        line.known = TranslateRuleTarget(target.mTyp, target.mArrNo, target.mFld, line.target) == 0;
        if (!line.known)
            ReportUnknownTarget(target, int(n));
        line.inFile = InFile(line.target, target.mTyp, target.mArrNo, M);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The engine takes a rule written as "IF <target> = <value>" only alone:
// an ELSE line may only follow a THEN clause, which these rules do not
// have, and a target must name an attribute of an object the file holds.
// Any other makes it refuse the whole file, so such a rule is written,
// with its alternatives, as comments.
bool EngineTakes(const std::vector<RuleLine>& Lines, size_t First, size_t End)
{
    if (End - First != 1 || Lines[First].isElse)
        return false;
    return Lines[First].known && Lines[First].inFile;
}

} // namespace

// Every rule as "RULE n" with its target; a rule marked as the
// alternative of the one before it follows as "ELSE". A rule the engine
// cannot read (see EngineTakes) is still written, as comments, and a
// target without attribute is reported.
int WriteEpaRules(std::FILE* F, const epa::Marks& M)
{
    const std::vector<RuleLine> lines = ReadRules(M);
    if (lines.empty())
        return 0;
    std::fputs("[RULES]\n", F);
    for (size_t first = 0; first < lines.size();) {
        size_t end = first + 1;
        while (end < lines.size() && lines[end].isElse)
            ++end;
        const char* comment = EngineTakes(lines, first, end) ? "" : ";";
        for (size_t i = first; i < end; ++i) {
            const RuleLine& l = lines[i];
            if (i > first || l.isElse)
                std::fprintf(F, "%sELSE ", comment);
            else
                std::fprintf(F, "%s%sRULE %d\n%sIF ", first ? "\n" : "", comment, int(l.no), comment);
            std::fprintf(F, "%s %s %s = %s\n", l.target.kind.c_str(), l.target.id.c_str(),
                         l.known ? l.target.attribute.c_str() : "", l.target.value.c_str());
        }
        first = end;
    }
    return 0;
}
