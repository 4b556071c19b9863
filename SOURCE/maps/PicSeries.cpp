// The picture series: dialog 128 gives the first sheet number and the
// layer, then the chosen files (or all files of a chosen directory, its
// georeference files left out) become pictures of consecutive sheets, each
// placed by its own georeference file or else on its sheet. A series keeps
// no image in memory; a file that fails removes the object made for it.
#include "SOURCE/maps/PicImport.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/draw/ShowObject.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elemdlg/BilderSerieDlog.h"
#include "SOURCE/maps/PictFileFilter.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/KataSheet.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSheetChars = 15;
constexpr int kTxtSheetGrid = 1349;
constexpr int kTxtSeriesTitle = 2259;
constexpr int kTxtEmptyDir = 3620;
constexpr int kTxtNoNextSheet = 2695;
constexpr int kTxtSeriesStatus = 2894;
constexpr int kTxtSeriesAsk = 2895;
constexpr int kTxtImportingSheet = 1481;
constexpr int kBtnCancel = 214;
constexpr int kBtnGoOn = 215;
constexpr int kStatusWidth = 100;
constexpr int16_t kSeriesRasterCode = 1022;

// The directory of the last directory import.
std::string sSeriesInputDir;

// Clears the series flag on every way out.
class CSeriesFlag {
public:
    CSeriesFlag() = default;
    ~CSeriesFlag() { gPicSeriesRunning = 0; }
    CSeriesFlag(const CSeriesFlag&) = delete;
    CSeriesFlag& operator=(const CSeriesFlag&) = delete;
};

bool IsGeoreferenceFile(const char* name)
{
    const size_t n = std::strlen(name);
    if (n < 3)
        return false;
    const char* tail = name + n - 3;
    return strcasecmp(tail, "tfw") == 0 || strcasecmp(tail, "tfh") == 0 || strcasecmp(tail, "wld") == 0;
}

bool SheetGridComplete()
{
    const GenFileParams* g = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return g && g->KATA_DELTX != 0 && g->KATA_DELTY != 0 && g->BLAETTER_R != 0;
}

// The files of one round: chosen in the multi-select dialog, or every file
// of a chosen directory. false when the user cancelled.
bool ChooseSeriesFiles(int directoryMode, const char* title, std::vector<FileSpec>& files)
{
    files.clear();
    if (!directoryMode) {
        int count = 0;
        return AskFileOpenMulti(files, count, GetPictureFileFilter().c_str(), title) == 0;
    }
    fs::path dir = sSeriesInputDir.empty() ? fs::path(gApplSetup.LastNetzSpec.dirPath) : fs::path(sSeriesInputDir);
    if (AskDirectory(dir, title) != 0)
        return false;
    sSeriesInputDir = dir.string();
    const auto names = ListFilesSorted(dir, nullptr, "*.*", 0);
    if (!names) {
        AssertFailed("slist = xvt_fsys_list_files(\"\", patt, FALSE)", __FILE__, __LINE__);
        return true;
    }
    for (const std::string& name : *names) {
        FileSpec spec;
        PathToFileSpec((dir / name).string().c_str(), spec);
        files.push_back(spec);
    }
    if (files.empty())
        MessageDlogTxt(kTxtEmptyDir);
    return true;
}

// Imports the files of one round into consecutive sheets. The number
// imported; stop is set when the series ends.
int ImportSeriesFiles(CPicArr& pics, const std::vector<FileSpec>& files, int directoryMode,
                      CPicCoreObj*& last, bool& stop)
{
    const int n = int(files.size());
    int imported = 0;
    for (int i = 0; i < n && !stop; ++i) {
        const FileSpec& file = files[size_t(i)];
        if (directoryMode && IsGeoreferenceFile(file.name))
            continue;
        if (!CanInsertPictures(&file))
            continue;
        CPicCoreObj* pic = AppendPicture(pics);
        if (!pic) {
            stop = true;
            break;
        }
        if (n > 1 && StatusProgress(0, 0, i, n, "Bild %d von %d", i, n) != 0) {
            RemoveAppendedPicture(pics, pic);
            stop = true;
            break;
        }
        if (pic->ImportIntoSheet(&file, gKataData.LastBlattName, gBilderSerieLayer) != 0) {
            RemoveAppendedPicture(pics, pic);
        } else {
            ++imported;
            last = pic;
            pic->FreePicture(); // a series keeps no image in memory
        }
        if (NextSeriesSheet(gKataData.LastBlattName, sizeof gKataData.LastBlattName) != 0) {
            MessageDlog(GetStr1(kTxtNoNextSheet), gKataData.LastBlattName);
            stop = true;
        }
    }
    return imported;
}

} // namespace

int NextSeriesSheet(char* sheet, size_t size)
{
    std::string next = sheet;
    const size_t nines = next.find_first_not_of('9');
    if (nines == std::string::npos && next.size() <= 6)
        next.insert(0, "0");
    char work[kMaxSheetChars + 2] = {};
    if (next.size() > kMaxSheetChars)
        return -1;
    StrCopyN(work, next.c_str(), sizeof work);
    if (IncrementNumberSuffix(work, nullptr, kMaxSheetChars, 0) != 0)
        return -1;
    StrCopyN(sheet, work, size);
    return 0;
}

int CPicCoreObj::ImportIntoSheet(const FileSpec* file, const char* sheet, int project)
{
    mFileSpec = *file;
    const bool raster = IsRasterPictureFile(&mFileSpec) != 0;
    const bool georeferenced = raster && ReadGeoreference(1) != 0;
    double ax = 0, ay = 0, ox = 0, oy = 0, bx = 0, by = 0;
    if (raster && !georeferenced &&
        KataSheetCorners(sheet, &ax, &ay, &ox, &oy, &bx, &by, 0) != 0) {
        MessageDlogTxt(kTxtSheetGrid);
        return -1;
    }
    TraceMsg(1, "PicClassMember multiple initialisiert, Katatsterblatt %s\n", sheet);
    (void)StatusWinText(1, 100, "%s", GetStr1(kTxtImportingSheet));
    if (const int result = ImportFile(); result != 0) {
        CloseStatusWinIfTemp();
        return result;
    }
    if (mTypeCode == kSeriesRasterCode) {
        if (georeferenced) {
            (void)ReadGeoreference(0);
        } else {
            const double corners[4][2] = {{ax, oy}, {ax, ay}, {bx, ay}, {bx, oy}};
            SetCorners(corners);
        }
    }
    // The layer chosen for the series goes into the record, then into the
    // object's layer.
    if (CFldMap* map = Manager() ? Manager()->mFldMap.get() : nullptr; map && GoToRec() == 0) {
        SetLong((*map)[CFldMap::kLayer], project);
        (void)SetLayerFromObj(this, nullptr); // an unknown layer leaves the object's own
    }
    if (UpdateRec(1) != 0 || FlushRec() < 0)
        TraceMsg(0, "Picture \"%s\": its sheet placement could not be written\n", mFileSpec.name);
    CPictureInterface* child = Child();
    if (child)
        (void)child->AfterImport(); // gives 0
    if (IsShown() && (!gPicSeriesRunning || mTypeCode == kSeriesRasterCode))
        Invalidate();
    CloseStatusWinIfTemp();
    return 0;
}

void ImportPictureSeries()
{
    CPicArr* pics = PictureManager();
    if (!CanInsertPictures(nullptr) || !pics)
        return;
    RunDlog(BILDERSERIE_DLG_RES);
    const int directoryMode = gDlgData.Result == BILDERSERIE_DIRECTORY;
    if (gDlgData.Result != 1 && !directoryMode)
        return;
    if (!SheetGridComplete() || IsBlankStr(gKataData.LastBlattName)) {
        const std::string cancel = GetStr1(kBtnCancel);
        const std::string goOn = GetStr2(kBtnGoOn);
        if (Ask4Dlog(cancel.c_str(), goOn.c_str(), nullptr, nullptr, "%s", GetStr3(kTxtSheetGrid)) == 0)
            return;
    }
    CSeriesFlag series;
    CPicCoreObj* last = nullptr;
    int imported = 0;
    bool stop = false;
    while (!stop) {
        char title[512];
        std::snprintf(title, sizeof title, GetStr1(kTxtSeriesTitle), gKataData.LastBlattName);
        std::vector<FileSpec> files;
        if (!ChooseSeriesFiles(directoryMode, title, files))
            break;
        const int n = int(files.size());
        if (n > 1) {
            (void)StatusWinOpen(1, n, 1, 0, "%s", GetStr1(kTxtSeriesStatus));
            gPicSeriesRunning = 1;
            if (AskOkCancel(GetStr1(kTxtSeriesAsk), n) != 1) {
                CloseStatusWin(0);
                break;
            }
        }
        imported += ImportSeriesFiles(*pics, files, directoryMode, last, stop);
        if (n > 1)
            CloseStatusWin(0);
        if (directoryMode)
            break;
    }
    TraceMsg(1, "ImportPictureSeries: %d pictures imported\n", imported);
    if (imported > 0 && last)
        (void)ShowObjectInGrafWin(last, -1, 0, 0);
    RefreshEdiWinsForType(PICMNGR, 1);
}
