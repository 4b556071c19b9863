// The object search's proposal list: filling the list box with the recent
// strings and the proposals, and marking the elements on Enter.
#include "SOURCE/elemdlg/EditListProposalsLRU.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elemdlg/ObjSearchProposals.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/views/ZoomToMatches.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"

#include <cstdio>

namespace {
constexpr int kTxtProposals = 1963;
constexpr int kTxtElements = 1964;
constexpr int kTxtMarkedCount = 3384;
constexpr int kMaxLines = 100;
constexpr int kRecentWithProposals = 5;
constexpr int kSearchLog = 5;
// The search the not-available note names ("Suche \"%s\" ...") and the
// menu command of the object search.
constexpr int kTxtSearchFor = 1355;
constexpr int kCmdSearch = 20101;
} // namespace

CEditListProposalsLRU::CEditListProposalsLRU(int editId, int listCtlId, std::vector<std::string>* recent, int search)
    : CEditListReduceRLU(editId, listCtlId, recent), mSearch(search)
{
}

// The proposal's text; for the object search with fewer than 100
// proposals, behind a tab, the one element's description or the number of
// elements that carry the text.
std::string CEditListProposalsLRU::ProposalLine(const std::string& text,
                                                const CEditListProposals::Sources& sources) const
{
    if (!mSearch || mProposals.Count() >= kMaxLines)
        return text;
    int valid = 0;
    CCoreGraficObj* one = nullptr;
    for (const auto& s : sources)
        if (CCoreGraficObj* obj = ProposedObj(s)) {
            one = obj;
            ++valid;
        }
    char suffix[600];
    if (valid == 1) {
        char desc[512];
        std::snprintf(suffix, sizeof suffix, "\t(%s)", one->Describe(desc));
    } else {
        std::snprintf(suffix, sizeof suffix, "\t(%d %s)", valid, GetStr1(kTxtElements));
    }
    return text + suffix;
}

int CEditListProposalsLRU::Refill()
{
    const int recent = CEditListReduceRLU::Refill();
    const WINDOW list = ListCtl();
    if (list == NULL_WIN)
        return 0;
    const std::string text = EditText(true);
    if (!AlwaysPropose() && IsBlankStr(text.c_str()))
        return 0;
    const int n = xvt_list_count_all(list);
    mProposals.Clear();
    CollectProposals(text);
    const bool proposals = mProposals.Count() > 0;
    if (proposals && recent)
        while (xvt_list_count_all(list) > kRecentWithProposals)
            (void)xvt_list_rem(list, xvt_list_count_all(list) - 1);
    if (xvt_list_count_all(list) > 0 && proposals)
        (void)xvt_list_add(list, -1, "");
    if (proposals)
        (void)xvt_list_add(list, -1, GetStr1(kTxtProposals));
    int added = 0;
    for (const auto& [proposal, sources] : mProposals.Entries()) {
        if (n + added > kMaxLines)
            break;
        (void)xvt_list_add(list, -1, ProposalLine(proposal, sources).c_str());
        ++added;
    }
    return xvt_list_count_all(list) > 0 ? 1 : 0;
}

int CEditListProposalsLRU::Run()
{
    if (!mSearch)
        return 0;
    const std::string text = EditText(false);
    if (IsBlankStr(text.c_str()))
        return -1;
    AddRecent(text);
    const std::string upper = FoldProposalText(text);
    if (mProposals.Count() > 0 && MarkProposals(upper) > 0)
        return 1;
    // The search by text over all fields of all elements is a service of
    // the object search dialogs, which this system does not have yet: the
    // user is told so.
    TraceMsg(1, "object search: no element proposal holds \"%s\"; the search over all fields is not available",
             upper.c_str());
    char what[512];
    std::snprintf(what, sizeof what, GetStr2(kTxtSearchFor), text.c_str());
    NotAvailableNote(what, kCmdSearch);
    return 0;
}

int CEditListProposalsLRU::MarkProposals(const std::string& upperText)
{
    ClearAuxBits();
    CLogFile log(kSearchLog, 0, 0);
    log.Printf(LOG_MAIN, "    \"%s\":\n\n", upperText.c_str());
    int marked = 0;
    for (const auto& [proposal, sources] : mProposals.Entries()) {
        if (FoldProposalText(proposal).find(upperText) == std::string::npos)
            continue;
        for (const auto& s : sources) {
            CCoreGraficObj* obj = ProposedObj(s);
            if (!obj)
                continue;
            obj->mState |= OBJSTATE_AUXBIT1;
            ++marked;
            log.Printf(LOG_MAIN, "%s %d: \"%s\"\n", obj->TypeName(), int(s.ObjNo), proposal.c_str());
        }
    }
    CMatchesHasAuxBit1 matcher;
    const int selected = ZoomToMatches(matcher, 0, ZOOMMATCH_SKIP_DELETED);
    if (selected > 0) {
        char line[512];
        std::snprintf(line, sizeof line, GetStr1(kTxtMarkedCount), selected);
        log.Printf(LOG_MAIN, "\n%s\n", line);
        log.CloseAndShow(0, 0);
    }
    return marked;
}
