// Language-library choice. The libraries of the Windows program were DLLs
// named ZLXRESxx.DLL beside the program; here each is a bundle directory of
// the same stem below the bundle root, so "ZLXRESUS.DLL" in LangDll.INI
// chooses res/ZLXRESUS.
#include "SOURCE/shell/LanguageDll.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "res/Bundle.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>

std::string gResourceFile;

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultDll = "ZLXRESDE.DLL";
constexpr const char* kNotFound = "ZOLVEX initialization ERROR! Resource file not Found:\n\"%s\"";

std::unique_ptr<res::Bundle> sgBundle;

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The bundle directory that stands for a library path: its stem below the
// bundle root, found whatever its case; empty when there is none.
fs::path BundleDirOf(const std::string& library)
{
    const std::string stem = fs::path(os::ToInternalPath(library)).stem().string();
    if (stem.empty())
        return {};
    const auto dir = os::FindFileNoCase(res::BundleRoot(), stem);
    return dir && fs::is_directory(*dir) ? *dir : fs::path();
}

// The first line of LangDll.INI in the program directory (at most 512
// characters, line end removed); empty when the file cannot be read.
std::string ReadLangDllIni(const fs::path& programDir)
{
    const auto ini = os::FindFileNoCase(programDir, "LangDll.INI");
    if (!ini)
        return {};
    std::ifstream in(*ini, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (line.size() > 512)
        line.resize(512);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

} // namespace

int LanguageOfLibrary(const std::string& upperPath)
{
    static const std::pair<const char*, int> kLanguages[] = {
        {"ZLXRESDE.DLL", 0}, {"ZLXRESUS.DLL", 1}, {"ZLXRESPL.DLL", 2},
        {"ZLXRESRU.DLL", 4}, {"ZLXRESCN.DLL", 3},
    };
    for (const auto& [name, index] : kLanguages)
        if (upperPath.find(name) != std::string::npos)
            return index;
    return 5;
}

int SelectLanguageDll()
{
    const fs::path programDir = os::ExecutableDir();
    gResourceFile = (programDir / kDefaultDll).string();
    const std::string named = ReadLangDllIni(programDir);
    if (!named.empty()) {
        const std::string path = (programDir / os::ToInternalPath(named)).string();
        if (BundleDirOf(path).empty())
            MessageDlog("ZOLVEX initialization ERROR! Resource file not Found:\n\"%s\"\nUsing default DLL %s",
                        path.c_str(), kDefaultDll);
        else
            gResourceFile = path;
    }
    gResourceFile = Upper(gResourceFile);
    gLanguage = LanguageOfLibrary(gResourceFile);

    const fs::path dir = BundleDirOf(gResourceFile);
    if (dir.empty()) {
        MessageDlog(kNotFound, gResourceFile.c_str());
        return -1;
    }
    auto bundle = std::make_unique<res::Bundle>();
    std::string error;
    const int rc = bundle->Load(dir, error);
    if (rc == res::kLoadNoBundle) {
        MessageDlog(kNotFound, gResourceFile.c_str());
        return -1;
    }
    if (rc == res::kLoadVersion) {
        MessageDlog("ZOLVEX initialization ERROR! Invalid Resourcefile \"%s\":\n- Resource file version : %s\n- Program version: %s",
                    gResourceFile.c_str(), bundle->VersionRead().c_str(), gVersionText);
        return -1;
    }
    if (rc != res::kLoadOk) {
        MessageDlog("ZOLVEX initialization ERROR! Invalid Resourcefile \"%s\":\n%s",
                    gResourceFile.c_str(), error.c_str());
        return -1;
    }
    sgBundle = std::move(bundle);
    gResourceLib = sgBundle.get();
    return 0;
}

void FreeLanguageDll()
{
    gResourceLib = nullptr;
    sgBundle.reset();
}
