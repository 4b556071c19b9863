#!/usr/bin/python3
"""The master tables of the water medium that the automatic tests' water
scenarios make their networks from, written with python3-dbf into
<folder>/WATER (the medium folder of the user's master tables): the main
file and the general parameters with one record each, and empty tables of
the node, pipe, consumer, tank, elevation-point, hydrant, measuring-point,
layer, log and result types (nodes, pipes, consumers, tanks, pumps,
valves, regulators and on-pipe fittings), of the polygons, charts, labels,
ovals, arcs, valves, pumps, supports, time events and control rules, and
the measured data beside the media.

    make_water_masters.py <folder>
"""
import os
import sys

import dbf

# A new network's general parameters: water, Darcy-Weisbach with
# Colebrook, water at 10 degrees C, coordinates in metres.
PARAMS = [("NETZNAME", "C(20)", "MASTER"), ("MEDI", "C(1)", "W"), ("KTEX", "C(40)", "Vorlage"),
          ("LAM", "N(4,0)", 5), ("RHON", "N(10,3)", 999.7), ("ETA", "N(10,2)", 1306.0), ("TEMP", "N(8,2)", 10.0),
          ("PATM", "N(10,5)", 1.01325), ("IMAX", "N(6,0)", 200), ("KTOL", "N(4,0)", 0),
          ("RTOL", "N(12,8)", 0.000001), ("TOLP", "N(12,8)", 0.00001), ("TOLQ", "N(12,8)", 0.0001),
          ("NLEI", "N(4,0)", 3), ("NEUSTART", "C(1)", "J"), ("QFAK", "N(8,3)", 1.0), ("NETMAX", "N(6,0)", 100),
          ("OPTNMETER", "N(1,0)", 1), ("NEWLAYER", "L", False), ("USESWMM5", "L", False),
          ("ZEIT", "N(12,3)", 0.0), ("CURTIME", "N(8,2)", 0.0),
          # The defaults of links that give none of their own: a valve's
          # length, diameter and roughness, which the solver needs.
          ("VENL", "N(8,2)", 1.0), ("DM", "N(8,1)", 100.0), ("RAU", "N(8,3)", 0.1)]

CLIENT = "CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0)"
REFERENCE = "CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14)"
CORNERS = "X1 N(14,3); Y1 N(14,3); X2 N(14,3); Y2 N(14,3)"
PAINT = "COLORNO N(4,0); LINEWIDTH N(4,0); PATTERN N(4,0)"
# The layer reference of every table of graphic objects, and of the
# measured data, which take their measuring point's layer: a numeric
# LAYER, so that an import that names the layer by its key stores the
# layer's number.
LAYER = "; LAYER N(6,0); PROJEKTOFF C(10)"
GRAPHIC = ("STRECKE.DBF", "ABNEHMER.DBF", "BEHAELTE.DBF", "EFIXPNKT.DBF", "HYDRANT.DBF", "MESSAPP.DBF",
           "MESSDATA.DBF", "POLYGON.DBF", "EVENT.DBF", "RULE.DBF",
           "VENTIL.DBF", "PUMPE.DBF", "ZLXLS.DBF", "CHART.DBF", "LABEL.DBF", "ELIPSE.DBF", "ARC.DBF")

EMPTY_TABLES = {
    # The node's height is the sixth column, the one the scenarios' node
    # table steps type their heights into (Home, five times Right): it can
    # be edited at every node, whereas the inflow of a node with a given
    # pressure or an attached tank cannot. The columns stand in the order
    # in which the program writes every medium's node master when the
    # node's field definitions change (those of the kind-independent
    # master first, then those of the steam master, then its own), so that
    # a field defined by the user is only added at the end.
    "AKNOTEN.DBF": "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24); ZUFLUSS N(12,4); GEOH N(8,2); "
                   "PMESS N(10,4); PRECH N(12,5); SYMBOL N(4,0); LAYER N(6,0); "
                   "DSTATUS C(1); FSTATUS C(1); HP N(12,4); DP N(10,4); NETZNR N(4,0); CALCBAD N(4,0); "
                   "PROJEKTOFF C(10)",
    "STRECKE.DBF": "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); ZOLVEXID C(24); RORL N(10,2); "
                   "DM N(8,1); RAU N(8,3); TYP C(20); FLUSS N(12,4); VM N(10,4); PLOSS N(12,6); DP N(12,6); "
                   "DPREL N(12,4); NETZNR N(4,0); DPM N(12,4); RE N(12,1); LAMBDA N(10,6); MECHANLOSS N(12,5)",
    # A consumer keeps the layout and side of its symbol in AUSRICHTNG.
    "ABNEHMER.DBF": "KNAM C(20); ZOLVEXID C(24); KNONUM N(8,0); DELTAX N(8,0); DELTAY N(8,0); "
                    "VERBRAUCH N(12,4); TYP C(20); PROFIL C(20); ABFLUSS N(12,4); AUSRICHTNG N(2,0)",
    # A tank's levels from the lowest up, then its area, its level now and
    # its name: the table editor shows them in this order, so that the
    # scenarios' row keys give the levels at which the pump that fills the
    # tank starts and stops, and the name the pump is switched by. Last its
    # type in the tank-type catalogue, which the scenarios leave blank.
    "BEHAELTE.DBF": "KNAM C(20); ZOLVEXID C(24); KNONUM N(8,0); DELTAX N(8,0); DELTAY N(8,0); HMIN N(8,2); "
                    "HSOLL N(8,2); HMAX N(8,2); FLAECHE N(10,2); HIST N(8,2); BNAM C(20); PIST N(10,4); "
                    "ZUFLUSS N(12,4); ABFLUSS N(12,4); HSTART N(8,2); BEHTYP C(20)",
    "EFIXPNKT.DBF": "XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2); EINGABE C(1); PUNKTNO N(8,0); PROVIDER C(20)",
    "HYDRANT.DBF": "KNAM C(20); GEOH N(8,2); FWCALCF N(10,2); FWCALCP N(10,4); FWMENGE N(10,2); DM N(8,1); "
                   "RORL N(10,2); RAU N(8,3); ZETA N(10,4); FWBADNODE C(20); FWBADP N(10,4); PRECH N(12,5); "
                   "PMESS N(10,4); DP N(10,4); MESSMENGE N(10,2); FWPSOLL N(10,4); XRECHTS N(12,3); "
                   "YHOCH N(12,3); ZOLVEXID C(24); CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); "
                   "OFFSET N(12,6)",
    "MESSAPP.DBF": "MESSPUNKT C(20); VALUETYP C(10); VALUE N(14,4); ZLXSTATUS N(6,0); REMOTESTAT N(6,0); "
                   "TIME C(14); USEDVALUE N(14,4); FIXVAL N(14,4); PROFIL C(20); AKTIV C(1); FACTOR N(10,4); "
                   "MINVALUE N(14,4); MAXVALUE N(14,4); XRECHTS N(12,3); YHOCH N(12,3); CLIENTID C(24); "
                   "CLIENTTYP N(4,0); CLIENTNO N(8,0); OFFSET N(12,6)",
    "MESSDATA.DBF": "MESSPUNKT C(20); VALUE N(14,4); ZLXSTATUS N(6,0); REMOTESTAT N(6,0); USEDVALUE N(14,4); "
                    "TIME C(14)",
    "PROJEKT.DBF": "TITEL C(40); RALISATION C(40); KENNUNG C(20); AKTIV L; COMMENT1 C(60); COMMENT2 C(60); "
                   "ID N(6,0); PARENTID N(6,0); VISIBLE L; LOCKED L; TRANSP L; SONDERABN L; KEEPINMEM L; "
                   "HIDESCEME L; HIDETOPO L; AUTOSHOW L; AUTOSCALE1 N(11,0); AUTOSCALE2 N(11,0); FIXEDCOLOR L; "
                   "COLOR N(6,0); DRAGLOCKED L; SELLOCKED L; DFAULTMNGR N(4,0); SELCTED L; INFLOW N(14,4); "
                   "OUTFLOW N(14,4); BOUNDERRP N(6,0); BOUNDERRX N(6,0); NODECOUNT N(10,0); SUBNTCOUNT N(6,0); "
                   "CALCERR N(6,0); GROUP C(31)",
    "ZLXLOG.DBF": "TEXT C(120); LEER C(10); NETZ C(20); DATUM D; ZEIT C(8); BENUTZER C(20); NAME C(20); "
                  "VERSION C(10); RECHNER C(64)",
    # A polygon keeps its points in the columns X1, Y1, X2, Y2, ...
    "POLYGON.DBF": "NAME C(20); ZOLVEXID C(24); " + "; ".join(f"X{i} N(14,3); Y{i} N(14,3)" for i in range(1, 9)),
    # Valves: their open state AUF, which time events switch.
    "VENTIL.DBF": "NAME C(20); ANFNAM C(20); ANFNR N(8,0); ENDNAM C(20); ENDNR N(8,0); TYP C(20); STELLUNG N(8,2); "
                  "RORL N(10,2); DM N(8,1); RAU N(8,3); AUF C(1); FLUSS N(12,4); ZOLVEXID C(24)",
    # Pumps: the type from the pump-type catalogue with its
    # characteristic, and whether the pump runs.
    "PUMPE.DBF": "NAME C(20); ANFNAM C(20); ANFNR N(8,0); ENDNAM C(20); ENDNR N(8,0); TYP C(20); PUMPENTYP C(20); "
                 "PSTAT N(10,3); PQ1 N(12,6); PQ2 N(12,8); NENNDREH N(6,0); QMIN N(10,2); QMAX N(10,2); "
                 "DREHZAHL N(8,2); EIN L; BEHNAM C(20); FLUSS N(12,4); ZOLVEXID C(24)",
    # Supports on the pipes and nodes (the spatial profile's points): their
    # height GEOH in the third column, the one the scenario's support rows
    # type the heights into (Home, twice Right).
    "ZLXLS.DBF": "NAME C(20); CLIENTID C(24); GEOH N(10,3); GEOREL N(10,3); SOLE N(10,3); RAISE N(10,3); "
                 "TOTALOFF N(10,3); CLIENTTYP N(4,0); CLIENTNO N(8,0); SNUM N(8,0); OFFSET N(10,3); ZOLVEXID C(24)",
    # Time events and control rules name their target object and field.
    "EVENT.DBF": "NAME C(20); TIME C(20); FIELD C(30); VALUE C(40); INTERPOL L; " + CLIENT + "; ZOLVEXID C(24)",
    "RULE.DBF": "NAME C(20); FIELD C(30); VALUE C(40); COND2 C(254); CONDITION C(254); DIFFEXP C(254); "
                "DIFFSRCEXP C(254); ISDIFF L; TOL N(12,4); " + CLIENT + "; ZOLVEXID C(24)",
    # Charts, ovals and arcs keep their corners 0 and 2 in X1, Y1, X2, Y2
    # (an arc its end points in X3, Y3, X4, Y4) with their paint; a chart
    # names the object it shows and the kinds, quantities and colours of
    # its two lines.
    "CHART.DBF": "NAME C(20); ZOLVEXID C(24); " + CORNERS + "; " + PAINT + "; " + CLIENT + "; "
                 "CHARTTYP1 C(1); CHARTTYP2 C(1); DATA1 C(1); DATA2 C(1); COLOR1 N(4,0); COLOR2 N(4,0)",
    "ELIPSE.DBF": "NAME C(20); ZOLVEXID C(24); " + CORNERS + "; " + PAINT,
    "ARC.DBF": "NAME C(20); ZOLVEXID C(24); " + CORNERS + "; X3 N(14,3); Y3 N(14,3); X4 N(14,3); Y4 N(14,3); "
               + PAINT,
    # A label stands at X1, Y1 with its text height SIZE; linked to a field
    # of another object it names the object and the field.
    "LABEL.DBF": "TEXT C(80); X1 N(14,3); Y1 N(14,3); SIZE N(10,3); COLORNO N(4,0); BOLD N(2,0); "
                 "ROTATION N(6,0); USEFACH L; CLIENTLINE L; ZOLVEXID C(24); CLIENT2ID C(24); "
                 "CLIENT2TYP N(4,0); CLIENT2NO N(8,0); FIELD C(30)",
    # The result tables of the time-dependent calculation: one record per
    # object and stored time, for every element type that has objects.
    "KNORES.DBF": REFERENCE + "; PRECH N(12,5); HP N(12,4); ZUFLUSS N(12,4)",
    "LEIRES.DBF": REFERENCE + "; FLUSS N(12,4); VM N(10,4); DP N(12,6)",
    "RESABN.DBF": REFERENCE + "; VERBRAUCH N(12,4); ABFLUSS N(12,4)",
    "RESBEH.DBF": REFERENCE + "; HIST N(8,2); ZUFLUSS N(12,4); ABFLUSS N(12,4)",
    "RESPUM.DBF": REFERENCE + "; FLUSS N(12,4)",
    "RESVEN.DBF": REFERENCE + "; FLUSS N(12,4); AUF C(1)",
    "RESREG.DBF": REFERENCE + "; PM1 N(10,4); PM2 N(10,4); FLUSS N(12,4)",
    "RESHYS.DBF": REFERENCE + "; TYP N(4,0); STATUS C(10)",
}


def write(path, spec, records):
    table = dbf.Table(path, spec, dbf_type="db3", codepage="cp1252")
    table.open(dbf.READ_WRITE)
    for record in records:
        table.append(record)
    table.close()


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    water = os.path.join(argv[1], "WATER")
    os.makedirs(water, exist_ok=True)
    write(os.path.join(water, "NETZVOR.DBF"), "NETZNAME C(20)", [("ZOLVEX",)])
    write(os.path.join(water, "NETZPARA.DBF"), "; ".join(f"{n} {t}" for n, t, _ in PARAMS),
          [tuple(v for _, _, v in PARAMS)])
    for name, spec in EMPTY_TABLES.items():
        write(os.path.join(water, name), spec + (LAYER if name in GRAPHIC else ""), [])
    # The measured data are kept beside the media, for every medium.
    write(os.path.join(argv[1], "MESSDATA.DBF"), EMPTY_TABLES["MESSDATA.DBF"] + LAYER, [])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
