// Applying the style manager's styles to one object. The manager keeps
// only the names of its styles so far; without style objects there is
// nothing to apply, which is traced once per call at level 2.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Trace.h"

void CStyleMngr::ApplyStyles(CCoreGraficObj* /*obj*/, CDbObj* /*db*/)
{
    TraceMsg(2, "ApplyStyles: %d styles, none with style objects\n", Count());
}

void CStyleMngr::ReapplyStyles(CCoreGraficObj* obj, CDbObj* db)
{
    ApplyStyles(obj, db);
}

void CStyleMngr::UpdateObjStyles(CCoreGraficObj* obj)
{
    ApplyStyles(obj, nullptr);
}

void CStyleMngr::ReInit(int mngr)
{
    TraceMsg(2, "ReInit(%d): %d styles, none with style objects\n", mngr, Count());
}

void CStyleMngr::UpdateFldStyles(int onlyCached, int onlyVirtual, int mngr)
{
    TraceMsg(2, "UpdateFldStyles(%d, %d, %d): %d styles, none with style objects\n", onlyCached, onlyVirtual, mngr,
             Count());
}

int CStyleMngr::HasStyleKind(int /*mngr*/, int /*kind*/, int /*kind2*/) const
{
    return 0;
}

int CStyleMngr::HasStyles(int /*mngr*/) const
{
    return 0;
}

int CStyleMngr::HasBlinkingStyle(int /*mngr*/) const
{
    return 0;
}

int DrawKnoAlarmMark(int /*mode*/, CCoreGraficObj* /*obj*/)
{
    return 0;
}

void CStyleMngr::UpdateTypeStyles(int mngr)
{
    TraceMsg(2, "UpdateTypeStyles(%d): %d styles, none with style objects\n", mngr, Count());
}
