// The colour dialog.
#include "qzv32/shell/OptDlgClr.h"

#include "qzv32/shell/ModalDialog.h"

#include "platform/forms/FarbDialog.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/shell/Optionen.h"

namespace {

// The setting that colour field n (1..28) shows.
int32_t& Einstellung(int n)
{
    auto& o = Optionen;
    if (n <= 6)
        return o.SpannungsebenenFarbe[size_t(n)];
    if (n <= 13)
        return o.ErgebnisFarbeSS[size_t(n - 6)];
    if (n <= 20)
        return o.ErgebnisFarbeZweige[size_t(n - 13)];
    if (n == 21)
        return o.SpannungsebenenFarbe[8];
    if (n == 22)
        return o.Rasterfarbe;
    return o.SonderFarbeLeitungen[size_t(n - 22)];
}

std::string Grenze(long double wert)
{
    return os::FormatC("%s %5.2f", "<=", double(wert));
}

} // namespace

TOptDlgClr::TOptDlgClr()
{
    static const char* const kEbenen[] = {"< 1 kV", "1 - 16 kV", "16 - 35 kV", "35 - 130 kV", "130 - 240 kV", "> 240 kV"};
    static const char* const kErgebnisse[] = {"<= 0.85", "<= 0.90", "<= 0.95", "<= 1.00", "<= 1.04", "<= 1.10", "> 1.10"};
    for (int n = 1; n <= kFelder; ++n) {
        std::string& c = Knopf[size_t(n - 1)].Caption;
        if (n <= 6)
            c = kEbenen[n - 1];
        else if (n <= 20)
            c = kErgebnisse[(n - 7) % 7];
        else if (n == 21)
            c = "Markierung";
        else if (n == 22)
            c = "Raster";
        else
            c = std::to_string(n - 22);
    }
}

void TOptDlgClr::FormShow()
{
    for (int n = 1; n <= 6; ++n)
        Knopf[size_t(n - 1)].Caption = Grenze(Optionen.SpannungsebeneKV[size_t(n)]);
    for (int i = 1; i <= 7; ++i) {
        Knopf[size_t(6 + i - 1)].Caption = Grenze(PowerOptionen.ErgebnisGrenzeU[size_t(i)]);
        Knopf[size_t(13 + i - 1)].Caption = Grenze(PowerOptionen.ErgebnisGrenzeI[size_t(i)]);
    }
    for (int n = 1; n <= kFelder; ++n)
        Farbe[size_t(n - 1)] = Einstellung(n);
}

void TOptDlgClr::Button1Click(int n)
{
    if (n < 1 || n > kFelder)
        return;
    if (const auto wahl = forms::ExecuteColorDialog(Farbe[size_t(n - 1)]))
        Farbe[size_t(n - 1)] = *wahl < 0 ? 0 : *wahl;
}

void TOptDlgClr::OKBtnClick()
{
    for (int n = 1; n <= kFelder; ++n)
        Einstellung(n) = Farbe[size_t(n - 1)];
    FarbenInsModell();
}

std::function<void(TOptDlgClr&)> TOptDlgClr::Benutzer;

int TOptDlgClr::ShowModal()
{
    return ModalZeigen(*this);
}
