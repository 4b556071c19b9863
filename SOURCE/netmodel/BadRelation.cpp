// Reports of bad object relations, asked once per network or logged.
#include "SOURCE/netmodel/BadRelation.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTxtBadRelation = 3163;
constexpr int kTxtBadTarget = 2618;
constexpr int kTxtAskAgain = 3764;
constexpr int kTxtDontWarn = 3220;
constexpr int kTxtSkip = 759;

} // namespace

void AskRelationQuestion(const char* text, std::atomic<int32_t>& off)
{
    const std::string question = std::string(text) + GetStr1(kTxtAskAgain);
    const std::string noMore = GetStr1(kTxtDontWarn);
    const std::string skip = GetStr1(kTxtSkip);
    const int answer = RunDialogOnInterfaceThread(
        [&] { return Ask4Dlog(noMore.c_str(), skip.c_str(), nullptr, nullptr, "%s", question.c_str()); });
    if (answer == 0)
        off = 1;
    else if (answer == RUN_REQUEST_CANCELLED)
        CurLogPrintf(LOG_ERROR, "%s\n", text);
}

int ReportBadRelation(int mngr, int32_t objNo, const char* id, int otherMngr, int32_t otherNo, int flag)
{
    CKyxObjArr* own = gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[size_t(mngr)] : nullptr;
    char text[1024];
    std::snprintf(text, sizeof text, GetStr1(flag ? kTxtBadRelation : kTxtBadTarget), own ? own->Name() : "",
                  int(objNo), id ? id : "", otherMngr, int(otherNo));
    TraceMsg(0, "%s\n", text);
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (!data || data->mBadRelationOff || gBatchMode || gUnattendedRun) {
        CurLogPrintf(LOG_ERROR, "%s\n", text);
        return -1;
    }
    AskRelationQuestion(text, data->mBadRelationOff);
    if (auto* obj = own && objNo >= 1 && objNo <= own->Count() ? dynamic_cast<CGraficObjwDB*>(own->GetObj(objNo)) : nullptr)
        obj->GoToRec();
    return -1;
}
