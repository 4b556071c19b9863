// The plot-field lists of netinfo's /PlotFields= option and the
// configuration file of its /WriteKonfig= option.
#include "SOURCE/tools/NetPlotFields.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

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
