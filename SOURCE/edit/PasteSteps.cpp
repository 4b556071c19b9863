#include "SOURCE/edit/PasteSteps.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/ClipPaste.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/edit/PasteReplace.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"

#include <filesystem>
#include <system_error>

int AbortPasting(int textNo)
{
    if (textNo)
        MessageDlogTxt(textNo);
    gPasting = 0;
    FreePasteRecNoMap();
    return -1;
}

CKyxObjArr* PasteMngr(uint16_t x)
{
    return gNetzMngr && x >= 1 && x <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[x] : nullptr;
}

int PreparePasteMngr(uint16_t x, int* anyLoaded)
{
    CKyxObjArr* mngr = x <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[x] : nullptr;
    TraceMsg(0, "Preparing Paste of %s\n", mngr ? mngr->Name() : "");
    if (x == PROJECTMNGR) {
        // A network without a project table gets one, so that the pasted
        // objects keep their projects; when it cannot be made, the objects
        // keep their project numbers and the projects are left out.
        const std::string path = gNetzMngr->NetFilePath(x).string();
        std::error_code ec;
        if (mngr && !gNetzMngr->IsTableOpen(x) && !gNetzMngr->mReadOnly && !std::filesystem::exists(path, ec) &&
            CProjectMap::CreateTable(path.c_str()) != 0)
            TraceMsg(0, "Paste: no project table \"%s\" could be made\n", path.c_str());
        if (mngr && !gNetzMngr->IsTableOpen(x) && std::filesystem::exists(path, ec) && mngr->OpenDB() != 0)
            return AbortPasting(kTextPasteNotPrepared);
        return 0;
    }
    int loaded = 0;
    if (PrepareMngr(x, 1, 0, 1, &loaded) != 0) {
        TraceMsg(0, GetStr1(kTextPasteNotPreparedTrace), int(x));
        return AbortPasting(kTextPasteNotPrepared);
    }
    *anyLoaded |= loaded;
    return 0;
}

void EndPastePasses(bool projectsCame, int mode, CLogFile& log, std::string& summary)
{
    if (projectsCame)
        if (CKyxObjArr* projects = gNetzMngr->mObjects[PROJECTMNGR])
            projects->CloseDB();
    gPasting = 0;
    FreePasteRecNoMap();
    const int deleted = mode == 1 ? DeleteMissingElements(&log) : 0;
    if (mode == 1 || gPasteRenamedIDs > 0)
        WritePasteReport(&log, deleted, summary);
    gNetzMngr->UpdateSelection();
    gNetzMngr->SetVisibles();
    RefreshEdiWins();
    (void)RefreshLayerWin();
    SetOpMode(0);
}
