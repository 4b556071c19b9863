// Checks of stored node references.
#include "SOURCE/elements/NodeRefCheck.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/Validators.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {

constexpr int kTxtBadRef = 2748;
constexpr int kTxtLastBadRef = 3498;
constexpr int kTxtAskAgain = 3764;
constexpr int kTxtDontWarnAgain = 3220;
constexpr int kMaxReports = 500;
constexpr const char* kOkLabel = "OK";
// The button that stops the question for this network (index of the third).
constexpr int kDontWarnAnswer = 2;

// The reports since the last table reading; reader threads count at once.
std::atomic<int> sgRefErrorCount{0};

CKyxObjArr* MngrOf(int mngr)
{
    return gNetzMngr && mngr > 0 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(mngr)) : nullptr;
}

const char* TypeTag(CKyxObjArr* arr)
{
    return arr && arr->Desc() && arr->Desc()->IDTag() ? arr->Desc()->IDTag() : "";
}

const char* TypeCaption(CKyxObjArr* arr)
{
    if (!arr || !arr->Desc())
        return "";
    const char* caption = arr->Desc()->Caption();
    return caption && *caption ? caption : TypeTag(arr);
}

bool IsDeletedObj(CKyxObjArr* arr, int32_t objNo)
{
    if (!arr || objNo < 1 || objNo > arr->Count())
        return false;
    CCoreGraficObj* obj = arr->GetObj(objNo);
    return obj && obj->IsDeleted();
}

// Asks on the interface thread; "do not warn again" switches the question
// off for the network. Nobody to ask: the report goes to the log.
void AskAboutReference(const std::string& message, CNetMngrData* data)
{
    const std::string question = message + GetStr1(kTxtAskAgain);
    char noMore[64];
    LoadResString(kTxtDontWarnAgain, noMore, sizeof noMore);
    const int answer = RunDialogOnInterfaceThread(
        [&] { return Ask4Dlog(kOkLabel, nullptr, noMore, nullptr, "%s", question.c_str()); });
    if (answer == RUN_REQUEST_CANCELLED)
        CurLogPrintf(LOG_ERROR, "%s\n", message.c_str());
    else if (answer == kDontWarnAnswer && data)
        data->mRefQuestionOff = 1;
}

} // namespace

void ResetRefErrorCount()
{
    sgRefErrorCount = 0;
}

int RefErrorCount()
{
    return sgRefErrorCount.load();
}

int ValidateObjRef(int mngr, int32_t objNo, int32_t* refNo, CKyxObjArr* target, CDbObj* table)
{
    if (!refNo)
        return 0;
    const int32_t count = target ? target->Count() : 0;
    if (*refNo >= 1 && *refNo <= count)
        return 0;
    const int32_t old = *refNo;
    *refNo = 0;
    if (gBulkUpdate)
        return 0;
    const int n = ++sgRefErrorCount;
    if (n > kMaxReports)
        return -1;
    if (CheckArrNo(mngr, objNo, "KYXSTRX", __LINE__) != 0)
        return -1;
    CKyxObjArr* own = MngrOf(mngr);
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(n == kMaxReports ? kTxtLastBadRef : kTxtBadRef), TypeTag(own),
                  int(objNo), TypeCaption(target), int(old));
    const std::string message = text;
    TraceMsg(0, "%s\n", message.c_str());
    const bool deleted = IsDeletedObj(own, objNo);
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    const bool asks = !(data && data->mRefQuestionOff) && gBatchMode == 0 && gUnattendedRun == 0;
    if (asks && !deleted) {
        AskAboutReference(message, data);
        // The question may have moved the table the caller reads through.
        if (CDbObj* db = table ? table : (own ? static_cast<CDbObj*>(own->mDB) : nullptr))
            db->ReadRec(objNo - 1);
        return -1;
    }
    if (!deleted)
        CurLogPrintf(LOG_ERROR, "%s\n", message.c_str());
    return -1;
}
