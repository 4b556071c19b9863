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

} // namespace

// Every rule as "RULE n" with its target; a rule marked as the
// alternative of the one before it follows as "ELSE". A target the engine
// cannot name is reported and still written, as a comment: a rule line
// without attribute makes the engine refuse the whole file.
int WriteEpaRules(std::FILE* F)
{
    CKyxObjArr* rules = epa::Mngr(kRuleMngr);
    if (!rules || rules->Count() == 0)
        return 0;
    std::fputs("[RULES]\n", F);
    bool first = true;
    for (int32_t n = 1; n <= rules->Count(); ++n) {
        auto* rule = dynamic_cast<CControlRuleObj*>(epa::LiveObj(kRuleMngr, n));
        if (!rule)
            continue;
        RuleTarget t;
        t.value = epa::Text(*rule, "VALUE");
        const CClientIDEx& target = rule->mClientIDEx;
        const bool known = TranslateRuleTarget(target.mTyp, target.mArrNo, target.mFld, t) == 0;
        if (!known)
            ReportUnknownTarget(target, int(n));
        const char* comment = known ? "" : ";";
        if (rule->mCondIsElse) {
            std::fprintf(F, "%sELSE ", comment);
        } else {
            if (!first)
                std::fputs("\n", F);
            std::fprintf(F, "%sRULE %d\n%sIF ", comment, int(n), comment);
        }
        first = false;
        std::fprintf(F, "%s %s %s = %s\n", t.kind.c_str(), t.id.c_str(), known ? t.attribute.c_str() : "",
                     t.value.c_str());
    }
    return 0;
}
