#!/usr/bin/python3
"""Writes a control file QZVBatch.ini for a batch run of qzv32.

Usage: make_qzv_control.py FILE [SECTION.KEY=VALUE ...]

Starts from a control file for version 1.0.2 (section "QZVWIN Steuerung"
with Batchmodus 1, the fault at every busbar, no message boxes; section
"Netzuebergabe" with the network text file SC1.txt in this program's own
text format and the library QZVwin.BIB; section "Erguebergabe" with
ShortData.txt, Short.txt and Messages.txt) and sets or adds each
SECTION.KEY=VALUE given; VALUE "-" drops the key. Written by Python's
configparser with the keys' case kept, CR LF line ends.
"""

import configparser
import io
import sys

DEFAULTS = {
    "QZVWIN Steuerung": {
        "Batchmodus": "1", "Version": "1.0.2", "BatchfuerQZVTextFile": "1",
        "Fehler_zeigen": "0", "ip_mit_Sicherheit": "0", "Spannungstoleranz_gross": "1",
        "ZielQZVBatch": "Short_AlleKp",
    },
    "Netzuebergabe": {"Textfile": "SC1.txt", "Bibliothek": "QZVwin.BIB"},
    "Erguebergabe": {"ExportShort": "ShortData.txt", "ErgShort": "Short.txt",
                     "Protokoll": "Messages.txt"},
}


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    ini.read_dict(DEFAULTS)
    for item in argv[2:]:
        name, value = item.split("=", 1)
        section, key = name.rsplit(".", 1)
        if not ini.has_section(section):
            ini.add_section(section)
        if value == "-":
            ini.remove_option(section, key)
        else:
            ini.set(section, key, value)
    text = io.StringIO()
    ini.write(text, space_around_delimiters=False)
    with open(argv[1], "wb") as out:
        out.write(text.getvalue().replace("\n", "\r\n").encode("cp1252"))


if __name__ == "__main__":
    main(sys.argv)
