#include "SOURCE/elements/TankValues.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/TankTypes.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"

#include <cstdlib>

namespace {

constexpr int kTypeList = 1011;
constexpr int kValueLen = 32;

} // namespace

std::array<TankValueCtl, 3> TankValueCtls(const TankColumns& Cols)
{
    return {TankValueCtl{10, &Cols.Area}, TankValueCtl{8, &Cols.HMax}, TankValueCtl{11, &Cols.HStart}};
}

int UpdateTankVolumes(CGraficObjwDB& Tank, const TankColumns& Cols)
{
    char type[256] = {};
    TrimBlanks(Tank.GetStr(Cols.Type, type));
    const double hist = Tank.dGetFld(Cols.HIst);
    const double hmax = Tank.dGetFld(Cols.HMax);
    if (*type) {
        Tank.SetDouble(Cols.VolumIst, ConvertTankLevelVolume(type, hist, 0, nullptr));
        Tank.SetDouble(Cols.VolumMax, ConvertTankLevelVolume(type, hmax, 0, nullptr));
    } else {
        const double area = Tank.dGetFld(Cols.Area);
        Tank.SetDouble(Cols.VolumIst, area * hist);
        Tank.SetDouble(Cols.VolumMax, area * hmax);
    }
    return Tank.FlushRec() < 0 ? -1 : 0;
}

void EnableTankAreaAndHeight(WINDOW Win)
{
    WINDOW list = xvt_win_get_ctl(Win, kTypeList);
    const int typeChosen = list && xvt_list_get_sel_index(list) >= 1 ? 1 : 0;
    EnableCtls(Win, !typeChosen, {8, 108, 408, 10, 110, 410});
}

int StoreTankValues(CGraficObjwDB& Tank, WINDOW Win, const TankColumns& Cols)
{
    CDbObj* db = Tank.DB();
    if (!db)
        return 1;
    std::array<double, 3> values{};
    const auto ctls = TankValueCtls(Cols);
    for (size_t i = 0; i < ctls.size(); ++i) {
        char text[256] = {};
        const int16_t fld = db->CheckFldRef(*ctls[i].Fld);
        if (ValidateCtlFldValue(xvt_win_get_ctl(Win, ctls[i].Id), db, fld, text, kValueLen + 1) != 0)
            return 1;
        values[i] = std::atof(text);
    }
    if (Tank.GoToRec() != 0)
        return 1;
    for (size_t i = 0; i < ctls.size(); ++i)
        Tank.SetDouble(*ctls[i].Fld, values[i]);
    return Tank.FlushRec() < 0 ? 1 : 0;
}
