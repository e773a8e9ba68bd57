// The helpers a JavaScript program may need: whole numbers as BigInt (64 bits and beyond, as
// exact as Pascal's), Pascal's way of writing reals, of rounding and of its string functions,
// its character codes, and reading a line as a value. Each is written into the program only
// when it is used.
#include "export/javascript_prelude.h"

namespace velmora::code {

const std::vector<THelper>& JavaScriptHelpers() {
  static const std::vector<THelper> kHelpers = {
      {"fehler", R"(// Beendet das Programm mit der Meldung, wie der Lauf es tut.
function fehler(meldung) {
    process.stderr.write(meldung + "\n");
    process.exit(1);
}

)"},
      {"zeile",
       R"(const fs = require("fs");
const EINGABE = { gelesen: Buffer.alloc(0), ende: false };

// Die naechste Eingabezeile (UTF-8), ohne ihr Zeilenende.
function zeile() {
    for (;;) {
        const lf = EINGABE.gelesen.indexOf(10);
        if (lf >= 0 || (EINGABE.ende && EINGABE.gelesen.length > 0)) {
            const ende = lf >= 0 ? lf : EINGABE.gelesen.length;
            let text = EINGABE.gelesen.subarray(0, ende).toString("utf8");
            EINGABE.gelesen = EINGABE.gelesen.subarray(Math.min(ende + 1, EINGABE.gelesen.length));
            return text.endsWith("\r") ? text.slice(0, -1) : text;
        }
        if (EINGABE.ende) {
            fehler("@END_OF_INPUT@");
        }
        const stueck = Buffer.alloc(65536);
        let n = 0;
        try {
            n = fs.readSync(0, stueck, 0, stueck.length, null);
        } catch (e) {
            if (e.code === "EAGAIN") {
                continue;
            }
            n = 0;
        }
        if (n === 0) {
            EINGABE.ende = true;
        }
        EINGABE.gelesen = Buffer.concat([EINGABE.gelesen, stueck.subarray(0, n)]);
    }
}

)",
       {"fehler"}},
      {"liesGanzzahl",
       R"(// Eine Zeile als ganze Zahl (64 Bit), Leerzeichen davor und danach erlaubt.
function liesGanzzahl() {
    const gelesen = zeile();
    const text = gelesen.replace(/^[ \t]+|[ \t]+$/g, "");
    if (/^[+-]?[0-9]+$/.test(text)) {
        const wert = BigInt(text);
        if (wert >= -(2n ** 63n) && wert < 2n ** 63n) {
            return wert;
        }
    }
    fehler("@NOT_WHOLE_1@" + gelesen + "@NOT_WHOLE_2@");
}

)",
       {"zeile"}},
      {"liesReell",
       R"(// Eine Zeile als Zahl, in Pascals Schreibweise (2.5, -1e3, 7).
function liesReell() {
    const gelesen = zeile();
    const text = gelesen.replace(/^[ \t]+|[ \t]+$/g, "");
    if (!/^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$/.test(text)) {
        fehler("@NOT_NUMBER_1@" + gelesen + "@NOT_NUMBER_2@");
    }
    const wert = Number(text);
    if (!Number.isFinite(wert)) {
        fehler("@OVERFLOW@");
    }
    return wert;
}

)",
       {"zeile"}},
      {"liesText",
       R"(// Eine Zeile als Zeichenkette.
function liesText() {
    return zeile();
}

)",
       {"zeile"}},
      {"liesZeichen",
       R"(// Eine Zeile aus genau einem Zeichen.
function liesZeichen() {
    const gelesen = zeile();
    if (gelesen.length !== 1) {
        fehler("@NOT_CHAR_1@" + gelesen + "@NOT_CHAR_2@");
    }
    return gelesen;
}

)",
       {"zeile"}},
      {"ueberspringeZeile",
       R"(// readln ohne Variable: eine Zeile wird uebergangen.
function ueberspringeZeile() {
    zeile();
}

)",
       {"zeile"}},
      {"windows1252",
       R"(// Pascals Zeichen sind die 256 von Windows-1252: 128 bis 159 sind dort das Euro-Zeichen und
// andere, die Unicode weiter hinten hat.
const WINDOWS_1252 = "@WINDOWS_1252@";

)"},
      {"zeichen",
       R"(// Das Zeichen mit dem Code n, wie Pascal zaehlt (Windows-1252).
function zeichen(n) {
    if (n < 0n || n > 255n) {
        fehler("@CHAR_CODE_1@" + n + "@CHAR_CODE_2@");
    }
    const c = Number(n);
    return c >= 128 && c < 160 ? WINDOWS_1252[c - 128] : String.fromCharCode(c);
}

)",
       {"windows1252", "fehler"}},
      {"code",
       R"(// Der Code eines Zeichens, wie Pascal zaehlt (Windows-1252).
function code(c) {
    const u = c.charCodeAt(0);
    return BigInt(u < 128 || (u >= 160 && u <= 255) ? u : WINDOWS_1252.indexOf(c[0]) + 128);
}

)",
       {"windows1252"}},
      {"abs", R"(// Pascals abs, fuer ganze Zahlen (BigInt) und reelle.
function abs(x) {
    return typeof x === "bigint" ? (x < 0n ? -x : x) : Math.abs(x);
}

)"},
      {"sqr", R"(// Pascals sqr, fuer ganze Zahlen (BigInt) und reelle.
function sqr(x) {
    return x * x;
}

)"},
      {"min", R"(function min(a, b) {
    return a < b ? a : b;
}

)"},
      {"max", R"(function max(a, b) {
    return a > b ? a : b;
}

)"},
      {"round", R"(// Pascals round: zur naechsten ganzen Zahl, bei .5 zur geraden.
function round(x) {
    let r = Math.round(x);
    if (r - x === 0.5 && r % 2 !== 0) {
        r -= 1;
    }
    return BigInt(r);
}

)"},
      {"frac", R"(// Pascals frac: der Teil hinter dem Komma.
function frac(x) {
    return x - Math.trunc(x);
}

)"},
      {"copy", R"(// Pascals copy: anzahl Zeichen ab der Stelle index (ab 1 gezaehlt).
function copy(s, index, anzahl) {
    const von = Number(index < 1n ? 1n : index) - 1;
    if (anzahl <= 0n || von >= s.length) {
        return "";
    }
    return s.substring(von, von + Number(anzahl < BigInt(s.length) ? anzahl : BigInt(s.length)));
}

)"},
      {"pos", R"(// Wo teil in s zuerst steht (ab 1 gezaehlt), 0 wenn nirgends.
function pos(teil, s) {
    return teil.length === 0 ? 0n : BigInt(s.indexOf(teil) + 1);
}

)"},
      {"upcase", R"(// Grossbuchstaben, wie Pascal: nur a bis z.
function upcase(s) {
    return s.replace(/[a-z]/g, (c) => c.toUpperCase());
}

)"},
      {"lowercase", R"(// Kleinbuchstaben, wie Pascal: nur A bis Z.
function lowercase(s) {
    return s.replace(/[A-Z]/g, (c) => c.toLowerCase());
}

)"},
      {"trim", R"(// Pascals trim: weg mit jedem Zeichen bis zum Leerzeichen, vorn und hinten.
function trim(s) {
    return s.replace(/^[\x00-\x20]+|[\x00-\x20]+$/g, "");
}

)"},
      {"strtoint",
       R"(// Pascals strtoint: eine ganze Zahl, dezimal oder mit $ hexadezimal.
function strtoint(s) {
    const treffer = /^[ \t]*([+-]?)(\$[0-9a-fA-F]+|[0-9]+)$/.exec(s);
    if (treffer) {
        const betrag = BigInt(treffer[2].startsWith("$") ? "0x" + treffer[2].slice(1) : treffer[2]);
        const wert = treffer[1] === "-" ? -betrag : betrag;
        if (wert >= -(2n ** 63n) && wert < 2n ** 63n) {
            return wert;
        }
    }
    fehler("@NOT_WHOLE_1@" + s + "@NOT_WHOLE_2@");
}

)",
       {"fehler"}},
      {"zufall",
       R"(// random(n): eine ganze Zufallszahl von 0 bis n - 1 (bei negativem n von n + 1 bis 0).
function zufall(n) {
    const r = BigInt(Math.floor(Math.random() * Math.abs(Number(n))));
    return n > 0n ? r : -r;
}

)"},
      {"rechts", R"(// Pascals Breite: der Text rechtsbuendig in so vielen Zeichen.
function rechts(text, breite) {
    return text.padStart(Number(breite));
}

)"},
      {"ziffern",
       R"(// Die Ziffern von |x|, auf 17 Stellen gerundet (bei Gleichstand zur geraden Ziffer), und wo
// das Komma steht: |x| = 0.z1z2z3... * 10^komma. So nimmt Free Pascal ein double.
function ziffern(x) {
    const d = { z: [], n: 0, komma: 1, negativ: Object.is(x, -0) || x < 0 };
    if (x === 0) {
        return d;
    }
    // |x| = m * 2^e genau, als ganze Zahl mal 2 hoch e oder mal 5 hoch -e.
    const bits = new DataView(new ArrayBuffer(8));
    bits.setFloat64(0, Math.abs(x));
    const roh = bits.getBigUint64(0);
    const hoch = Number(roh >> 52n);
    let m = roh & ((1n << 52n) - 1n);
    if (hoch !== 0) {
        m |= 1n << 52n;
    }
    const e = (hoch === 0 ? 1 : hoch) - 1075;
    let s = e >= 0 ? (m << BigInt(e)).toString() : (m * 5n ** BigInt(-e)).toString();
    d.komma = s.length + (e < 0 ? e : 0);
    s = s.replace(/0+$/, "");
    d.n = Math.min(s.length, 17);
    for (let i = 0; i < d.n; i++) {
        d.z.push(s.charCodeAt(i) - 48);
    }
    if (s.length <= 17) {
        return d;
    }
    const runden = s.charCodeAt(17) - 48;
    if (!(runden > 5 || (runden === 5 && (s.length > 18 || d.z[16] % 2 === 1)))) {
        return d;
    }
    for (let i = 16; i >= 0; i--) {
        if (++d.z[i] < 10) {
            d.n = i + 1;
            return d;
        }
    }
    d.z[0] = 1;
    d.n = 1;
    d.komma++;
    return d;
}

// Kuerzt die Ziffern auf stellen, die Haelfte aufgerundet (eine 4 vor lauter Neunen bis zu
// einer letzten 8 oder 9 auch); 1, wenn der Uebertrag vor die erste Ziffer lief.
function kuerzen(d, stellen) {
    const alt = d.n;
    d.n = stellen;
    let runden = d.z[stellen];
    if (runden === 4 && stellen < alt - 3 && d.z[alt - 2] >= 8) {
        let i = alt - 2;
        do {
            i--;
        } while (i !== stellen && d.z[i] === 9);
        if (i === stellen) {
            runden = 9;
        }
    }
    if (runden < 5) {
        return 0;
    }
    while (stellen > 0) {
        stellen--;
        if (++d.z[stellen] < 10) {
            d.n = stellen + 1;
            return 0;
        }
    }
    d.z[0] = 1;
    d.n = 1;
    return 1;
}

function exponentform(d, stellen) {
    let exponent = 0;
    if (d.n > 0) {
        if (d.n > stellen) {
            d.komma += kuerzen(d, stellen);
        }
        exponent = d.komma - 1;
    }
    let s = (d.negativ ? "-" : " ") + (d.n > 0 ? d.z[0] : 0) + ".";
    for (let j = 1; j < stellen; j++) {
        s += j < d.n ? d.z[j] : 0;
    }
    return s + (exponent < 0 ? "E-" : "E+") + String(Math.abs(exponent)).padStart(3, "0");
}

// Die Festkommaform mit stellen Nachkommastellen; null, wenn sie laenger als 255 Zeichen ist.
function festform(d, stellen) {
    let komma = d.n > 0 ? d.komma : 1;
    const schnitt = komma + stellen;
    if (schnitt < 0) {
        d.n = 0;
    } else if (schnitt < d.n) {
        komma += kuerzen(d, schnitt);
    }
    let vor = 0;
    let vorNullen = 0;
    if (komma <= 0 || d.n === 0) {
        vorNullen = 1;
    } else if (komma > d.n) {
        vor = d.n;
        vorNullen = komma - d.n;
    } else {
        vor = komma;
    }
    const nachNullen = Math.min(komma < 0 ? -komma : 0, stellen);
    const nach = d.n - vor;
    const endNullen = stellen - nach - nachNullen;
    let laenge = (d.negativ ? 1 : 0) + vor + vorNullen;
    if (stellen > 0) {
        laenge += nachNullen + nach + endNullen + 1;
    }
    if (laenge > 255) {
        return null;
    }
    let s = (d.negativ ? "-" : "") + d.z.slice(0, vor).join("") + "0".repeat(vorNullen);
    if (stellen > 0) {
        s += "." + "0".repeat(nachNullen) + d.z.slice(vor, d.n).join("") + "0".repeat(endNullen);
    }
    return s;
}

)"},
      {"reell",
       R"(// Eine Zahl, wie Pascal sie mit write schreibt: write(x), write(x:breite),
// write(x:breite:stellen).
function reell(x, breite, stellen) {
    if (breite === undefined) {
        return exponentform(ziffern(x), 17);
    }
    if (stellen !== undefined && stellen >= 0n) {
        const text = festform(ziffern(x), Number(stellen < 216n ? stellen : 216n));
        if (text !== null) {
            return text.padStart(Number(breite));
        }
    }
    const b = Number(breite);
    return exponentform(ziffern(x), Math.min(Math.max(b - 7, 2), 17)).padStart(b);
}

)",
       {"ziffern"}},
      {"floattostr",
       R"(// Pascals floattostr: 15 Stellen, ohne Nullen am Ende.
function floattostr(x) {
    const d = ziffern(x);
    let exponent = 0;
    if (d.n > 0) {
        if (d.n > 15) {
            d.komma += kuerzen(d, 15);
        }
        exponent = d.komma - 1;
    }
    const folge = d.z.slice(0, d.n).join("").replace(/0+$/, "");
    let text;
    if (exponent > -6 && exponent < 15) {
        if (folge.length === 0) {
            return "0";
        }
        if (exponent >= 0) {
            text = folge.substring(0, exponent + 1).padEnd(exponent + 1, "0");
            if (folge.length > exponent + 1) {
                text += "." + folge.substring(exponent + 1);
            }
        } else {
            text = "0." + "0".repeat(-exponent - 1) + folge;
        }
    } else {
        text = folge[0] + (folge.length > 1 ? "." + folge.substring(1) : "");
        text += "E" + (exponent < 0 ? "-" : "") + Math.abs(exponent);
    }
    return d.negativ ? "-" + text : text;
}

)",
       {"ziffern"}},
  };
  return kHelpers;
}

}  // namespace velmora::code
