// Helpers shared by the editor's files: the element manager of a type,
// its table and the test of a blank text.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

// The manager of element type `type`; null for a type the network lacks.
inline CKyxObjArr* EdiMngrOf(int type)
{
    return gNetzMngr && type >= 1 && type <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[size_t(type)] : nullptr;
}

// The table of element type `type`; null when the manager has none.
inline CKyxDbObj* EdiTableOf(int type)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    return mngr && mngr->HasDB() ? mngr->DB() : nullptr;
}

// Whether a text holds only blanks (or nothing).
inline bool IsBlankText(const char* text)
{
    while (*text == ' ')
        ++text;
    return *text == '\0';
}

// The table of element type `type` when its file is open; else null.
inline CKyxDbObj* EdiOpenTableOf(int type)
{
    CKyxDbObj* db = EdiTableOf(type);
    return db && db->HasFile() ? db : nullptr;
}
