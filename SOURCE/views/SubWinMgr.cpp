// The sub-window manager's registry.
#include "SOURCE/views/SubWinMgr.h"

CSubWinMgr gSubWinMgr;

void CSubWinMgr::AddSub(std::unique_ptr<CKyxChildWin> win)
{
    SubWins.insert(SubWins.begin(), std::move(win));
}

CKyxChildWin* CSubWinMgr::FindWin(WINDOW win, int* index) const
{
    int i = 0;
    for (; i < WinCount(); ++i)
        if (win != NULL_WIN && SubWins[i]->mWin == win)
            break;
    if (index)
        *index = i;
    return i < WinCount() ? SubWins[i].get() : nullptr;
}

void CSubWinMgr::DeleteAll()
{
    SubWins.clear();
}

CKyxChildWin* CSubWinMgr::GetSub(int kind, int /*start*/, int /*unused*/)
{
    mIterPos = 0;
    return GetNextSub(kind);
}

CKyxChildWin* CSubWinMgr::GetNextSub(int kind, int, int, int)
{
    while (mIterPos < WinCount()) {
        CKyxChildWin* w = SubWins[size_t(mIterPos++)].get();
        if (w->WinType() == kind)
            return w;
    }
    return nullptr;
}

int CSubWinMgr::CloseSubs(int kind)
{
    int closed = 0;
    for (size_t i = 0; i < SubWins.size();) {
        if (SubWins[i]->WinType() != kind) {
            ++i;
            continue;
        }
        // Taken out first, so that a window that looks at the registry
        // while it closes no longer finds itself.
        std::unique_ptr<CKyxChildWin> win = std::move(SubWins[i]);
        SubWins.erase(SubWins.begin() + std::ptrdiff_t(i));
        win.reset();
        ++closed;
    }
    mIterPos = 0;
    return closed;
}
