// The picture of the network view: a new picture object beside the network
// whose file is the graphic window as the program drew it, under the first
// free name <network>.000 to <network>.999, opened in the picture dialog.
#include "SOURCE/maps/PicImport.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtOutsideView = 1482;
constexpr int kTxtNoDirectory = 1483;
constexpr int kTxtNotMade = 2263;
constexpr int kViewNames = 1000;
constexpr int kFirstCorner = 40;
constexpr int kSecondCorner = 300;

} // namespace

std::string FreeViewPictureName(const fs::path& dir, const char* netName)
{
    for (int n = 0; n < kViewNames; ++n) {
        char name[300];
        std::snprintf(name, sizeof name, "%s.%03d", netName, n);
        std::error_code ec;
        if (!fs::exists(dir / name, ec))
            return name;
    }
    return {};
}

void CreateViewPicture()
{
    CPicArr* pics = PictureManager();
    if (!PicMngrReady() || !pics || !gNetzMngr)
        return;
    CPicCoreObj* pic = AppendPicture(*pics);
    if (!pic)
        return;
    const fs::path dir = gNetzMngr->NetDir();
    const std::string name = dir.empty() ? std::string() : FreeViewPictureName(dir, gNetzMngr->NetName());
    if (dir.empty() || name.empty()) {
        // No directory, or every one of the thousand names is taken.
        StatusBarText(3, "%s", GetStr1(kTxtNoDirectory));
        TraceMsg(0, "%s", GetStr1(kTxtNotMade));
        RemoveAppendedPicture(*pics, pic);
        return;
    }
    std::snprintf(pic->mFileSpec.dirPath, sizeof pic->mFileSpec.dirPath, "%s", dir.c_str());
    std::snprintf(pic->mFileSpec.name, sizeof pic->mFileSpec.name, "%s", name.c_str());
    if (pic->Activate() != 0 ||
        pic->MakeCorners(CWorldPoint(kFirstCorner, kFirstCorner), CWorldPoint(kSecondCorner, kSecondCorner)) != 0)
        return;
    if (pic->UpdateRec(1) != 0 || pic->FlushRec() < 0)
        TraceMsg(0, "CreateViewPicture: the record of %s could not be written\n", name.c_str());
    CPictureInterface* child = pic->Child();
    if (!child || child->CreateFromView((dir / name).c_str()) < 0)
        return; // the object stays, without its file
    (void)pic->ReadPicture(); // a picture that cannot be read is drawn as its outline
    (void)pic->OpenEditDlg();
    if (pic->IsShown())
        pic->Draw(0, 0);
    else
        MessageDlogTxt(kTxtOutsideView);
}
