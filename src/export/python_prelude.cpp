// The helpers a Python program may need: Pascal's way of writing reals and of dividing whole
// numbers, and reading a line as a value. Each is written into the program only when it is used.
#include "export/python_prelude.h"

namespace velmora::code {

const std::vector<THelper>& PythonHelpers() {
  static const std::vector<THelper> kHelpers = {
      {"_fehler", R"(def _fehler(meldung):
    """Beendet das Programm mit der Meldung, wie der Lauf es tut."""
    sys.stdout.flush()
    sys.exit(meldung)


)"},
      {"_zeile",
       R"(def _zeile():
    """Die nächste Eingabezeile, ohne ihr Zeilenende."""
    sys.stdout.flush()
    zeile = sys.stdin.readline()
    if zeile == "":
        _fehler("@END_OF_INPUT@")
    return zeile[:-1] if zeile.endswith("\n") else zeile


)",
       {"_fehler"}},
      {"_zahlform",
       R"(_ZAHL = re.compile(r"[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?")


)"},
      {"lies_ganzzahl",
       R"(def lies_ganzzahl():
    """Eine Zeile als ganze Zahl (64 Bit), Leerzeichen davor und danach erlaubt."""
    zeile = _zeile()
    text = zeile.strip(" \t")
    ziffern = text[1:] if text.startswith(("+", "-")) else text
    if ziffern.isascii() and ziffern.isdigit() and -2**63 <= int(text) < 2**63:
        return int(text)
    _fehler("@NOT_WHOLE_1@" + zeile + "@NOT_WHOLE_2@")


)",
       {"_zeile"}},
      {"lies_reell",
       R"(def lies_reell():
    """Eine Zeile als Zahl, in Pascals Schreibweise (2.5, -1e3, 7)."""
    zeile = _zeile()
    text = zeile.strip(" \t")
    if not _ZAHL.fullmatch(text):
        _fehler("@NOT_NUMBER_1@" + zeile + "@NOT_NUMBER_2@")
    wert = float(text)
    if math.isinf(wert):
        _fehler("@OVERFLOW@")
    return wert


)",
       {"_zeile", "_zahlform"}},
      {"lies_text",
       R"(def lies_text():
    """Eine Zeile als Zeichenkette."""
    return _zeile()


)",
       {"_zeile"}},
      {"lies_zeichen",
       R"(def lies_zeichen():
    """Eine Zeile aus genau einem Zeichen."""
    zeile = _zeile()
    if len(zeile) != 1:
        _fehler("@NOT_CHAR_1@" + zeile + "@NOT_CHAR_2@")
    return zeile


)",
       {"_zeile"}},
      {"ueberspringe_zeile",
       R"(def ueberspringe_zeile():
    """readln ohne Variable: eine Zeile wird übergangen."""
    _zeile()


)",
       {"_zeile"}},
      {"div", R"(def div(a, b):
    """Pascals div: der Quotient, zur 0 hin abgeschnitten (Python rundet mit // nach unten)."""
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


)"},
      {"mod",
       R"(def mod(a, b):
    """Pascals mod: der Rest hat das Vorzeichen des Dividenden."""
    return a - b * div(a, b)


)",
       {"div"}},
      {"sqr", R"(def sqr(x):
    return x * x


)"},
      {"frac", R"(def frac(x):
    """Der Teil hinter dem Komma, mit dem Vorzeichen von x."""
    return x - math.modf(x)[1]


)"},
      {"_windows_1252",
       R"(# Pascals Zeichen sind die 256 von Windows-1252: 128 bis 159 sind dort €, ‚, ƒ, ...
_WINDOWS_1252 = [bytes([n]).decode("cp1252", "ignore") or builtins.chr(n) for n in range(256)]


)"},
      {"chr",
       R"(def chr(n):
    """Das Zeichen mit dem Code n, wie Pascal zählt (Windows-1252)."""
    if not 0 <= n <= 255:
        _fehler("@CHAR_CODE_1@" + str(n) + "@CHAR_CODE_2@")
    return _WINDOWS_1252[n]


)",
       {"_windows_1252", "_fehler"}},
      {"ord",
       R"(def ord(c):
    """Der Code des Zeichens c, wie Pascal zählt (Windows-1252)."""
    n = builtins.ord(c)
    return n if n < 128 or 160 <= n <= 255 else _WINDOWS_1252.index(c)


)",
       {"_windows_1252"}},
      {"copy", R"(def copy(s, index, anzahl):
    """Pascals copy: anzahl Zeichen ab der Stelle index (ab 1 gezählt)."""
    von = max(index, 1) - 1
    if anzahl <= 0 or von >= len(s):
        return ""
    return s[von:von + anzahl]


)"},
      {"pos", R"(def pos(teil, s):
    """Wo teil in s zuerst steht (ab 1 gezählt), 0 wenn nirgends."""
    return s.find(teil) + 1 if teil else 0


)"},
      {"upcase", R"(def upcase(s):
    """Großbuchstaben, wie Pascal: nur a bis z."""
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in s)


)"},
      {"lowercase", R"(def lowercase(s):
    """Kleinbuchstaben, wie Pascal: nur A bis Z."""
    return "".join(chr(ord(c) + 32) if "A" <= c <= "Z" else c for c in s)


)"},
      {"trim", R"(def trim(s):
    """Ohne Leer- und Steuerzeichen am Anfang und am Ende."""
    anfang, ende = 0, len(s)
    while anfang < ende and s[anfang] <= " ":
        anfang += 1
    while ende > anfang and s[ende - 1] <= " ":
        ende -= 1
    return s[anfang:ende]


)"},
      {"strtoint",
       R"(def strtoint(s):
    """Pascals strtoint: eine ganze Zahl, dezimal oder mit $ hexadezimal."""
    text = s.lstrip(" \t")
    vorzeichen = -1 if text.startswith("-") else 1
    if text.startswith(("+", "-")):
        text = text[1:]
    basis, ziffern = (16, "0123456789abcdefABCDEF") if text.startswith("$") else (10, "0123456789")
    if basis == 16:
        text = text[1:]
    if text == "" or any(c not in ziffern for c in text):
        _fehler("@NOT_WHOLE_1@" + s + "@NOT_WHOLE_2@")
    wert = vorzeichen * int(text, basis)
    if not -2**63 <= wert < 2**63:
        _fehler("@NOT_WHOLE_1@" + s + "@NOT_WHOLE_2@")
    return wert


)",
       {"_fehler"}},
      {"zufall", R"(def zufall(n):
    """random(n): eine ganze Zufallszahl von 0 bis n - 1 (bei negativem n von n + 1 bis 0)."""
    if n > 0:
        return random.randrange(n)
    return -random.randrange(-n) if n < 0 else 0


)"},
      {"_ziffern", R"(def _ziffern(x):
    """Die Ziffern von |x|, auf 17 Stellen gerundet (bei Gleichstand zur geraden Ziffer), und wo
    das Komma steht: |x| = 0.z1z2z3... * 10**komma. So nimmt Free Pascal ein double."""
    genau = decimal.Decimal(abs(x)).as_tuple()
    z = list(genau.digits)
    komma = len(z) + genau.exponent
    while len(z) > 1 and z[-1] == 0:
        z.pop()
    if z == [0]:
        return [], 1
    if len(z) <= 17:
        return z, komma
    rest = z[17:]
    z = z[:17]
    if rest[0] < 5 or (rest[0] == 5 and not any(rest[1:]) and z[16] % 2 == 0):
        return z, komma
    for i in range(16, -1, -1):
        if z[i] < 9:
            z[i] += 1
            return z[:i + 1], komma
    return [1], komma + 1


def _kuerzen(z, stellen):
    """Die Ziffern auf stellen gekürzt, die Hälfte aufgerundet (eine 4 vor lauter Neunen bis zu
    einer letzten 8 oder 9 auch); dazu 1, wenn der Übertrag vor die erste Ziffer lief."""
    runden = z[stellen]
    if runden == 4 and stellen < len(z) - 3 and z[-2] >= 8:
        i = len(z) - 2
        while True:
            i -= 1
            if i == stellen or z[i] != 9:
                break
        if i == stellen:
            runden = 9
    z = z[:stellen]
    if runden < 5:
        return z, 0
    for i in range(stellen - 1, -1, -1):
        if z[i] < 9:
            z[i] += 1
            return z[:i + 1], 0
    return [1], 1


def _exponentform(negativ, z, komma, stellen):
    exponent = 0
    if z:
        if len(z) > stellen:
            z, uebertrag = _kuerzen(z, stellen)
            komma += uebertrag
        exponent = komma - 1
    text = ("-" if negativ else " ") + (str(z[0]) if z else "0") + "."
    text += "".join(str(z[j]) if j < len(z) else "0" for j in range(1, stellen))
    return text + "E" + ("-" if exponent < 0 else "+") + str(abs(exponent)).zfill(3)


def _festform(negativ, z, komma, stellen):
    komma = komma if z else 1
    schnitt = komma + stellen
    if schnitt < 0:
        z = []
    elif schnitt < len(z):
        z, uebertrag = _kuerzen(z, schnitt)
        komma += uebertrag
    vor, vor_nullen = 0, 0
    if komma <= 0 or not z:
        vor_nullen = 1
    elif komma > len(z):
        vor, vor_nullen = len(z), komma - len(z)
    else:
        vor = komma
    nach_nullen = min(-komma if komma < 0 else 0, stellen)
    end_nullen = stellen - (len(z) - vor) - nach_nullen
    laenge = (1 if negativ else 0) + vor + vor_nullen
    if stellen > 0:
        laenge += nach_nullen + (len(z) - vor) + end_nullen + 1
    if laenge > 255:
        return None
    ziffern = "".join(map(str, z))
    text = ("-" if negativ else "") + ziffern[:vor] + "0" * vor_nullen
    if stellen > 0:
        text += "." + "0" * nach_nullen + ziffern[vor:] + "0" * end_nullen
    return text


)"},
      {"reell",
       R"(def reell(x, breite=None, stellen=None):
    """Eine Zahl, wie Pascal sie mit write schreibt: write(x), write(x:breite),
    write(x:breite:stellen)."""
    if isinstance(x, int) and stellen is None:
        return str(x).rjust(breite or 0)
    x = float(x)
    negativ, z, komma = math.copysign(1, x) < 0, *_ziffern(x)
    if breite is None:
        return _exponentform(negativ, z, komma, 17)
    breite = max(breite, 0)
    if stellen is not None and stellen >= 0:
        text = _festform(negativ, z, komma, min(stellen, 216))
        if text is not None:
            return text.rjust(breite)
    return _exponentform(negativ, z, komma, min(max(breite - 7, 2), 17)).rjust(breite)


)",
       {"_ziffern"}},
      {"floattostr",
       R"(def floattostr(x):
    """Pascals floattostr: 15 Stellen, ohne Nullen am Ende."""
    x = float(x)
    z, komma = _ziffern(x)
    exponent = 0
    if z:
        if len(z) > 15:
            z, uebertrag = _kuerzen(z, 15)
            komma += uebertrag
        exponent = komma - 1
    ziffern = "".join(map(str, z)).rstrip("0")
    if -6 < exponent < 15:
        if ziffern == "":
            return "0"
        if exponent >= 0:
            text = ziffern[:exponent + 1].ljust(exponent + 1, "0")
            if len(ziffern) > exponent + 1:
                text += "." + ziffern[exponent + 1:]
        else:
            text = "0." + "0" * (-exponent - 1) + ziffern
    else:
        text = ziffern[:1] + ("." + ziffern[1:] if len(ziffern) > 1 else "")
        text += "E" + ("-" if exponent < 0 else "") + str(abs(exponent))
    return "-" + text if math.copysign(1, x) < 0 else text


)",
       {"_ziffern"}},
  };
  return kHelpers;
}

}  // namespace velmora::code
