// Dialog descriptions: finding, setting and pressing their controls.
#include "qzv32/app/Dialogaufbau.h"

#include "platform/forms/Laufeingabe.h"

#include <charconv>

namespace {

using forms::gtk::Feld;

template <class F>
void JedesFeld(TDialogAufbau& d, F&& f)
{
    for (auto& seite : d.Seiten)
        for (Feld& feld : seite.Felder)
            f(feld);
    for (Feld& feld : d.Unten)
        f(feld);
}

bool IstKnopf(const Feld& f)
{
    return std::holds_alternative<std::monostate>(f.Steuer) || std::holds_alternative<forms::TButton*>(f.Steuer);
}

std::string Beschriftung(const Feld& f)
{
    if (auto* k = std::get_if<forms::TButton*>(&f.Steuer))
        return (*k)->Caption;
    return f.Beschriftung;
}

bool Frei(const Feld& f)
{
    if (auto* k = std::get_if<forms::TButton*>(&f.Steuer))
        return (*k)->Enabled && (*k)->Visible;
    return true;
}

// The item of that caption, or of that number from 0; -1 when none.
int Eintrag(const std::vector<std::string>& items, std::string_view wert)
{
    const std::string gesucht = forms::TitelVergleich(wert);
    for (size_t i = 0; i < items.size(); ++i)
        if (forms::TitelVergleich(items[i]) == gesucht)
            return int(i);
    int n = -1;
    const auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), n);
    return fehler == std::errc() && ende == wert.data() + wert.size() && n >= 0 && size_t(n) < items.size() ? n : -1;
}

// Sets the control; the reason when the value does not fit it.
std::string Setzen(Feld& f, std::string_view wert)
{
    if (auto* e = std::get_if<forms::TEdit*>(&f.Steuer)) {
        if (!(*e)->Enabled)
            return "the field is disabled";
        (*e)->Text = std::string(wert);
        return {};
    }
    if (auto* c = std::get_if<forms::TCheckBox*>(&f.Steuer)) {
        if (wert != "0" && wert != "1")
            return "expected 1 or 0";
        (*c)->SetChecked(wert == "1");
        return {};
    }
    if (auto* r = std::get_if<forms::TRadioGroup*>(&f.Steuer)) {
        const int i = Eintrag((*r)->Items, wert);
        if (i < 0)
            return "the group has no such item";
        (*r)->ItemIndex = i;
        return {};
    }
    if (auto* c = std::get_if<forms::TComboBox*>(&f.Steuer)) {
        const int i = Eintrag((*c)->Items, wert);
        if (i < 0)
            return "the list has no such item";
        (*c)->ItemIndex = i;
        (*c)->Text = (*c)->Items[size_t(i)];
        return {};
    }
    return "the control cannot be set";
}

} // namespace

Feld Knopffeld(std::string name, std::string beschriftung, std::function<void()> aktion, bool neueZeile)
{
    Feld f = forms::gtk::Knopf(std::move(beschriftung), std::move(aktion));
    f.Name = std::move(name);
    f.NeueZeile = neueZeile;
    return f;
}

std::string AufbauDruecken(TDialogAufbau& d, std::string_view name)
{
    const std::string gesucht = forms::TitelVergleich(name);
    Feld* benannt = nullptr;
    std::vector<Feld*> betitelt;
    JedesFeld(d, [&](Feld& f) {
        if (!IstKnopf(f))
            return;
        if (!benannt && forms::TitelVergleich(f.Name) == gesucht)
            benannt = &f;
        if (forms::TitelVergleich(Beschriftung(f)) == gesucht)
            betitelt.push_back(&f);
    });
    if (!benannt && betitelt.size() > 1)
        return "several buttons have this caption; name one";
    Feld* knopf = benannt ? benannt : betitelt.empty() ? nullptr : betitelt.front();
    if (!knopf)
        return "the dialog has no such button";
    if (!Frei(*knopf))
        return "the button is disabled";
    if (knopf->Aktion)
        knopf->Aktion();
    return {};
}

std::string AufbauSetzen(TDialogAufbau& d, std::string_view name, std::string_view wert)
{
    const std::string gesucht = forms::TitelVergleich(name);
    Feld* gefunden = nullptr;
    JedesFeld(d, [&](Feld& f) {
        if (!gefunden && !IstKnopf(f) && !f.Name.empty() && forms::TitelVergleich(f.Name) == gesucht)
            gefunden = &f;
    });
    if (!gefunden)
        return "the dialog has no control of that name";
    std::string grund = Setzen(*gefunden, wert);
    if (grund.empty() && gefunden->Aktion)
        gefunden->Aktion();
    return grund;
}

std::unique_ptr<forms::gtk::TFormular> AufbauFenster(TDialogAufbau& d)
{
    return std::make_unique<forms::gtk::TFormular>(d.Titel, std::vector<forms::gtk::Menue>{}, d.Seiten, d.Unten);
}
