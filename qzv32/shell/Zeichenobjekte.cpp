// The main window's shared cursors, pens, brushes and fonts.
#include "qzv32/shell/Zeichenobjekte.h"

#include "platform/forms/Cursors.h"
#include "qzv32/model/Bm_GrafL.h"

#include <array>
#include <string_view>

std::optional<forms::Brush> PinselLeer, PinselWeiss, PinselMarkierung;
std::optional<forms::Pen> StiftMarkierung, StiftWeiss, StiftSchwarz;
TLogFont BeschriftungLogFont;
std::optional<forms::Font> EditorSchrift;

namespace {

constexpr std::array<std::string_view, 4> kCursors{"FRAGCURS", "ZINCURS", "ZOUTCURS",
                                                   "Fadenkreuz"};
constexpr forms::Color kRot = 0x0000FF;

} // namespace

bool CursorsLaden()
{
    bool alle = true;
    for (size_t i = 0; i < kCursors.size(); ++i)
        alle = forms::ScreenCursors.Laden(int(i) + 1, kCursors[i]) && alle;
    return alle;
}

void ZeichenobjekteAnlegen(int32_t markierung)
{
    const forms::Color farbe = markierung < 0 ? kRot : forms::Color(markierung);
    PinselLeer = forms::Brush{forms::kWhite, true};
    PinselWeiss = forms::Brush{forms::kWhite, false};
    PinselMarkierung = forms::Brush{farbe, false};
    StiftMarkierung = forms::Pen{farbe, forms::PenStyle::Solid, 0};
    StiftWeiss = forms::Pen{forms::kWhite, forms::PenStyle::Solid, 0};
    StiftSchwarz = forms::Pen{forms::kBlack, forms::PenStyle::Solid, 0};
    Zeichenmittel.Hohl = *PinselLeer;
    Zeichenmittel.Weiss = *PinselWeiss;
    Zeichenmittel.AuswahlPinsel = *PinselMarkierung;
    Zeichenmittel.AuswahlStift = *StiftMarkierung;
    Zeichenmittel.WeisserStift = *StiftWeiss;
    Zeichenmittel.SchwarzerStift = *StiftSchwarz;
}

void ZeichenobjekteFreigeben()
{
    PinselLeer.reset();
    PinselWeiss.reset();
    PinselMarkierung.reset();
    StiftMarkierung.reset();
    StiftWeiss.reset();
    StiftSchwarz.reset();
}

void SchriftenAnlegen(int32_t beschriftungHoehe, const std::string& beschriftungName,
                      const std::string& editorName, int32_t editorFarbe, int32_t editorHoehe)
{
    BeschriftungLogFont = TLogFont{};
    BeschriftungLogFont.lfHeight = beschriftungHoehe;
    BeschriftungLogFont.lfFaceName = beschriftungName.substr(0, 31);
    EditorSchrift = forms::Font{editorName, editorHoehe, forms::Color(editorFarbe)};
}
