// The IEEE 14-bus network imported from the main program's exchange file,
// drawn on cairo into ieee14-plan.png (kept beside the test); numpy reads
// the picture back and finds every busbar in the colour of its voltage
// level.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/CairoBild.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PlanBild, TheIeee14PlanShowsEachBusbarInItsLevelColour)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir dir;
    const auto csv = dir / "QZVData.csv";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython,
                                   (zlxtest::SourceDir() / "tests/data/make_qzv_exchange.py").string(),
                                   csv.string()},
                                  out),
              0)
        << out;
    GlobalDaten = {};
    GlobalDaten.BatchModus = 1;
    Planeinstellungen = {};
    Planeinstellungen.DarstellungDerKnoten = 3;
    Zoomfaktor = 1.0L;
    ZoomTabelleSetzen();
    TListPlan plan;
    ASSERT_TRUE(plan.NEReadTXT_Zolvex_CSV(csv));
    int32_t knoten = 0;
    plan.Knotenliste_Neu(knoten);
    ASSERT_EQ(knoten, 14);
    GlobalDaten.KnotenlisteGueltig = 1;
    for (int32_t i = 0; i < plan.Count(); ++i)
        plan.GetBM(i)->FarbeSetzen();
    forms::TCanvas canvas;
    Planausgabe = {};
    Planausgabe.Canvas = &canvas;
    Planausgabe.Modus = 2;
    plan.PlanZeichnen();
    plan.BeschriftungZeichnen();
    int32_t zeilen = 0, spalten = 0;
    ASSERT_TRUE(plan.PlanGroesse(zeilen, spalten));
    const int breite = (spalten + 2) * S(32), hoehe = (zeilen + 2) * S(32);
    const std::string bild = "ieee14-plan.png";
    ASSERT_TRUE(forms::SaveAsPng(canvas, breite, hoehe, bild));

    // Every busbar's left end beyond its first cell, with its level's colour.
    std::string punkte;
    std::set<int32_t> farben;
    int schienen = 0;
    for (int32_t i = 0; i < plan.Count(); ++i) {
        TBetriebsmittel& bm = *plan.GetBM(i);
        if (!IstKnoten(bm.Rec.Typ()))
            continue;
        const int ebene = Spannungsebene(Planeinstellungen.Spannungsgrenzen, bm.KnotenUnA);
        const int32_t farbe = Planeinstellungen.Zeichenfarben[size_t(ebene)];
        farben.insert(farbe);
        ++schienen;
        punkte += std::to_string(bm.X1 - S(11)) + " " + std::to_string(bm.Y1) + " "
            + std::to_string(farbe & 0xFF) + " " + std::to_string((farbe >> 8) & 0xFF) + " "
            + std::to_string((farbe >> 16) & 0xFF) + " " + bm.Rec.KA() + "\n";
    }
    EXPECT_EQ(farben.size(), 2u); // 132 kV and 33 kV
    const auto liste = dir.write("punkte.txt", punkte);
    const char* skript = "import sys, numpy\n"
                         "from PIL import Image\n"
                         "a = numpy.asarray(Image.open(sys.argv[1]).convert('RGB'))\n"
                         "n = 0\n"
                         "for z in open(sys.argv[2]):\n"
                         "  x, y, r, g, b, name = z.split()\n"
                         "  n += 1\n"
                         "  p = a[int(y), int(x)]\n"
                         "  if tuple(int(v) for v in p) != (int(r), int(g), int(b)):\n"
                         "    print('falsch', name, tuple(p), (r, g, b))\n"
                         "print('busbars', n)\n";
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", skript, bild, liste.string()}, out), 0)
        << out;
    EXPECT_GE(schienen, 14);
    EXPECT_EQ(out, "busbars " + std::to_string(schienen) + "\n");
    Planausgabe = {};
    Planeinstellungen = {};
    GlobalDaten = {};
}

} // namespace
