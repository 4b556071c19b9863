// Running a report: the output opened (the print file the user names, or
// the printer's pages laid out in memory), the tables' editor column lists
// kept aside, the page loop over the report's lines with its progress and
// Cancel, and the end steps that put everything back whatever ended it.
#include "SOURCE/editor/EdiReport.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ReportColumnLists.h"
#include "SOURCE/conflists/ReportLineRec.h"
#include "SOURCE/conflists/ReportList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

ReportState gReportState;
std::atomic<int> gReportRunning{0};

namespace {

constexpr int kTxtDocTitle = 773;
constexpr int kTxtPrintingTo = 1298;
constexpr int kTxtFileError = 1341;
constexpr int kTxtJobNotOpened = 1496;
constexpr int kTxtProgress = 2206;
constexpr int kTxtSaveTitle = 2464;

std::string FormattedText(int textNo, const char* arg)
{
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(textNo), arg);
    return text;
}

// The editor column lists of every element table, kept while the report
// gives the tables its own, and put back when it ends.
class SavedColumnLists {
public:
    bool Save()
    {
        try {
            mLists.resize(size_t(gNetzMngr ? gNetzMngr->mMaxObj : 0) + 1);
        } catch (const std::bad_alloc&) {
            AssertFailed("EdiFlds = new CFldArr [gNetzMngr->ObjCount() + 1]", __FILE__, __LINE__);
            return false;
        }
        for (size_t i = 1; i < mLists.size(); ++i)
            if (CKyxDbObj* db = TableOf(int(i)))
                mLists[i] = db->EdiFlds();
        return true;
    }
    // The lists back into their tables; the editor windows of the tables
    // show their own columns again.
    void Restore()
    {
        for (size_t i = 1; i < mLists.size(); ++i)
            if (CKyxDbObj* db = mLists[i] ? TableOf(int(i)) : nullptr) {
                db->EdiFlds() = *mLists[i];
                if (CDbView* view = db->EdiView())
                    UpdateEdiWinsOfView(view);
            }
        mLists.clear();
    }

private:
    static CKyxDbObj* TableOf(int typ)
    {
        CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
        return mngr && mngr->HasDB() ? mngr->DB() : nullptr;
    }
    std::vector<std::optional<CFldArr>> mLists;
};

// The text output of the printer, caught in memory.
class MemoryText {
public:
    MemoryText() : mFile(open_memstream(&mBuf, &mSize)) {}
    ~MemoryText()
    {
        if (mFile)
            std::fclose(mFile);
        std::free(mBuf);
    }
    MemoryText(const MemoryText&) = delete;
    MemoryText& operator=(const MemoryText&) = delete;
    std::FILE* File() const { return mFile; }
    const char* const* Buffer() const { return &mBuf; }
    const size_t* Size() const { return &mSize; }
    // The text written; false when the stream failed.
    bool Take(std::string& text)
    {
        const bool ok = mFile && std::fflush(mFile) == 0 && !std::ferror(mFile);
        text.assign(mBuf ? mBuf : "", mBuf ? mSize : 0);
        return ok;
    }

private:
    char* mBuf = nullptr;
    size_t mSize = 0;
    std::FILE* mFile;
};

// The print file the user names (text 2464) in the print directory; the
// dialog starts in the network's folder while no print directory is kept.
std::string AskReportFile()
{
    char path[512] = {};
    const FileSpec& spec = gOptnEdi.PrnFileSpec;
    std::filesystem::path dir = spec.dirPath;
    if (dir.empty() && gNetzMngr && gNetzMngr->mIsOpen)
        dir = gNetzMngr->NetDir();
    if (!dir.empty() || spec.name[0])
        std::snprintf(path, sizeof path, "%s", (dir / spec.name).string().c_str());
    if (AskFileSaveForPath(path, "txt", GetStr1(kTxtSaveTitle)) != 0)
        return {};
    return path;
}

// The options of the printer's text layout: plain characters, no cut,
// no indent, delimiters or bars between lines; the user's kept aside.
class PrinterLayoutOptions {
public:
    explicit PrinterLayoutOptions(bool printer) : mSaved(gOptnEdi), mOn(printer)
    {
        if (!mOn)
            return;
        gOptnEdi.PrnGraf = 0;
        gOptnEdi.PrnCut = 0;
        gOptnEdi.PrnStartPos = 0;
        gOptnEdi.PrnDelis = 0;
        gOptnEdi.PrnHBars = 0;
    }
    ~PrinterLayoutOptions()
    {
        if (mOn)
            gOptnEdi = mSaved;
    }
    PrinterLayoutOptions(const PrinterLayoutOptions&) = delete;
    PrinterLayoutOptions& operator=(const PrinterLayoutOptions&) = delete;

private:
    OptnEdi mSaved;
    bool mOn;
};

} // namespace

int ReportLinesLeft()
{
    const ReportState& st = gReportState;
    if (st.Out)
        std::fflush(st.Out);
    if (!st.Buffer || !st.Size || !*st.Buffer)
        return kReportPageLines;
    const char* page = *st.Buffer + std::min(st.PageStart, *st.Size);
    const long used = long(std::count(page, *st.Buffer + *st.Size, '\n'));
    return int(kReportPageLines - used);
}

int RunReport(CStructArrDlg& Lines)
{
    if (gReportRunning.exchange(1) != 0) {
        TraceMsg(0, "A report is still printing: \"%s\" refused\n", gReportTitle);
        MessageDlogTxt(kTxtJobNotOpened);
        return 0;
    }
    std::unique_ptr<CFixedDbView> view;
    try {
        view = std::make_unique<CFixedDbView>();
    } catch (const std::bad_alloc&) {
        AssertFailed("theFxView = new CFixedDbView", __FILE__, __LINE__);
        gReportRunning = 0;
        return 0;
    }
    (void)view->PrintReport(Lines); // each failure was told the user
    view.reset();
    gReportRunning = 0;
    return 1;
}

int16_t CFixedDbView::PrintReport(CStructArrDlg& Lines)
{
    const int32_t savedCut = gOptnEdi.PrnCutPos;
    const std::string pageTitle = gNetzMngr ? gNetzMngr->NetName() : "";
    const std::string docTitle = FormattedText(kTxtDocTitle, gReportTitle);
    const bool toFile = gOptnEdi.PrnToFile != 0;
    std::string path;
    MemoryText memory;
    if (toFile) {
        path = AskReportFile();
        if (path.empty())
            return 0;
        mPrnFile = std::fopen(path.c_str(), "wb");
        if (!mPrnFile) {
            ReportFileError(GetStr1(kTxtFileError), path.c_str());
            return 0;
        }
        mPrnFileName = path;
        StatusBarText(3, GetStr1(kTxtPrintingTo), path.c_str());
    } else {
        if (!memory.File())
            return 0;
        mPrnFile = memory.File();
    }
    mOutMode = EDIOUT_PRNFILE;
    CloseDbfEdiWins();

    std::vector<ReportColumnList> columnLists;
    if (Lines.Parent() && GetReportColumnLists(Lines.ParentEntry(), columnLists) != 0)
        columnLists.clear(); // traced; the tables' own columns print
    SavedColumnLists saved;
    int16_t result = 0;
    {
        PrinterLayoutOptions options(!toFile);
        CStatusWindow status;
        if (UseOwnView() != 0) {
            InternalError("mView = new CDbView", 0, __FILE__, __LINE__);
        } else if (saved.Save()) {
            if (status.Open(1, Lines.Count(), 0, "%s", docTitle.c_str()) != 0)
                AssertFailed("CantGetStatusWin", __FILE__, __LINE__);
            gReportState = ReportState{};
            gReportState.Printer = toFile ? 0 : 1;
            gReportState.Out = toFile ? nullptr : memory.File();
            gReportState.Buffer = memory.Buffer();
            gReportState.Size = memory.Size();
            PrintReportBody(Lines, columnLists, status, savedCut);
            result = 1;
        }
        // The end steps, however the pages ended.
        if (gReportState.OpenedDbf)
            CloseDbfInEdi();
        saved.Restore();
        ReleaseView();
        (void)status.Close();
    }
    gReportState = ReportState{};
    StatusBarDefault();
    gOptnEdi.PrnCutPos = savedCut;
    mOutMode = EDIOUT_SCREEN;
    const bool writeFailed = std::ferror(mPrnFile) != 0;
    if (toFile) {
        const int closed = std::fclose(mPrnFile);
        mPrnFile = nullptr;
        if (writeFailed || closed != 0) {
            ReportReadWriteError(path.c_str());
            return 0;
        }
        const std::filesystem::path p(path);
        (void)OpenTextFileWin(p.filename().string().c_str(), p.parent_path(), 0, 1, 0);
        return result;
    }
    mPrnFile = nullptr;
    std::string text;
    if (!memory.Take(text) || writeFailed || !result)
        return 0;
    return int16_t(PrintReportJob(text, docTitle, pageTitle));
}

void CFixedDbView::PrintReportBody(CStructArrDlg& Lines, std::vector<ReportColumnList>& ColumnLists,
                                   CStatusWindow& Status, int32_t SavedCut)
{
    ReportState& st = gReportState;
    const int count = Lines.Count();
    int more = 1;
    int start = 0;
    while (more) {
        if (st.Page > 0) {
            if (EdiPrintf(*this, "%c", 12) != 0)
                return;
            std::fflush(mPrnFile);
            st.PageStart = st.Size ? *st.Size : 0;
        }
        ++st.Page;
        more = 0;
        st.FirstLineOnPage = 1;
        mHeadShift = 0;
        if (st.Page == 1 && gOptnEdi.PrnHead)
            (void)PrintNetSummary(gReportTitle);
        int i = start;
        while (i < count && more == 0) {
            gOptnEdi.PrnCutPos = SavedCut;
            char listText[256] = {};
            char progress[512];
            std::snprintf(progress, sizeof progress, GetStr1(kTxtProgress), i + 1, count,
                          Lines.LineText(listText, i));
            if (Status.ShowProgress(0, 0, i + 1, count, progress) != 0)
                return;
            const ReportLineRec line = ReadReportLine(Lines.Data(i));
            if (PrintReportLine(line, ColumnLists, &more) == -1)
                return;
            if (st.Pending && !more)
                continue;
            st.FirstLineOnPage = 0;
            ++i;
        }
        start = i - 1;
    }
}
