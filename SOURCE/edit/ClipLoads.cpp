// The copy options' loads of boundary nodes: the flows of cut links are
// summed per copied node and written over the node records in the block,
// each value bounded to its field's width.
#include "SOURCE/edit/ClipLoads.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string FormatFieldNumber(double value, int width, int dec)
{
    char text[400];
    for (int d = std::max(0, dec); d >= 0; --d) {
        const int n = std::snprintf(text, sizeof text, "%*.*f", width, d, value);
        if (n > 0 && n <= width)
            return text;
    }
    TraceMsg(0, "The value %g does not fit in a field of %d characters\n", value, width);
    return std::string(size_t(std::max(width, 0)), '*');
}

int CClipLoads::Layout(const dfile& nodeStruct, size_t nodeBlockStart)
{
    mStart = nodeBlockStart;
    mEntrySize = size_t(nodeStruct.rec_size) + kCurCBRecSize;
    const std::pair<CFldRef*, Fld*> flds[] = {{&KNOFLDZUFLUSS, &mFlow},
                                              {&KNOFLDFSTATUS, &mFStatus},
                                              {&KNOFLDDSTATUS, &mDStatus},
                                              {&KNOFLDMESSDRUCK, &mPMess},
                                              {&KNOFLDPRECH, &mPRech}};
    for (const auto& [ref, fld] : flds) {
        const int no = FindDbfField(&nodeStruct, ref->Name());
        if (no <= 0) {
            MessageDlog(GetStr1(kTextCopyNodeField), ref->Name());
            return -1;
        }
        const fld_des& f = nodeStruct.fields[size_t(no)];
        *fld = Fld{size_t(kCurCBRecSize) + size_t(f.rec_pos), int(f.width), int(f.dec_pos), f.fld_type};
    }
    return 0;
}

void CClipLoads::AddKno(int32_t knoNo, double load)
{
    mKnos.push_back({knoNo, load, 0});
}

LoadKno* CClipLoads::Find(int32_t knoNo)
{
    for (LoadKno& k : mKnos)
        if (k.KnoNo == knoNo)
            return &k;
    return nullptr;
}

void CClipLoads::CollectLinks(CKyxObjArr* mngr)
{
    if (!mngr || !mngr->mFldMap || !mngr->mAlloced.load())
        return;
    CKyxObjArr* knos = gNetzMngr->mObjects[KNOMNGR];
    CFldRef& flow = (*mngr->mFldMap)[CFldMap::kFlow];
    for (int32_t n = 1; n <= mngr->Count() && n < mngr->ArrCount(); ++n) {
        auto* link = dynamic_cast<CStrObj*>(mngr->GetSlot(n));
        // The link's own selection: a link at a selected node is cut all
        // the same.
        if (!link || link->CDrawGraficObj::Selected() || !link->IsVisible())
            continue;
        // Only ends at nodes of the node manager: the node list holds those.
        LoadKno* start = link->mStart.KnoMngr() == knos ? Find(link->mStart.mKnoNo) : nullptr;
        LoadKno* end = link->mEnd.KnoMngr() == knos ? Find(link->mEnd.mKnoNo) : nullptr;
        if (!start && !end)
            continue;
        const double q = link->dGetFld(flow);
        if (start) {
            start->Load -= q;
            start->Boundary = 1;
        }
        if (end) {
            end->Load += q;
            end->Boundary = 1;
        }
    }
}

void CClipLoads::PutNumber(std::string& block, size_t entry, const Fld& f, double value) const
{
    const std::string text = f.Type == NUMFLD ? FormatFieldNumber(value, f.Width, f.Dec)
                                              : FormatFieldNumber(value, f.Width, 0);
    const size_t at = mStart + entry * mEntrySize + f.Offset;
    if (at + size_t(f.Width) <= block.size())
        block.replace(at, size_t(f.Width), text, 0, size_t(f.Width));
}

void CClipLoads::PutText(std::string& block, size_t entry, const Fld& f, const char* text) const
{
    // Texts stand left-aligned and blank-filled, as the table stores them.
    std::string field(size_t(f.Width), ' ');
    field.replace(0, std::min(field.size(), std::strlen(text)), text, std::min(field.size(), std::strlen(text)));
    const size_t at = mStart + entry * mEntrySize + f.Offset;
    if (at + size_t(f.Width) <= block.size())
        block.replace(at, size_t(f.Width), field);
}

double CClipLoads::GetNumber(const std::string& block, size_t entry, const Fld& f) const
{
    const size_t at = mStart + entry * mEntrySize + f.Offset;
    if (at + size_t(f.Width) > block.size())
        return 0;
    const std::string text = block.substr(at, size_t(f.Width));
    return std::strtod(text.c_str(), nullptr);
}

void CClipLoads::Write(std::string& block) const
{
    for (size_t i = 0; i < mKnos.size(); ++i) {
        const LoadKno& k = mKnos[i];
        PutNumber(block, i, mFlow, k.Load);
        if (!mPNodes || !k.Boundary || !(k.Load > 0))
            continue;
        PutText(block, i, mDStatus, "!");
        PutText(block, i, mFStatus, "?");
        PutNumber(block, i, mPMess, GetNumber(block, i, mPRech));
    }
}
