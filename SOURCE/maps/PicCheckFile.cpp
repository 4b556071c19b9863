// The picture file of a picture object: the choice between raster and CAD
// by the name's last three characters, the file name and directory, the
// name of the rotated copy, the memory a picture needs, and the check of
// the file with the automatic relocation to a file of the same name in the
// program's "Bilder" or "Pictures" directory or beside the network.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/Files.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

// The question whether a relocated picture whose size differs is used.
constexpr int kTxtRelocateAsk = 1459;
constexpr size_t kMaxDirText = 511;
constexpr size_t kNameChars = 80;

constexpr const char* kVectorEndings[] = {"DXF", "DWG", "GL2", "HP2", "PLT", "CGM", "SVG"};

bool Readable(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return f.good();
}

// The subdirectory of the program directory that may hold moved pictures,
// "Bilder" or else "Pictures"; empty when neither exists.
fs::path PictureStoreDir()
{
    for (const char* name : {"Bilder", "Pictures"}) {
        std::error_code ec;
        const fs::path dir = gApplSetup.ZOLVEXDir / name;
        if (!gApplSetup.ZOLVEXDir.empty() && fs::is_directory(dir, ec))
            return dir;
    }
    return {};
}

// A file found elsewhere is taken when its size is the one the picture
// recorded, or when the user agrees.
bool AcceptFound(const CPicCoreObj& pic, const fs::path& file)
{
    const int64_t kb = GetFileLength(file.string().c_str()) / 1024;
    if (pic.mKbNeeded != 0 && kb == pic.mKbNeeded)
        return true;
    return AskYesNo(GetStr1(kTxtRelocateAsk), pic.mFileSpec.name, file.parent_path().string().c_str()) == 1;
}

// Writes the picture's record: 0, or -1 when it has no table file or the
// write fails.
int WriteOwnRecord(CPicCoreObj& pic)
{
    if (!pic.HasDB() || !pic.DB() || !pic.DB()->HasFile())
        return -1;
    return pic.UpdateRec(1) != 0 || pic.FlushRec() < 0 ? -1 : 0;
}

} // namespace

int IsRasterPictureFile(const FileSpec* spec)
{
    if (!spec)
        return 1;
    const size_t len = std::strlen(spec->name);
    const char* tail = spec->name + (len > 3 ? len - 3 : 0);
    for (const char* ending : kVectorEndings)
        if (strcasecmp(tail, ending) == 0)
            return 0;
    return 1;
}

char* CPicCoreObj::GetFileName(char* out)
{
    return std::strcpy(out, mFileSpec.name);
}

int16_t CPicCoreObj::SetDirectory(const char* dirText)
{
    if (!dirText || !*dirText || std::strlen(dirText) >= sizeof mFileSpec.dirPath)
        return 0;
    StrCopyN(mFileSpec.dirPath, os::ToInternalPath(dirText).c_str(), sizeof mFileSpec.dirPath);
    return WriteOwnRecord(*this) == 0 ? 1 : 0;
}

char* CPicCoreObj::RotatedFilePath(char* out, size_t size)
{
    std::string name = mFileSpec.name;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        name += "_rot";
    else
        name.insert(dot, "_rot");
    BuildPathStr(name.c_str(), mFileSpec.dirPath, out, size);
    return out;
}

int CPicCoreObj::SaveRotatedCopy()
{
    char path[512];
    RotatedFilePath(path, sizeof path);
    CPictureInterface* child = Child();
    return child && child->Save(path, 1) == 0 ? 0 : -1;
}

uint32_t CPicCoreObj::PictureMemoryKB()
{
    if (mNeedRamKB != 0)
        return uint32_t(mNeedRamKB);
    if (mKbNeeded == 0) {
        char path[512];
        FileSpecToText(mFileSpec, path, sizeof path);
        mKbNeeded = int32_t(GetFileLength(path) / 1024);
    }
    return uint32_t(mKbNeeded);
}

int CPicCoreObj::CheckPictureFile(int useInvalidList)
{
    const char* dir = mFileSpec.dirPath;
    const char* name = mFileSpec.name;
    if (useInvalidList && IsInvalidDirStr(dir)) {
        TraceMsg(1, "Directory \"%s\" of Picture \"%s\" is invalid (DirIsInvalidList)!\n", dir, name);
    } else {
        std::error_code ec;
        if (std::strlen(dir) > kMaxDirText || !fs::is_directory(dir, ec)) {
            TraceMsg(1, "Directory \"%s\" of Picture \"%s\" is invalid!\n", dir, name);
        } else {
            const auto found = os::FindFileNoCase(dir, name);
            if (found && Readable(*found))
                return 1;
            TraceMsg(1, "Picture \"%s\" does not exist in Directory \"%s\" !\n", name, dir);
        }
    }
    if (IsBlankStr(name))
        return 0;
    fs::path newDir = PictureStoreDir();
    std::optional<fs::path> file;
    bool besideNetwork = false;
    if (!newDir.empty())
        file = os::FindFileNoCase(newDir, name);
    if (!file || !Readable(*file)) {
        if (!gNetzMngr || gNetzMngr->NetDir().empty())
            return 0;
        newDir = gNetzMngr->NetDir();
        besideNetwork = true;
        file = os::FindFileNoCase(newDir, name);
        if (!file || !Readable(*file))
            return 0;
    }
    if (!AcceptFound(*this, *file))
        return 0;
    StrCopyN(mFileSpec.name, file->filename().string().c_str(), sizeof mFileSpec.name);
    StrCopyN(mFileSpec.dirPath, newDir.string().c_str(), sizeof mFileSpec.dirPath);
    if (gNetzMngr && !gNetzMngr->IsReadOnly()) {
        if (WriteOwnRecord(*this) != 0)
            TraceMsg(0, "Picture \"%s\": its new directory could not be written\n", mFileSpec.name);
        else if (besideNetwork && mChild && GoToRec() == 0)
            (void)mChild->ReadWriteRecord(0, DB()); // the child's own columns, read as they are
        (void)WriteNetLog(gNetzMngr->NetName(), gNetzMngr->NetDir(), mFileSpec.name,
                          "Autorelocated Picture \"%s\" to Directory \"%s\"", mFileSpec.name,
                          mFileSpec.dirPath); // the log is a note; the picture is found either way
    }
    TraceMsg(1, "Autorelocated Picture \"%s\" to Directory \"%s\" !\n", mFileSpec.name, mFileSpec.dirPath);
    return 1;
}

const char* CPicCoreObj::ExtraText(char* out)
{
    StrCopyN(out, mFileSpec.name, kNameChars + 1);
    return out;
}
