// The node coordinates of an open network to geographic coordinates and
// back, through the coordinate transformation module.
#include "SOURCE/tools/NetCoords.h"

#include "PYLOS/Pylos.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/os/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <string>

int PrintGeoCoords(CNetzManager& netz)
{
    const GenFileParams* gen = netz.GenData();
    // A network without a coordinate system counts as system 1.
    const int system = std::max(gen ? gen->COORDSYS : 0, 1);
    const int utmZone = gen ? gen->UTMZONE : 0;
    const bool utm = system == 2 || system == 3;
    std::printf("coordinates: system %d, zone %d\n", system, utm ? utmZone : 0);
    CKyxObjArr* knos = netz.Obj(KNOMNGR);
    int converted = 0;
    for (int32_t n = 1; knos && n <= knos->Count(); ++n) {
        auto* kno = dynamic_cast<CCorePntObj*>(knos->GetObj(n));
        if (!kno || kno->IsDeleted())
            continue;
        char name[256] = {};
        auto* named = dynamic_cast<CGraficObjwDB*>(kno);
        const std::string text = named ? os::Cp1252ToUtf8(named->GetName(name)) : std::to_string(n);
        int32_t zone = utmZone;
        double lon = 0;
        double lat = 0;
        double east = 0;
        double north = 0;
        // Back into the zone the point came from: the UTM zone of the
        // network, the Gauss-Krueger zone read from the easting.
        if (PylosConvertToLL(kno->mPos.x, kno->mPos.y, system, &zone, lon, lat) != 0 ||
            PylosConvertFromLL(lon, lat, east, north, system, zone, 0) != 0) {
            std::fprintf(stderr, "netinfo: node %s at %.3f, %.3f does not convert in system %d\n", text.c_str(),
                         kno->mPos.x, kno->mPos.y, system);
            return -1;
        }
        std::printf("  %-12s %14.4f %14.4f %15.10f %15.10f %14.4f %14.4f\n", text.c_str(), kno->mPos.x,
                    kno->mPos.y, lon, lat, east, north);
        ++converted;
    }
    if (converted == 0) {
        std::fprintf(stderr, "netinfo: the network has no node to convert\n");
        return -1;
    }
    return 0;
}
