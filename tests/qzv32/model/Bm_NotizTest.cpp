// Notes, the legend table and the node-list entries.
#include "qzv32/model/Bm_Arten.h"

#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/DLGNotiz.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/KpElement.h"
#include "qzv32/model/PlanScale.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using forms::Figure;

BMRecord Satz(uint8_t art, int16_t zei1, int16_t zei2)
{
    BMRecord rec;
    BMRecordVorbelegen(art, rec);
    rec.SetZei1(zei1);
    rec.SetSpa1(2);
    rec.SetZei2(zei2);
    rec.SetSpa2(4);
    return rec;
}

class Notizen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zoomfaktor = 1.0L;
        ZoomTabelleSetzen();
        Planausgabe = {};
        Planausgabe.Canvas = &canvas;
        Planausgabe.Modus = 2;
        Planeinstellungen = {};
        GlobalDaten = {};
        TFDLGNotiz::Benutzer = nullptr;
    }
    void TearDown() override
    {
        Planausgabe = {};
        TFDLGNotiz::Benutzer = nullptr;
        Planeinstellungen = {};
    }
    std::vector<std::string> Texte() const
    {
        std::vector<std::string> texte;
        for (const auto& call : canvas.Calls())
            if (call.figure == Figure::Text)
                texte.push_back(call.text);
        return texte;
    }
    forms::TCanvas canvas;
};

TEST_F(Notizen, TypedNoteLinesKeepThirteenCharactersAndOkTakesThemBack)
{
    TNotiz n(Satz(Art::AUS, 2, 2));
    EXPECT_EQ(n.Rec.Name(), "Notiz");
    n.Rec.SetU8(kNotizZeile + 14 + 13, 0x5A); // a byte behind line 1's text stays
    TFDLGNotiz::Benutzer = [](TFDLGNotiz& d) {
        TFDLGNotiz::Tippen(d.Edit[0], "ABCDEFGHIJKLMNOPQ");
        TFDLGNotiz::Tippen(d.Edit[4], "kurz");
        TFDLGNotiz::Tippen(d.NEName, "Hinweis");
        d.OKClick();
    };
    EXPECT_EQ(n.Bearbeiten(), 1);
    EXPECT_EQ(NotizZeile(n.Rec, 0), "ABCDEFGHIJKLM");
    EXPECT_EQ(NotizZeile(n.Rec, 4), "kurz");
    EXPECT_EQ(n.Rec.Name(), "Hinweis");
    EXPECT_EQ(n.Rec.U8(kNotizZeile + 14 + 13), 0x5A);
}

TEST_F(Notizen, ClearingAllAndEscapeLeaveTheNoteUnchanged)
{
    TNotiz n(Satz(Art::AUS, 2, 2));
    SetNotizZeile(n.Rec, 1, "Zeile zwei");
    const BMRecord vorher = n.Rec;
    bool offen = false;
    TFDLGNotiz::Benutzer = [&offen](TFDLGNotiz& d) {
        EXPECT_EQ(d.Edit[1].Text, "Zeile zwei");
        d.AlleLoeschenClick();
        offen = d.ModalResult == 0 && d.NEName.Text.empty() && d.Edit[1].Text.empty();
        d.ESCClick();
    };
    EXPECT_EQ(n.Bearbeiten(), 2);
    EXPECT_TRUE(offen);
    EXPECT_EQ(n.Rec.Bytes, vorher.Bytes);
}

TEST_F(Notizen, NoteDrawsItsBarsAndItsLines)
{
    TNotiz n(Satz(Art::AUS, 2, 2));
    SetNotizZeile(n.Rec, 0, "eins");
    SetNotizZeile(n.Rec, 2, "drei");
    n.Zeichnen();
    EXPECT_EQ(canvas.Calls().size(), 4u);
    canvas.ClearCalls();
    Planeinstellungen.RahmenumSchrift = true;
    n.Beschriften();
    EXPECT_EQ(Texte(), (std::vector<std::string>{"eins", "drei"}));
    EXPECT_EQ(canvas.Calls()[0].figure, Figure::Rectangle);
    EXPECT_FALSE(n.KnotenAnPunkt(2, 2));
}

TEST_F(Notizen, LegendIsDrawnOneCellTallWhateverItsRows)
{
    TLegende l(Satz(Art::LEG, 2, 4));
    l.Zeichnen();
    EXPECT_EQ(l.Y2, 64 + 32);
    EXPECT_EQ(l.Rec.Zei2(), 4);
    // The frame's lower line lies S(2) below the drawn cell.
    const auto& unten = canvas.Calls()[1];
    EXPECT_EQ(unten.points[0].y, 96 + 2);
}

TEST_F(Notizen, LegendHeadingsPerLabelMode)
{
    TLegende l(Satz(Art::LEG, 2, 2));
    l.SetText(2, 0, "Ergebnis");
    Planeinstellungen.BeschriftungAmKnoten = 1;
    l.Beschriften();
    EXPECT_EQ(l.Rec.Name(), "Netzplan");
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Netzplan"}));

    canvas.ClearCalls();
    Planeinstellungen.BeschriftungAmKnoten = 2;
    l.Beschriften();
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Name", "Sr", "uk", "Pvk", "Name", "L\xE4nge",
                                                 "Biblioth.", "Netzplan"}));
    canvas.ClearCalls();
    Planeinstellungen.BeschriftungAmKnoten = 3;
    l.Beschriften();
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Name", "Name", "Z", "Netzplan"}));

    // In the result modes the calculations' headings stay.
    l.SetText(2, 0, "Ergebnisse");
    l.SetText(0, 0, "U/kV");
    Planeinstellungen.BeschriftungAmKnoten = 4;
    canvas.ClearCalls();
    l.Beschriften();
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Ergebnisse", "Netzplan"}));
    EXPECT_EQ(l.Text(0, 0), "");
}

TEST(KnotenEintrag, NodeTypesSortAscending)
{
    std::vector<TKnotenEintrag> liste{{"A", {2, 110}}, {"B", {0, 20}}, {"C", {1, 20}}};
    EXPECT_EQ(KnotenTypVergleich(liste, 0, 1), 1);
    EXPECT_EQ(KnotenTypVergleich(liste, 1, 0), -1);
    std::vector<TKnotenEintrag> gleich{{"X", {1, 0}}, {"Y", {1, 5}}};
    EXPECT_EQ(KnotenTypVergleich(gleich, 0, 1), 0);
    EXPECT_EQ(KnotenTypVergleich(gleich, 1, 0), 0);
    std::vector<size_t> ordnung{0, 1, 2};
    std::stable_sort(ordnung.begin(), ordnung.end(), [&liste](size_t i, size_t j) {
        return KnotenTypVergleich(liste, i, j) < 0;
    });
    EXPECT_EQ(ordnung, (std::vector<size_t>{1, 2, 0}));
}

} // namespace
