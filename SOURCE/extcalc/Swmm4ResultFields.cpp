// The values one read of the older storm-water model's printed output
// collects and writes at its end, the walk over the active junctions or
// conduits, and the print mark of the lists.
#include "SOURCE/extcalc/Swmm4Results.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

void CSwmm4Writes::Number(CGraficObjwDB* Obj, const char* Field, double Value)
{
    if (Obj && Field && *Field)
        mEntries.push_back({Obj, Field, false, Value, {}});
}

void CSwmm4Writes::Text(CGraficObjwDB* Obj, const char* Field, std::string Value)
{
    if (Obj && Field && *Field)
        mEntries.push_back({Obj, Field, true, 0, std::move(Value)});
}

int CSwmm4Writes::Apply()
{
    // Each object's values together, in the order they were read, so that
    // its record is written once.
    std::stable_sort(mEntries.begin(), mEntries.end(), [](const Entry& A, const Entry& B) {
        return std::pair(A.Obj->MngrIndex(), A.Obj->ArrNo()) < std::pair(B.Obj->MngrIndex(), B.Obj->ArrNo());
    });
    for (size_t i = 0; i < mEntries.size();) {
        CGraficObjwDB* obj = mEntries[i].Obj;
        for (; i < mEntries.size() && mEntries[i].Obj == obj; ++i) {
            const Entry& e = mEntries[i];
            CFldRef ref(e.Field.c_str(), obj->DB());
            if (e.IsText)
                (void)obj->SetStr(ref, e.Text.c_str());
            else
                (void)obj->SetDouble(ref, e.Value);
        }
        if (obj->FlushRec() != 0) {
            ReportFileErrorLog(nullptr, obj->DB() ? obj->DB()->Path() : "");
            return -1;
        }
    }
    mEntries.clear();
    return 0;
}

void CSwmm4ObjIter::Start(uint16_t Mngr)
{
    mMngr = Mngr;
    mObjs.clear();
    mAt = 0;
    CKyxObjArr* arr = epa::Mngr(Mngr);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
        if (obj && !obj->IsInactive())
            mObjs.push_back(obj);
    }
}

int32_t CSwmm4ObjIter::CurNo() const
{
    return Done() ? 0 : mObjs[mAt]->ArrNo();
}

bool Swmm4IsListed(CGraficObjwDB& Obj, const char* Field, char Letter)
{
    const std::string print = epa::Upper(epa::Text(Obj, Field));
    return !print.empty() && (print[0] == std::toupper(static_cast<unsigned char>(Letter)) || print[0] == '+');
}

int SetFldFromLineColumn(CSwmm4ObjIter& Iter, CFldRef& Ref, const char* Line, int Field, double Factor)
{
    if (!Iter.Cur())
        return -1;
    Iter.Writes().Number(Iter.Cur(), Ref.Name(), GetLineFieldDouble(Line, Field, " ") * Factor);
    return 0;
}
