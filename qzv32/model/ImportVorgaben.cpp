// Import default records per kind.
#include "qzv32/model/ImportVorgaben.h"

namespace {

void Raster(BMRecord& r, int16_t zei1, int16_t zei2, int16_t spa1, int16_t spa2, uint8_t ri)
{
    r.SetZei1(zei1);
    r.SetZei2(zei2);
    r.SetSpa1(spa1);
    r.SetSpa2(spa2);
    r.SetRi(ri);
}

void Namen(BMRecord& r, const char* name)
{
    r.SetName(name);
    r.SetKA("NoNameAK");
    r.SetKB("NoNameEK");
    r.SetBib("NoNameKZ");
}

void Schalter(BMRecord& r, uint8_t a, uint8_t b)
{
    r.SetSKA(a);
    r.SetSKB(b);
}

} // namespace

BMRecord ImportVorgabe(uint8_t art)
{
    BMRecord r;
    r.SetTyp(art);
    switch (art) {
    case Art::TRA:
        Raster(r, 6, 7, 1, 1, 1);
        Namen(r, "NoNameBM");
        Schalter(r, 255, 255);
        r.SetU8(BM::Tra::Erdung, 3);
        r.SetU8(BM::Tra::Modell, 1);
        break;
    case Art::LTG:
        Raster(r, 4, 5, 1, 1, 1);
        Namen(r, "NoNameBM");
        Schalter(r, 255, 255);
        r.SetF32(BM::Ltg::L, 1.0f);
        r.SetU8(BM::Ltg::Anzahl, 1);
        r.SetU8(BM::Ltg::Modell, 1);
        break;
    case Art::DRO:
        Raster(r, 4, 5, 1, 1, 1);
        Namen(r, "NoNameBM");
        Schalter(r, 255, 255);
        r.SetU8(BM::Dro::Reserviert, 1);
        break;
    case Art::DAM:
        Raster(r, 9, 10, 1, 1, 1);
        Namen(r, "NoNameAM");
        Schalter(r, 255, 255);
        r.SetF32(BM::Dam::MezuMnAM, 0.98f);
        r.SetU8(BM::Dam::ZustandAM, 1);
        r.SetF32(BM::Dam::UausAM, 0.65f);
        r.SetF32(BM::Dam::TausAM, 0.1f);
        r.SetF32(BM::Dam::UWzuAM, 0.95f);
        r.SetF32(BM::Dam::TWzuAM, 5.0f);
        r.SetU8(BM::Dam::Bestaetigen, 1);
        r.SetU8(BM::Dam::ErgAM, 1);
        break;
    case Art::GEN:
        Raster(r, 10, 11, 1, 1, 1);
        Namen(r, "NoNameBM");
        Schalter(r, 1, 1);
        r.SetU8(BM::Gen::Modell, 1);
        r.SetU8(BM::Gen::ZGModell, 1);
        for (size_t at = 83; at <= 85; ++at)
            r.SetU8(at, '?');
        break;
    case Art::NTZ:
        Raster(r, 2, 3, 1, 1, 0);
        Namen(r, "NoNameBM");
        Schalter(r, 255, 255);
        r.SetF32(BM::Ntz::R1X1NTZ, 0.1f);
        r.SetU8(BM::Ntz::Modell, 1);
        break;
    case Art::KUP:
        Raster(r, 12, 12, 1, 1, 1);
        Namen(r, "NoNameBM");
        Schalter(r, 1, 255);
        break;
    case Art::KTN:
        Raster(r, 8, 8, 1, 1, 0);
        r.SetKA("NoNameAK");
        Schalter(r, 0, 0);
        break;
    case Art::VER:
        Raster(r, 0, 0, 0, 0, 1);
        Namen(r, "NoNameBM");
        Schalter(r, 1, 1);
        break;
    case Art::DTR:
        Raster(r, 11, 7, 1, 1, 1);
        Namen(r, "NoNameBM");
        Schalter(r, 1, 1);
        r.SetText(BM::Dtr::KpC, "NoNameTK");
        r.SetU8(BM::Dtr::Erdung, 3);
        r.SetU8(BM::Dtr::Modell, 1);
        break;
    default: break;
    }
    return r;
}
