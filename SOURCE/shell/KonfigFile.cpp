// Reading and writing one configuration file: the header checks, the
// variable section, the blocks behind it and the corrections of older
// files after a read. A write goes to a scratch file first and replaces
// the old file only when complete; a read stages everything and takes it
// only when the whole file was read.
#include "SOURCE/shell/KonfigFile.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/VarText.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elemdlg/PreviewColors.h"
#include "SOURCE/elements/SpecialKnoLayer.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/shell/KonfigIO.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"
#include "res/Bundle.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

char gKonfigName[32] = {};
int gKonfigLoaded = 0;

namespace {

constexpr char kPlatformTag[] = "WIN";
constexpr int16_t kObjCount = 17;
constexpr int16_t kFldCount = 4096;
constexpr int kVersionTextSize = 32;

// The colour map as the program starts with it.
const std::array<int32_t, 16>& DefaultColorMap()
{
    static const std::array<int32_t, 16> kDefault = xColorMap;
    return kDefault;
}

struct Header {
    int32_t Version = KNF_VERSION_CURRENT;
    char VersionText[kVersionTextSize + 1] = {};
    bool OtherPlatform = false;
    int16_t ObjCount = kObjCount;
    int16_t FldCount = kFldCount;
    int16_t Size = 0;
    int16_t Count = 0;
};

void ShowText(int textNo, const std::string& path, const char* versionText = nullptr)
{
    char format[512];
    LoadResString(textNo, format, sizeof format);
    char text[1600];
    if (versionText != nullptr)
        std::snprintf(text, sizeof text, "%s (%s / %s)", format, path.c_str(), versionText);
    else
        std::snprintf(text, sizeof text, format, path.c_str());
    BaseMessage("%s", text);
}

// Message of a file that this program cannot read: 2297, or 3001 with the
// program version stored in the file.
void ShowTooNew(const std::string& path, const Header& h)
{
    if (h.VersionText[0] == '\0') {
        ShowText(2297, path);
        return;
    }
    char format[512];
    LoadResString(3001, format, sizeof format);
    char text[1600];
    std::snprintf(text, sizeof text, format, path.c_str(), h.VersionText);
    BaseMessage("%s", text);
}

// The header, version text, platform tag and the four counts. 0, -1 or -2
// (a newer file).
int ReadWriteHeader(int write, CBinFile& file, const std::string& path, Header& h)
{
    char head[KNF_HEADER_SIZE] = {};
    if (write)
        std::memcpy(head, KNF_HEADER, KNF_HEADER_SIZE);
    if (ReadWriteData(write, head, 1, KNF_HEADER_SIZE, file, "Header") != KNF_HEADER_SIZE)
        return -1;
    if (!write) {
        head[KNF_HEADER_SIZE - 1] = '\0';
        if (std::memcmp(head, KNF_HEADER, KNF_HEADER_COMPARE) != 0 || !IsVersionText(head + KNF_HEADER_SIZE - 4)) {
            (void)file.Close();
            ShowText(2296, path);
            return -1;
        }
        h.Version = VersionStrToInt(head + KNF_HEADER_SIZE - 4);
    }
    if (VersionAtLeast(h.Version, "5.6")) {
        if (write)
            std::snprintf(h.VersionText, sizeof h.VersionText, "%.*s", int(res::kProgramVersion.size()),
                          res::kProgramVersion.data());
        if (ReadWriteStr(write, file, "Version", h.VersionText, kVersionTextSize, 1, 0, 0) != 0)
            return -1;
        h.VersionText[kVersionTextSize] = '\0';
    }
    if (h.Version > KNF_VERSION_CURRENT) {
        (void)file.Close();
        ShowTooNew(path, h);
        return -2;
    }
    if (!VersionAtLeast(h.Version, "3.0")) {
        (void)file.Close();
        TraceMsg(0, "Ung\x81ltige gApplSetup.Version von %s", path.c_str());
        return -1;
    }
    if (VersionAtLeast(h.Version, "3.3")) {
        char tag[5] = {};
        std::memcpy(tag, kPlatformTag, sizeof kPlatformTag);
        if (ReadWriteStr(write, file, "Platform", tag, 4, 1, 0, 0) != 0)
            return -1;
        h.OtherPlatform = !write && std::strcmp(tag, kPlatformTag) != 0;
    }
    const int nowCount = VarSaveMapCount();
    TraceMsg(1, "Internes Format:\nObjCount = %d\nFldCount = %d\nNowCount = %d\nNowSize  = %d\nVers     = %s\n",
             kObjCount, kFldCount, nowCount, int(knf::StoredSizeOf(nowCount, h.Version)), KNF_HEADER);
    if (write) {
        h.Count = int16_t(nowCount);
        h.Size = int16_t(knf::StoredSizeOf(nowCount, h.Version));
    }
    if (ReadWriteNum(write, h.ObjCount, file, "ObjCount") != 0 || ReadWriteNum(write, h.FldCount, file, "FldCount") != 0 ||
        ReadWriteNum(write, h.Size, file, "Size") != 0 || ReadWriteNum(write, h.Count, file, "Count") != 0)
        return -1;
    TraceMsg(1, "Datei-Format:\nObjCount = %d\nFldCount = %d\nCount    = %d\nSize     = %d\nVers     = %s\n",
             h.ObjCount, h.FldCount, h.Count, h.Size, head);
    return 0;
}

// The variable count and summed width of the file against the table.
int CheckCounts(CBinFile& file, const std::string& path, const Header& h)
{
    const int nowCount = VarSaveMapCount();
    const int counted = h.Count < nowCount ? std::max<int>(h.Count, 0) : nowCount;
    const int32_t nowSize = knf::StoredSizeOf(counted, h.Version);
    if (h.Count > nowCount || h.Count < 0 || h.Size != nowSize) {
        ShowTooNew(path, h);
        TraceMsg(0, "NowCount = %d, Count = %d, NowSize = %d, Size = %d\n", nowCount, h.Count, int(nowSize), h.Size);
        (void)file.Close();
        return -1;
    }
    if (h.Count < nowCount)
        TraceMsg(0, "Alte Variablen lesbar; NowSize = %d\n", int(nowSize));
    return 0;
}

void SetFromText(const char* name, double value)
{
    const int i = FindVarSaveEntry(name);
    if (i < 0)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%lf", value);
    (void)WriteVarFromText(i, text);
}

double ValueOf(const char* name)
{
    const int i = FindVarSaveEntry(name);
    if (i < 0)
        return 0;
    const auto* f = std::get_if<float*>(&VarSaveMap[i].Address);
    return f ? double(**f) : 0.0;
}

// The corrections of older files after a read.
void AfterRead(const Header& h, const KnfPartFlags& parts)
{
    gOptnEdi.PrnGraf = 0;
    if (h.OtherPlatform)
        gApplWin.DocWinSaved = 0;
    if (h.Count < 340) {
        for (int k = 0; k < LINETYPECOUNT && k < 8; ++k) {
            std::memset(gOptnGraf.LineTypes[k], 0, sizeof gOptnGraf.LineTypes[k]);
            std::memcpy(gOptnGraf.LineTypes[k], OldLineTypes[k], OLDLINETYPESIZE);
        }
    }
    if (!VersionAtLeast(h.Version, "5.1")) {
        for (const char* name : {"gOptnDigi.SearchWS", "gOptnDigi.SearchWP", "gUserSizes.xHaus",
                                 "gUserSizes.GridWidth", "gUserSizes.Fix"}) {
            double v = ValueOf(name);
            if (v < 1)
                v *= 1000;
            if (v >= 1000)
                v /= 1000;
            SetFromText(name, v);
        }
    }
    if (parts.DisplayOptions == 0) {
        if (h.Count < 439)
            gUserSizes.Hys = gUserSizes.Hyd = float(2 * gUserSizes.OldSch);
        if (!VersionAtLeast(h.Version, "7.4"))
            gUserSizes.OldMiniKno /= 2;
        if (!VersionAtLeast(h.Version, "8.0"))
            gUserSizes.MiniKno = float(gUserSizes.OldMiniKno);
        if (!VersionAtLeast(h.Version, "8.3") && parts.FieldSelections != 1)
            HideSpecialKnoLayer(nullptr);
        if (!VersionAtLeast(h.Version, "A.8"))
            xColorMap[9] = 0xDCDCDC;
        if (!VersionAtLeast(h.Version, "B.1"))
            gHiPolOptions.Tol2 = 1.0f;
    }
    if (parts.WorkOptions == 0) {
        gOptn.DockWindows = 1;
        gOptnEdi.Scrolls = 1;
        if (!VersionAtLeast(h.Version, "9.3"))
            gOptn.DefPicCacheSize /= 1000;
    }
    std::string program = h.VersionText;
    if (const auto dot = program.rfind('.'); dot != std::string::npos)
        program.erase(dot);
    if (!program.empty() && std::atof(program.c_str()) < 8.3 && parts.WorkOptions != 1) {
        gColors.EdiBgResultInvalid = 1;
        gColors.EdiTxResultInvalid = 8;
        gColors.EdiTxDefaultParam = 8;
    }
}

// While the print preview shows the picture black on white, the user's
// picture colours are what the file holds: they are put back into the two
// variables before the variables are read or written ...
void UserPictColors()
{
    if (!gModes.OptnPreview)
        return;
    gColors.PictFg = PreviewSavedColors().PictFg;
    gColors.PictBg = PreviewSavedColors().PictBg;
}

// ... and afterwards the preview keeps them (those read from the file
// included) aside again and shows its own colours.
void PreviewPictColors()
{
    if (!gModes.OptnPreview)
        return;
    PreviewSavedColors() = {gColors.PictFg, gColors.PictBg};
    gColors.PictFg = PREVIEW_PICT_FG;
    gColors.PictBg = PREVIEW_PICT_BG;
}

// The task window's place for the next start: its client rectangle on the
// screen; saved (2) unless the window is maximised or minimised with its
// left edge at 0 (0).
void StoreTaskWinPlace()
{
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    if (task == NULL_WIN || !xvt_vobj_is_valid(task))
        return;
    RCT client{};
    xvt_vobj_get_client_rect(task, &client);
    PNT corners[2] = {{client.top, client.left}, {client.bottom, client.right}};
    xvt_vobj_translate_points(task, screen, corners, 2);
    gApplWin.DocWinRect = {corners[0].v, corners[0].h, corners[1].v, corners[1].h};
    RCT outer{};
    RCT desk{};
    xvt_vobj_get_outer_rect(task, &outer);
    xvt_vobj_get_client_rect(screen, &desk);
    const bool maximised = desk.right > desk.left && outer.left <= desk.left && outer.top <= desk.top &&
                           outer.right >= desk.right && outer.bottom >= desk.bottom;
    const bool minimised = !xvt_vobj_is_visible(task);
    gApplWin.DocWinSaved = (maximised || minimised) && gApplWin.DocWinRect.left == 0 ? 0 : 2;
}

int WriteFile(const std::filesystem::path& path)
{
    const std::string name = path.string();
    CBinFile file(std::tmpfile());
    if (!file.IsOpen()) {
        ReportFileErrorLog(GetStr1(1341), name.c_str());
        return KNF_MISSING;
    }
    Header h;
    knf::VarStage unused;
    const knf::VarPass pass{1, h.Version, VarSaveMapCount(), 1, nullptr};
    int r = ReadWriteHeader(1, file, name, h);
    UserPictColors();
    if (gApplState.InitFinished)
        StoreTaskWinPlace();
    if (r == 0)
        r = knf::ReadWriteVars(pass, file, unused);
    if (r == 0 && knf::ReadWriteBlocks(1, file, h.Version, KnfPartFlags{}, name) != 0) {
        // A block that cannot be written (the trace names it) leaves the
        // file as it was: the user is told that it was not written.
        ReportFileErrorLog(GetStr1(1341), name.c_str());
        r = -1;
    }
    PreviewPictColors();
    xColorMap[8] = DefaultColorMap()[8];
    std::string bytes;
    if (r == 0 && std::fflush(file.Stream()) == 0 && !file.InError()) {
        const int64_t size = file.Tell();
        bytes.resize(size_t(std::max<int64_t>(size, 0)));
        r = file.Seek(0, SEEK_SET) == 0 && std::fread(bytes.data(), 1, bytes.size(), file.Stream()) == bytes.size()
                ? 0
                : -1;
    } else {
        r = -1;
    }
    if (file.Close() != 0)
        r = -1;
    if (r == 0) {
        if (const int err = os::WriteFileAtomic(path, bytes); err != 0) {
            TraceMsg(0, "Datei %s nicht geschrieben: %s\n", name.c_str(), std::strerror(err));
            ReportFileErrorLog(GetStr1(1341), name.c_str());
            r = -1;
        }
    }
    return r == 0 ? KNF_OK : KNF_ERROR;
}

int ReadFile(const std::filesystem::path& path, const KnfPartFlags* partsGiven, int fullRead)
{
    const std::string name = path.string();
    CBinFile file;
    if (!file.Open(path, "rb")) {
        TraceMsg(0, "Datei %s nicht vorhanden\n", name.c_str());
        if (partsGiven != nullptr)
            ReportFileErrorLog(GetStr1(1341), name.c_str());
        return KNF_MISSING;
    }
    const KnfPartFlags parts = partsGiven ? *partsGiven : KnfPartFlags{};
    Header h;
    if (const int r = ReadWriteHeader(0, file, name, h); r != 0)
        return r;
    if (CheckCounts(file, name, h) != 0)
        return KNF_ERROR;
    knf::VarStage stage;
    const knf::VarPass pass{0, h.Version, h.Count, fullRead, partsGiven};
    if (knf::ReadWriteVars(pass, file, stage) != 0)
        return KNF_ERROR;
    // Nothing was taken so far: the variables are staged until the blocks
    // read whole.
    if (h.ObjCount < 16) {
        ShowText(2353, name);
        (void)file.Close();
        gOptn.ShowHelpText = 1;
        return KNF_ERROR;
    }
    // The blocks are read twice: first only checked, then taken, so that
    // a damaged file changes nothing.
    const int64_t blocks = file.Tell();
    if (knf::ReadWriteBlocks(0, file, h.Version, parts, name, true) != 0 || file.Seek(blocks, SEEK_SET) != 0)
        return KNF_ERROR;
    UserPictColors();
    stage.Apply();
    const int r = knf::ReadWriteBlocks(0, file, h.Version, parts, name);
    PreviewPictColors();
    (void)file.Close();
    xColorMap[8] = DefaultColorMap()[8];
    if (!gApplState.InitFinished && name.find("ZOLVEX.INI") != std::string::npos && h.Version != KNF_VERSION_CURRENT)
        gOptn.ShowHelpText = 1;
    if (r != 0)
        return KNF_ERROR;
    AfterRead(h, parts);
    return KNF_OK;
}

} // namespace

void InitKnfPartFlags(KnfPartFlags& parts, int kind)
{
    std::array<int16_t, 9> v{};
    switch (kind) {
    case 1:
        v = {1, 1, 1, 1, 0, 1, 0, 0, 1};
        break;
    case 2:
        v = {0, 1, 1, 0, 0, 0, 0, 0, 1};
        break;
    case 3:
        v.fill(1);
        break;
    default:
        break;
    }
    parts = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

int ReadWriteConfigFile(const std::filesystem::path& path, int write, const KnfPartFlags* parts, int fullRead)
{
    (void)DefaultColorMap();
    TraceMsg(1, "Datei %s wird geoeffnet...\n", path.c_str());
    return write ? WriteFile(path) : ReadFile(path, parts, fullRead);
}

int ReadWriteConfigFileSel(const std::filesystem::path& path, int write, const KnfPartFlags* parts)
{
    return ReadWriteConfigFile(path, write, parts, parts == nullptr);
}
