// The plot-field lists of netinfo's /PlotFields= option and the
// configuration file of its /WriteKonfig= option.
#include "SOURCE/tools/NetPlotFields.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// The table of the type whose ID tag is tag, or null.
CKyxDbObj* TableOfTag(CNetzManager& netz, const std::string& tag)
{
    if (gElementMngr == nullptr)
        return nullptr;
    for (int t = 1; t <= gElementMngr->Count(); ++t) {
        if (!gElementMngr->HasDesc(t) || strcasecmp(GetElementDesc(t)->IDTag(), tag.c_str()) != 0)
            continue;
        CKyxObjArr* mngr = netz.Obj(uint16_t(t));
        return mngr != nullptr && mngr->HasDB() ? mngr->DB() : nullptr;
    }
    return nullptr;
}

std::vector<std::string> SplitNames(std::string_view names)
{
    std::vector<std::string> out;
    while (!names.empty()) {
        const size_t comma = names.find(',');
        out.emplace_back(names.substr(0, comma));
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return out;
}

} // namespace

int SetPlotFields(CNetzManager& netz, std::string_view request)
{
    const size_t colon = request.find(':');
    if (colon == 0 || colon == std::string_view::npos) {
        std::fprintf(stderr, "netinfo: /PlotFields= needs <type tag>:<field>,<field>...\n");
        return -1;
    }
    const std::string tag(request.substr(0, colon));
    CKyxDbObj* table = TableOfTag(netz, tag);
    if (table == nullptr) {
        std::fprintf(stderr, "netinfo: the network has no table of the type \"%s\"\n", tag.c_str());
        return -1;
    }
    std::vector<int16_t> fields;
    for (const std::string& name : SplitNames(request.substr(colon + 1))) {
        const int16_t no = name.empty() ? 0 : table->FldNo(name.c_str());
        if (no <= 0) {
            std::fprintf(stderr, "netinfo: the table of the type \"%s\" has no field \"%s\"\n", tag.c_str(),
                         name.c_str());
            return -1;
        }
        fields.push_back(no);
    }
    CFldArr& list = table->GrafFlds();
    list.Clear();
    for (const int16_t no : fields)
        if (list.Insert(no, -1) < 0) {
            std::fprintf(stderr, "netinfo: field %d can not be put into the plot-field list of \"%s\"\n", int(no),
                         tag.c_str());
            return -1;
        }
    return 0;
}

int SetOptionVariable(std::string_view request)
{
    const size_t eq = request.find('=');
    const std::string name(request.substr(0, eq));
    const int entry = eq == std::string_view::npos ? -1 : FindVarSaveEntry(name.c_str());
    int32_t value = 0;
    const std::string_view text = eq == std::string_view::npos ? std::string_view() : request.substr(eq + 1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (entry < 0 || text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        std::fprintf(stderr, "netinfo: /Option=%.*s names no option variable with an integer value\n",
                     int(request.size()), request.data());
        return -1;
    }
    const OptVarRef& var = VarSaveMap[entry].Address;
    if (int32_t* const* p32 = std::get_if<int32_t*>(&var)) {
        **p32 = value;
    } else if (int16_t* const* p16 = std::get_if<int16_t*>(&var); p16 && value >= INT16_MIN && value <= INT16_MAX) {
        **p16 = int16_t(value);
    } else {
        std::fprintf(stderr, "netinfo: the option variable %s does not take the integer %ld\n", name.c_str(),
                     long(value));
        return -1;
    }
    return 0;
}

int WritePlotFieldKonfig(const std::filesystem::path& path)
{
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (ec || ReadWriteConfigFile(path, 1, nullptr, 1) != 0) {
        std::fprintf(stderr, "netinfo: the configuration file %s can not be written\n", path.c_str());
        return -1;
    }
    return 0;
}
