// The kind tables of the text network file.
#include "qzv32/model/TextNetzFelder.h"

#include "qzv32/model/BMRecord.h"

namespace textnetz {

namespace {

Feld R(std::string_view key, size_t at, Wenn wenn, std::optional<float> vorgabe = 0.0f)
{
    return {key, at, Form::Real, wenn, vorgabe};
}

Feld B(std::string_view key, size_t at, Wenn wenn, std::optional<float> vorgabe = 0.0f)
{
    return {key, at, Form::Byte, wenn, vorgabe};
}

Feld M(std::string_view key, size_t at)
{
    return {key, at, Form::Marke, Wenn::NichtNull};
}

std::vector<Art> Tabelle()
{
    using W = Wenn;
    namespace T = BM::Tra;
    namespace D = BM::Dtr;
    namespace K = BM::Ktn;
    namespace A = BM::Dam;
    namespace G = BM::Gen;
    namespace N = BM::Ntz;
    namespace U = BM::Kup;
    const Kopf zweig{true, false, true, true, true, true};
    const Kopf maschine{false, false, true, true, true, false};
    return {
        {"TRA", ::Art::TRA, zweig,
         {R("UnKA/kV", T::UnKA, W::Immer), R("UnKB/kV", T::UnKB, W::Immer),
          R("Id/kA", T::Id, W::Positiv), R("RMEOS", T::RMEOS, W::Positiv),
          R("XMEOS", T::XMEOS, W::Positiv), R("RMEUS", T::RMEUS, W::Positiv),
          R("XMEUS", T::XMEUS, W::Positiv),
          {"Erdung", T::Erdung, Form::Erdung, W::Immer, std::nullopt},
          B("Modell", T::Modell, W::NurLesen)}},
        {"DTR", ::Art::DTR, {true, true, true, true, true, true},
         {R("UnKA/kV", D::UnKA, W::Immer), R("UnKB/kV", D::UnKB, W::Immer),
          R("UnKC/kV", D::UnKC, W::Immer), R("RMEOS", D::RMEOS, W::Positiv),
          R("XMEOS", D::XMEOS, W::Positiv), R("RMEUS", D::RMEUS, W::Positiv),
          R("XMEUS", D::XMEUS, W::Positiv),
          {"Erdung", D::Erdung, Form::Erdung, W::Immer, std::nullopt},
          B("Modell", D::Modell, W::NichtNull), R("Id/kA", D::Id, W::Positiv)}},
        {"LTG", ::Art::LTG, zweig,
         {R("L/km", BM::Ltg::L, W::Positiv, 1.0f), B("Anzahl", BM::Ltg::Anzahl, W::UeberEins, 1.0f),
          R("Id/kA", BM::Ltg::Id, W::Positiv)}},
        {"DRO", ::Art::DRO, zweig, {}},
        {"VER", ::Art::VER, {false, false, false, false, false, false}, {}},
        {"KUP", ::Art::KUP, {true, false, false, true, true, false},
         {B("SPos", U::SPos, W::Immer, std::nullopt), R("Roffen/Ohm", U::Roffen, W::Immer, 100000.0f),
          R("Xoffen/Ohm", U::Xoffen, W::Immer, 100000.0f), R("Rzu/Ohm", U::Rzu, W::Immer, 0.00001f),
          R("Xzu/Ohm", U::Xzu, W::Immer, 0.00001f)}},
        {"KTN", ::Art::KTN, {false, false, false, false, false, false},
         {{"KpTyp", K::KpTyp, Form::KpTyp, W::Immer, std::nullopt},
          R("USlack", K::USlack, W::Positiv), R("DeltaSlack", K::DeltaSlack, W::Positiv),
          R("UGenKp", K::UGenKp, W::Positiv), R("PGenKp", K::PGenKp, W::Positiv),
          R("PLastKp", K::PLastKp, W::NichtNull), R("QLastKp", K::QLastKp, W::NichtNull),
          R("ExpPLastKp", K::ExpPLastKp, W::Positiv), R("ExpQLastKp", K::ExpQLastKp, W::Positiv)}},
        {"DAM", ::Art::DAM, maschine,
         {R("MezuMnAM", A::MezuMnAM, W::Positiv), R("Pintra", A::Pintra, W::Positiv),
          R("Qintra", A::Qintra, W::Positiv), B("ModellShort", A::ModellShort, W::Immer),
          B("ZustandAM", A::ZustandAM, W::NichtNull), B("LastabWAM", A::LastabWAM, W::NichtNull),
          B("WiederzuAM", A::WiederzuAM, W::NichtNull), R("UausAM", A::UausAM, W::Positiv),
          R("TausAM", A::TausAM, W::Positiv), R("UWzuAM", A::UWzuAM, W::Positiv),
          R("TWzuAM", A::TWzuAM, W::Positiv), M("Bestaetigen", A::Bestaetigen)}},
        {"GEN", ::Art::GEN, maschine,
         {B("Modell", G::Modell, W::NullOderEins), M("GenInWinkelzentrum", G::GenInWinkelzentrum),
          M("Gen_geerdet", G::Gen_geerdet), R("RMEGen", G::RMEGen, W::Positiv),
          R("XMEGen", G::XMEGen, W::Positiv)}},
        {"NTZ", ::Art::NTZ, {false, false, false, false, true, false},
         {R("UnNTZ", N::UnNTZ, W::Positiv), R("Sk2NTZ", N::Sk2NTZ, W::Positiv),
          R("R1X1NTZ", N::R1X1NTZ, W::Positiv), M("SPENTZ", N::SPENTZ),
          R("R0R1NTZ", N::R0R1NTZ, W::Positiv), R("X0X1NTZ", N::X0X1NTZ, W::Positiv)}},
    };
}

} // namespace

const std::vector<Art>& Arten()
{
    static const std::vector<Art> arten = Tabelle();
    return arten;
}

} // namespace textnetz
