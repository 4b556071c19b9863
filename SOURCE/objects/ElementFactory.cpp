// The element factory: class codes to element classes, object sizes and
// the construction of objects in the slots of an object array.
#include "SOURCE/objects/ElementFactory.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"

int gUseKnoObjClass = 0;

namespace {

constexpr const char* kSrc = "KYXEMNGR";

struct ClassEntry {
    uint16_t code;
    int32_t size;
    std::unique_ptr<CKyxDrawObj> (*make)(CKyxObjArr*);
    // Fills slots first .. ArrCount() - 1 from one block; null for classes
    // made one by one.
    void (*build)(CKyxObjArr*, int32_t first) = nullptr;
};

template <class T>
std::unique_ptr<CKyxDrawObj> Make(CKyxObjArr* arr)
{
    return std::make_unique<T>(arr);
}

template <class T>
void Build(CKyxObjArr* arr, int32_t first)
{
    arr->BuildSlotsInBlock<T>(first);
}

std::unique_ptr<CKyxDrawObj> MakePicture(CKyxObjArr* arr, int16_t code)
{
    auto p = std::make_unique<CPicCoreObj>(arr);
    if ((code == 1030) != (p->mTypeCode == 1030))
        (void)p->CreateChild(code != 1030); // a failure is reported as an assertion
    return p;
}

#define ZLX_CLASS(code, Cls) {code, int32_t(sizeof(Cls)), &Make<Cls>, &Build<Cls>}

const ClassEntry kClasses[] = {
    ZLX_CLASS(1002, CLeiObj), ZLX_CLASS(1003, CPumObj), ZLX_CLASS(1004, CVenObj), ZLX_CLASS(1005, CAbnObj),
    ZLX_CLASS(1006, CBehObj), ZLX_CLASS(1007, CRegObj), ZLX_CLASS(1008, CHauObj), ZLX_CLASS(1009, CFixObj),
    ZLX_CLASS(1010, CKniObj), ZLX_CLASS(1011, CHysObj), ZLX_CLASS(1018, CLblObj), ZLX_CLASS(1019, CPntObj),
    ZLX_CLASS(1020, CPolObj), ZLX_CLASS(1021, CPptObj),
    {1022, int32_t(sizeof(CPicCoreObj)), [](CKyxObjArr* a) { return MakePicture(a, 1022); }},
    ZLX_CLASS(1023, CRptObj), ZLX_CLASS(1024, CRctObj), ZLX_CLASS(1026, COvlObj), ZLX_CLASS(1028, CArcObj),
    {1030, int32_t(sizeof(CPicCoreObj)), [](CKyxObjArr* a) { return MakePicture(a, 1030); }},
    ZLX_CLASS(1031, CWaeObj), ZLX_CLASS(1032, CHydObj), ZLX_CLASS(1033, C2PolBehObj),
    ZLX_CLASS(1034, CRockBeatObj), ZLX_CLASS(1035, CHConObj), ZLX_CLASS(1036, CMeterObj),
    ZLX_CLASS(1041, CZlxlsPntObj), ZLX_CLASS(1042, CTrafoObj), ZLX_CLASS(1043, CDynamoObj),
    ZLX_CLASS(1045, CChartObj), ZLX_CLASS(1046, CBrunnenObj), ZLX_CLASS(1047, CEventDummyObj),
    ZLX_CLASS(1048, COutletObj), ZLX_CLASS(1049, CWeirObj), ZLX_CLASS(1050, CHeatGenObj),
    ZLX_CLASS(1052, CMeasureObj), ZLX_CLASS(1053, CInflowObj), ZLX_CLASS(1056, CCondRemObj),
    ZLX_CLASS(1057, CDrosselObj), ZLX_CLASS(1058, CAsyncMotorObj), ZLX_CLASS(1060, CStationObj),
    ZLX_CLASS(1065, CDrumaxDefektObj), ZLX_CLASS(1069, CMessStellenObj), ZLX_CLASS(1070, CExportFldObj),
    ZLX_CLASS(1079, WProbeObj), ZLX_CLASS(1080, WChlorObj), ZLX_CLASS(1081, WCalzitObj),
    ZLX_CLASS(1083, CHelmertPointObj), ZLX_CLASS(1084, CControlRuleObj), ZLX_CLASS(1090, CSuperHeaterObj),
    ZLX_CLASS(1091, CReglerKlappeObj), ZLX_CLASS(1093, CKKSObj), ZLX_CLASS(1096, CRainGageObj),
    ZLX_CLASS(1100, CGptObj), ZLX_CLASS(1101, CGisObj),
};

#undef ZLX_CLASS

const ClassEntry kKnoObj{1001, int32_t(sizeof(CKnoObj)), &Make<CKnoObj>, &Build<CKnoObj>};
const ClassEntry kPwrBusObj{1001, int32_t(sizeof(CPwrBusObj)), &Make<CPwrBusObj>, &Build<CPwrBusObj>};

// The entry of a code, or null (reported "Case Invalid").
const ClassEntry* Find(uint16_t code)
{
    if (code == 1001)
        return gUseKnoObjClass ? &kKnoObj : &kPwrBusObj;
    for (const ClassEntry& e : kClasses)
        if (e.code == code)
            return &e;
    InternalErrorNo(code, kSrc, __LINE__);
    return nullptr;
}

} // namespace

void SetNodeClassForMedium(int open, char Medium)
{
    gUseKnoObjClass = open && !IsElectricMedium(Medium) ? 1 : 0;
    UpdateObjSizes();
}

int32_t ElementObjSize(uint16_t TypeCode)
{
    const ClassEntry* e = Find(TypeCode);
    return e ? e->size : 0;
}

std::unique_ptr<CKyxDrawObj> MakeElement(uint16_t TypeCode, CKyxObjArr* Arr)
{
    const ClassEntry* e = Find(TypeCode);
    return e ? e->make(Arr) : nullptr;
}

int ConstructElements(uint16_t TypeCode, CKyxObjArr* Arr, int32_t First)
{
    if (!Arr || First >= Arr->ArrCount())
        return 0;
    const ClassEntry* e = Find(TypeCode);
    if (!e)
        return 0;
    const bool raw = Arr->mMngrIndex == PICTPOINTMNGR || Arr->mMngrIndex == PICMNGR;
    if (e->build && !raw) {
        e->build(Arr, First);
        return 0;
    }
    for (int32_t i = First < 0 ? 0 : First; i < Arr->ArrCount(); ++i) {
        std::unique_ptr<CKyxDrawObj> obj = e->make(Arr);
        if (auto* free = dynamic_cast<CFreeMoveObj*>(obj.get()); raw && free && free->Pos())
            free->Pos()->SetRaw(1);
        Arr->SetSlot(i, std::move(obj));
    }
    return 0;
}
