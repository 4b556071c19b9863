// Constructors of the kinds that add to the base, and the factory.
#include "qzv32/model/Bm_Arten.h"

#include "qzv32/model/Bm_GrafL.h"

namespace {

BMRecord MitKnotenKopie(BMRecord rec)
{
    rec.SetText(43, rec.KA());
    return rec;
}

template <class T>
std::unique_ptr<TBetriebsmittel> Neu(const BMRecord& rec)
{
    return std::make_unique<T>(rec);
}

} // namespace

TDTr::TDTr(const BMRecord& rec)
    : TBetriebsmittel(rec), EbeneC(int32_t(Zeichenmittel.Stifte[0].color))
{
}

TKtn::TKtn(const BMRecord& rec) : TBetriebsmittel(MitKnotenKopie(rec)) {}

std::unique_ptr<TBetriebsmittel> NeuesBetriebsmittel(const BMRecord& rec)
{
    switch (rec.Typ()) {
    case Art::TRA: return Neu<TTra>(rec);
    case Art::LTG: return Neu<TLtg>(rec);
    case Art::DRO: return Neu<TDro>(rec);
    case Art::DAM: return Neu<TDAM>(rec);
    case Art::DSM:
    case Art::GEN: return Neu<TGen>(rec);
    case Art::NTZ: return Neu<TNtz>(rec);
    case Art::KUP: return Neu<Tkup>(rec);
    case Art::KTN:
    case Art::KTN16: return Neu<TKtn>(rec);
    case Art::VER: return Neu<TVER>(rec);
    case Art::DTR: return Neu<TDTr>(rec);
    case Art::AUS: return Neu<TNotiz>(rec);
    case Art::LEG: return Neu<TLegende>(rec);
    default: return nullptr;
    }
}
