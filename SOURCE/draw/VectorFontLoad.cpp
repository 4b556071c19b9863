// Loading the two stroke fonts of the program: the value-text font and the
// label font, each from its configured file or the fallback "K0UR.VEC", in
// the Bin directory below the program directory and then in the program
// directory itself. Fonts are opened by full path so that worker threads
// never see the working directory change under them.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/VectorFont.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/os/Files.h"

#include <cstring>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtDirNotCurrent = 2120;
constexpr int kTxtFontUnreadable = 2298;
constexpr const char* kFallbackFont = "K0UR.VEC";

std::string OptionName(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

VectorFontPtr ReadNamed(const fs::path& dir, const std::string& name)
{
    int status = 0;
    VectorFontPtr font = ReadVectorFont(os::ResolvePathNoCase(dir / name), &status);
    if (!font)
        TraceMsg(0, "LoadVectorFonts: %s in %s not read (%d)\n", name.c_str(), dir.c_str(), status);
    return font;
}

// The configured font, else (after telling the user) the fallback.
VectorFontPtr ReadWithFallback(const fs::path& dir, const std::string& name)
{
    if (VectorFontPtr font = ReadNamed(dir, name))
        return font;
    // The report formats with its own text of the same buffer: pass a copy.
    const std::string message = GetStr1(kTxtFontUnreadable);
    ReportFileError(message.c_str(), name.c_str());
    return ReadNamed(dir, kFallbackFont);
}

// Reads the fonts still missing from dir; a font already loaded is kept.
void ReadMissing(const fs::path& dir)
{
    if (!gApplSetup.VfFach)
        gApplSetup.VfFach = ReadWithFallback(dir, OptionName(gOptnGraf.FachDatVect, sizeof gOptnGraf.FachDatVect));
    if (!gApplSetup.VfLbl)
        gApplSetup.VfLbl = ReadWithFallback(dir, OptionName(gOptnGraf.LabelVect, sizeof gOptnGraf.LabelVect));
}

fs::path BinDir()
{
    const fs::path bin = os::ResolvePathNoCase(gApplSetup.ZOLVEXDir / "Bin");
    std::error_code ec;
    if (!fs::is_directory(bin, ec))
        AssertFailed(GetStr1(kTxtDirNotCurrent), __FILE__, __LINE__);
    return bin;
}

} // namespace

void LoadVectorFonts()
{
    FreeVectorFont(gApplSetup.VfFach);
    FreeVectorFont(gApplSetup.VfLbl);
    ReadMissing(BinDir());
    if (!gApplSetup.VfFach || !gApplSetup.VfLbl)
        ReadMissing(gApplSetup.ZOLVEXDir);
    int digitHeight = 0;
    if (GetGlyphMetrics(gApplSetup.VfLbl.get(), '0', nullptr, &digitHeight, nullptr) >= 0)
        gApplSetup.LblDigitHeight = 60.0f * float(digitHeight);
    if (!gApplSetup.VfFach || !gApplSetup.VfLbl)
        AssertFailed("gApplSetup.VfFach != NULL && gApplSetup.VfLbl != NULL", __FILE__, __LINE__);
}
