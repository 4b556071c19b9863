// The keys of all houses rebuilt at once, and the question after houses
// or meters that got no key.
#include "SOURCE/loadprof/HouseKey.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr int kTxtFailures = 2775;
constexpr int kTxtKeysProgress = 2776;
constexpr int kTxtGoOn = 215;
constexpr int kTxtCancel = 214;
constexpr int kHouseTyp = HAUMNGR;

} // namespace

int UpdateAllHouseKeys(std::multimap<std::string, int32_t>& Index)
{
    CKyxObjArr* houses = gNetzMngr ? gNetzMngr->Obj(kHouseTyp) : nullptr;
    CDbObj* table = houses ? houses->DB() : nullptr;
    const int32_t n = houses ? houses->Count() : 0;
    int failures = 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (StatusProgress(1000, 1, i, n, "%s", GetStr1(kTxtKeysProgress)) != 0)
            return -1;
        auto* house = dynamic_cast<CGraficObjwDB*>(houses->GetObj(i));
        if (!house || house->IsDeleted())
            continue;
        if (UpdateHouseKeyOfObj(house, 1) != 0) {
            ++failures;
            continue;
        }
        char key[256] = {};
        CFldRef keyFld("HAUSID");
        TrimBlanks(table->sGetRecFld(house->RecNo(), keyFld, key));
        Index.emplace(key, house->RecNo());
    }
    return AskAfterFailures(kHouseTyp, failures);
}

int AskAfterFailures(int type, int count)
{
    if (count == 0)
        return 0;
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
    const std::string goOn = GetStr1(kTxtGoOn);
    const std::string cancel = GetStr2(kTxtCancel);
    return Ask4Dlog(goOn.c_str(), cancel.c_str(), nullptr, nullptr, GetStr1(kTxtFailures), count,
                    mngr ? mngr->Name() : "") == 1
               ? 1
               : 0;
}
