// The note dialog.
#include "qzv32/model/DLGNotiz.h"

#include <algorithm>

std::function<void(TFDLGNotiz&)> TFDLGNotiz::Benutzer;

std::string NotizZeile(const BMRecord& rec, size_t i)
{
    const size_t at = kNotizZeile + i * kNotizZeilenLaenge;
    const size_t n = std::min<size_t>(rec.U8(at), kNotizText);
    return std::string(reinterpret_cast<const char*>(rec.Bytes.data()) + at + 1, n);
}

void SetNotizZeile(BMRecord& rec, size_t i, std::string_view text)
{
    const size_t at = kNotizZeile + i * kNotizZeilenLaenge;
    text = text.substr(0, kNotizText);
    rec.SetU8(at, uint8_t(text.size()));
    std::copy(text.begin(), text.end(), rec.Bytes.begin() + long(at) + 1);
}

int TFDLGNotiz::ShowModal()
{
    FormShow();
    ModalResult = 0;
    if (Benutzer)
        Benutzer(*this);
    if (ModalResult == 0)
        ESCClick();
    return ModalResult;
}

void TFDLGNotiz::FormShow()
{
    NEName.Text = Satz.Name();
    for (size_t i = 0; i < Edit.size(); ++i)
        Edit[i].Text = NotizZeile(Satz, i);
}

void TFDLGNotiz::Tippen(forms::TEdit& edit, std::string_view text)
{
    edit.Text = std::string(text.substr(0, kEingabeLaenge));
}

void TFDLGNotiz::Speichern()
{
    Satz.SetName(NEName.Text);
    for (size_t i = 0; i < Edit.size(); ++i)
        SetNotizZeile(Satz, i, Edit[i].Text);
}

void TFDLGNotiz::OKClick()
{
    Speichern();
    ModalResult = 1;
}

void TFDLGNotiz::AlleLoeschenClick()
{
    NEName.Text.clear();
    for (auto& e : Edit)
        e.Text.clear();
}

void TFDLGNotiz::ESCClick()
{
    Speichern();
    ModalResult = 2;
}
