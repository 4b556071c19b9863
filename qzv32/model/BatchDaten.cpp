// Batch settings and their values before a run.
#include "qzv32/model/BatchDaten.h"

uint8_t ZielQZVBatch = 0;
uint8_t FehlerShort = 3;
uint8_t ZielShort = 1;
float ip_mit_Sicherheit = 1.15f;
bool Spannungstoleranz_gross = false;
std::string Fehlerknoten = "???";
bool AusgabeQZVBatch = true;
uint8_t VerfahrenPower = 0;
bool BatchfuerQZVTextFile = false;
std::filesystem::path Ergpower, ExportShort, ErgShort, Protokoll;
std::filesystem::path Austauschdatei;
std::string BatchVersion;

void BatchEinstellungenZuruecksetzen()
{
    ZielQZVBatch = 0;
    FehlerShort = 3;
    ZielShort = 1;
    ip_mit_Sicherheit = 1.15f;
    Spannungstoleranz_gross = false;
    Fehlerknoten = "???";
    AusgabeQZVBatch = true;
    VerfahrenPower = 0;
    BatchfuerQZVTextFile = false;
    Ergpower.clear();
    ExportShort.clear();
    ErgShort.clear();
    Protokoll.clear();
    BatchVersion.clear();
}
