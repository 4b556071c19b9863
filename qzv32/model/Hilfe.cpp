// The help buttons' answer: help is not available.
#include "qzv32/model/Hilfe.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"

#include <string>

void HilfeZeigen(int32_t Kontext)
{
    const std::string nr = std::to_string(Kontext);
    const std::string text = GlobalDaten.QZVinDeutsch
        ? "Die Hilfe ist in diesem Programm nicht verf\xFC" "gbar (Hilfethema " + nr + ")"
        : "Help is not available in this program (topic " + nr + ")";
    MeldungAusgeben(text, kMeldungInfo, forms::Btn::OK, Kontext, 0, "");
}
