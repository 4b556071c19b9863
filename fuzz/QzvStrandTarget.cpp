// Fuzz target: the grading dialog's strand file. Whatever the file holds,
// every value that selects an entry of a list lies within that list after
// reading, station and line names keep their 16 characters, and what the
// writer makes of the strand reads back to the same records.
#include "fuzz/FuzzHarness.h"

#include "qzv32/grading/Vantoril_Dialog.h"
#include "qzv32/model/Header.h"

#include <memory>

namespace {

constexpr double kJetzt = 38353.5;

TVantoril_Dialog& Dialog()
{
    static const auto dialog = std::make_unique<TVantoril_Dialog>();
    return *dialog;
}

void Pruefen(int32_t wert, int32_t min, int32_t max, const char* was)
{
    if (wert < min || wert > max)
        zlxfuzz::Finding(was);
}

std::string Gelesen(std::string_view text)
{
    TVantoril_Dialog& d = Dialog();
    d.Standards(false);
    d.StrangDateiLesen(text);
    d.DateninDialog();
    return d.StrangDateiSchreiben(kJetzt);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    GlobalDaten = {};
    GlobalDaten.BatchModus = 1;
    const std::string einmal = Gelesen(zlxfuzz::Bytes(Data, Size));
    for (int n = 1; n <= 4; ++n) {
        const TStaffelLeitung& l = Leitung(n);
        for (const TStaffelRelais* r : {&l.RelaisA, &l.RelaisB}) {
            Pruefen(r->RiT4, 0, 2, "a t4 direction outside forward, backward, undirected");
            Pruefen(r->RiT5, 0, 2, "a t5 direction outside forward, backward, undirected");
        }
        for (const std::string* name : {&l.KPA, &l.KPB, &l.NameLTG, &l.NameBib})
            if (name->size() > 16)
                zlxfuzz::Finding("a station or line name longer than 16 characters");
    }
    for (int r = 0; r < 6; ++r) {
        const TStaffelRelais& rel = TVantoril_Dialog::Relais(r);
        Pruefen(rel.RelaisTyp, -1, 8, "a relay type outside the relay list");
        Pruefen(rel.IWandlerIndex, 0, 3, "a current transformer outside its list");
        Pruefen(rel.UWandlerIndex, 0, 3, "a voltage transformer outside its list");
    }
    Pruefen(Strang.Musterindex, 0, INT32_MAX, "a negative pattern number");
    // The writer's own records are a fixed point from the second round on.
    const std::string zweimal = Gelesen(einmal);
    if (Gelesen(zweimal) != zweimal)
        zlxfuzz::Finding("the strand file written from a read strand does not read back the same");
    return 0;
}
