// Symbol pictures of element types from the BMP directory of the program.
// Tags of user-defined types come from the project's definitions, so the
// tag is used as a bare file name only: separators and ".." are refused.
#include "SOURCE/objects/SymbolBitmap.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "platform/kit/BmpPicture.h"
#include "platform/os/Files.h"

#include <string>
#include <string_view>

namespace {

bool IsBareName(std::string_view tag)
{
    return !tag.empty() && tag.find('/') == std::string_view::npos && tag.find('\\') == std::string_view::npos &&
           tag.find("..") == std::string_view::npos;
}

} // namespace

std::unique_ptr<kit::Picture> LoadTypeSymbol(const char* IDTag)
{
    const std::string tag = IDTag ? IDTag : "";
    const std::filesystem::path dir = gApplSetup.ZOLVEXDir / "BMP";
    const std::string name = tag + ".bmp";
    std::unique_ptr<kit::Picture> pic;
    if (IsBareName(tag)) {
        const auto found = os::FindFileNoCase(dir, name);
        pic = kit::LoadBmpPicture(found ? *found : dir / name);
    }
    if (!pic)
        ReportReadWriteError((dir / name).c_str());
    return pic;
}
