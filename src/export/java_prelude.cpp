// The helpers a Java program may need: Pascal's way of writing reals, of rounding and of its
// string functions, its character codes, and reading a line as a value. Each is written into
// the program only when it is used. The source is ASCII (javac reads it in the system's
// encoding), so the comments write ae, oe, ue.
#include "export/java_prelude.h"

namespace velmora::code {

const std::vector<THelper>& JavaHelpers() {
  static const std::vector<THelper> kHelpers = {
      {"fehler", R"(    // Beendet das Programm mit der Meldung, wie der Lauf es tut.
    static RuntimeException fehler(String meldung) {
        System.out.flush();
        System.err.println(meldung);
        System.exit(1);
        return new RuntimeException(meldung);
    }

)"},
      {"zeile",
       R"(    static final BufferedReader EINGABE =
            new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));

    // Die naechste Eingabezeile.
    static String zeile() {
        System.out.flush();
        String zeile = null;
        try {
            zeile = EINGABE.readLine();
        } catch (IOException e) {
            zeile = null;
        }
        if (zeile == null) {
            throw fehler("@END_OF_INPUT@");
        }
        return zeile;
    }

)",
       {"fehler"}},
      {"liesGanzzahl",
       R"(    // Eine Zeile als ganze Zahl (64 Bit), Leerzeichen davor und danach erlaubt.
    static long liesGanzzahl() {
        String zeile = zeile();
        String text = zeile.replaceAll("^[ \t]+|[ \t]+$", "");
        if (text.matches("[+-]?[0-9]+")) {
            try {
                return Long.parseLong(text);
            } catch (NumberFormatException e) {
                // zu gross fuer 64 Bit
            }
        }
        throw fehler("@NOT_WHOLE_1@" + zeile + "@NOT_WHOLE_2@");
    }

)",
       {"zeile"}},
      {"liesReell",
       R"(    // Eine Zeile als Zahl, in Pascals Schreibweise (2.5, -1e3, 7).
    static double liesReell() {
        String zeile = zeile();
        String text = zeile.replaceAll("^[ \t]+|[ \t]+$", "");
        if (!text.matches("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?")) {
            throw fehler("@NOT_NUMBER_1@" + zeile + "@NOT_NUMBER_2@");
        }
        double wert = Double.parseDouble(text);
        if (Double.isInfinite(wert)) {
            throw fehler("@OVERFLOW@");
        }
        return wert;
    }

)",
       {"zeile"}},
      {"liesText",
       R"(    // Eine Zeile als Zeichenkette.
    static String liesText() {
        return zeile();
    }

)",
       {"zeile"}},
      {"liesZeichen",
       R"(    // Eine Zeile aus genau einem Zeichen.
    static char liesZeichen() {
        String zeile = zeile();
        if (zeile.length() != 1) {
            throw fehler("@NOT_CHAR_1@" + zeile + "@NOT_CHAR_2@");
        }
        return zeile.charAt(0);
    }

)",
       {"zeile"}},
      {"ueberspringeZeile",
       R"(    // readln ohne Variable: eine Zeile wird uebergangen.
    static void ueberspringeZeile() {
        zeile();
    }

)",
       {"zeile"}},
      {"windows1252",
       R"(    // Pascals Zeichen sind die 256 von Windows-1252: 128 bis 159 sind dort das Euro-Zeichen und
    // andere, die Unicode weiter hinten hat.
    static final String WINDOWS_1252 = "@WINDOWS_1252@";

)"},
      {"zeichen",
       R"(    // Das Zeichen mit dem Code n, wie Pascal zaehlt (Windows-1252).
    static char zeichen(long n) {
        if (n < 0 || n > 255) {
            throw fehler("@CHAR_CODE_1@" + n + "@CHAR_CODE_2@");
        }
        return n >= 128 && n < 160 ? WINDOWS_1252.charAt((int) n - 128) : (char) n;
    }

)",
       {"windows1252", "fehler"}},
      {"code",
       R"(    // Der Code eines Zeichens, wie Pascal zaehlt (Windows-1252).
    static long code(char c) {
        return c < 128 || (c >= 160 && c <= 255) ? c : WINDOWS_1252.indexOf(c) + 128;
    }

)",
       {"windows1252"}},
      {"sqr", R"(    static long sqr(long x) {
        return x * x;
    }

    static double sqr(double x) {
        return x * x;
    }

)"},
      {"ganzerTeil", R"(    // Pascals int: der Teil vor dem Komma, mit dem Vorzeichen von x.
    static double ganzerTeil(double x) {
        return x < 0 ? Math.ceil(x) : Math.floor(x);
    }

)"},
      {"frac",
       R"(    // Pascals frac: der Teil hinter dem Komma.
    static double frac(double x) {
        return x - ganzerTeil(x);
    }

)",
       {"ganzerTeil"}},
      {"copy", R"(    // Pascals copy: anzahl Zeichen ab der Stelle index (ab 1 gezaehlt).
    static String copy(String s, long index, long anzahl) {
        long von = Math.max(index, 1) - 1;
        if (anzahl <= 0 || von >= s.length()) {
            return "";
        }
        return s.substring((int) von, (int) Math.min(s.length(), von + anzahl));
    }

)"},
      {"pos", R"(    // Wo teil in s zuerst steht (ab 1 gezaehlt), 0 wenn nirgends.
    static long pos(String teil, String s) {
        return teil.isEmpty() ? 0 : s.indexOf(teil) + 1;
    }

)"},
      {"upcase", R"(    // Grossbuchstaben, wie Pascal: nur a bis z.
    static char upcase(char c) {
        return c >= 'a' && c <= 'z' ? (char) (c - 32) : c;
    }

    static String upcase(String s) {
        StringBuilder b = new StringBuilder(s);
        for (int i = 0; i < b.length(); i++) {
            b.setCharAt(i, upcase(b.charAt(i)));
        }
        return b.toString();
    }

)"},
      {"lowercase", R"(    // Kleinbuchstaben, wie Pascal: nur A bis Z.
    static char lowercase(char c) {
        return c >= 'A' && c <= 'Z' ? (char) (c + 32) : c;
    }

    static String lowercase(String s) {
        StringBuilder b = new StringBuilder(s);
        for (int i = 0; i < b.length(); i++) {
            b.setCharAt(i, lowercase(b.charAt(i)));
        }
        return b.toString();
    }

)"},
      {"strtoint",
       R"(    // Pascals strtoint: eine ganze Zahl, dezimal oder mit $ hexadezimal.
    static long strtoint(String s) {
        String text = s.replaceAll("^[ \t]+", "");
        boolean negativ = text.startsWith("-");
        if (text.startsWith("+") || negativ) {
            text = text.substring(1);
        }
        int basis = 10;
        if (text.startsWith("$")) {
            basis = 16;
            text = text.substring(1);
        }
        if (text.matches(basis == 16 ? "[0-9a-fA-F]+" : "[0-9]+")) {
            try {
                return Long.parseLong((negativ ? "-" : "") + text, basis);
            } catch (NumberFormatException e) {
                // zu gross fuer 64 Bit
            }
        }
        throw fehler("@NOT_WHOLE_1@" + s + "@NOT_WHOLE_2@");
    }

)",
       {"fehler"}},
      {"zufall",
       R"(    // random(n): eine ganze Zufallszahl von 0 bis n - 1 (bei negativem n von n + 1 bis 0).
    static long zufall(long n) {
        if (n == 0) {
            return 0;
        }
        long r = (long) (Math.random() * Math.abs((double) n));
        return n > 0 ? r : -r;
    }

)"},
      {"rechts", R"(    // Pascals Breite: der Text rechtsbuendig in so vielen Zeichen.
    static String rechts(String text, long breite) {
        StringBuilder b = new StringBuilder();
        for (long i = text.length(); i < breite; i++) {
            b.append(' ');
        }
        return b.append(text).toString();
    }

)"},
      {"ziffern",
       R"(    // Die Ziffern von |x|, auf 17 Stellen gerundet (bei Gleichstand zur geraden Ziffer), und wo
    // das Komma steht: |x| = 0.z1z2z3... * 10^komma. So nimmt Free Pascal ein double.
    static final class Ziffern {
        final int[] z = new int[18];
        int n;
        int komma = 1;
        boolean negativ;
    }

    static Ziffern ziffern(double x) {
        Ziffern d = new Ziffern();
        d.negativ = Double.doubleToRawLongBits(x) < 0;
        if (x == 0) {
            return d;
        }
        BigDecimal genau = new BigDecimal(Math.abs(x));
        String s = genau.unscaledValue().toString();
        d.komma = s.length() - genau.scale();
        s = s.replaceAll("(?<=.)0+$", "");
        d.n = Math.min(s.length(), 17);
        for (int i = 0; i < d.n; i++) {
            d.z[i] = s.charAt(i) - '0';
        }
        if (s.length() <= 17) {
            return d;
        }
        int runden = s.charAt(17) - '0';
        boolean auf = runden > 5 || (runden == 5 && (!s.substring(18).matches("0*") || d.z[16] % 2 == 1));
        if (!auf) {
            return d;
        }
        for (int i = 16; i >= 0; i--) {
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
    static int kuerzen(Ziffern d, int stellen) {
        int alt = d.n;
        d.n = stellen;
        int runden = d.z[stellen];
        if (runden == 4 && stellen < alt - 3 && d.z[alt - 2] >= 8) {
            int i = alt - 2;
            do {
                i--;
            } while (i != stellen && d.z[i] == 9);
            if (i == stellen) {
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

    static String exponentform(Ziffern d, int stellen) {
        int exponent = 0;
        if (d.n > 0) {
            if (d.n > stellen) {
                d.komma += kuerzen(d, stellen);
            }
            exponent = d.komma - 1;
        }
        StringBuilder s = new StringBuilder(d.negativ ? "-" : " ");
        s.append(d.n > 0 ? (char) ('0' + d.z[0]) : '0').append('.');
        for (int j = 1; j < stellen; j++) {
            s.append(j < d.n ? (char) ('0' + d.z[j]) : '0');
        }
        s.append(exponent < 0 ? "E-" : "E+");
        String e = String.valueOf(Math.abs(exponent));
        return s.append("000".substring(e.length())).append(e).toString();
    }

    static String festform(Ziffern d, int stellen) {
        int komma = d.n > 0 ? d.komma : 1;
        int schnitt = komma + stellen;
        if (schnitt < 0) {
            d.n = 0;
        } else if (schnitt < d.n) {
            komma += kuerzen(d, schnitt);
        }
        int vor = 0;
        int vorNullen = 0;
        if (komma <= 0 || d.n == 0) {
            vorNullen = 1;
        } else if (komma > d.n) {
            vor = d.n;
            vorNullen = komma - d.n;
        } else {
            vor = komma;
        }
        int nachNullen = Math.min(komma < 0 ? -komma : 0, stellen);
        int nach = d.n - vor;
        int endNullen = stellen - nach - nachNullen;
        int laenge = (d.negativ ? 1 : 0) + vor + vorNullen;
        if (stellen > 0) {
            laenge += nachNullen + nach + endNullen + 1;
        }
        if (laenge > 255) {
            return null;
        }
        StringBuilder s = new StringBuilder(d.negativ ? "-" : "");
        int j = 0;
        for (; j < vor; j++) {
            s.append((char) ('0' + d.z[j]));
        }
        s.append("0".repeat(vorNullen));
        if (stellen > 0) {
            s.append('.').append("0".repeat(nachNullen));
            for (; j < d.n; j++) {
                s.append((char) ('0' + d.z[j]));
            }
            s.append("0".repeat(endNullen));
        }
        return s.toString();
    }

)"},
      {"reell",
       R"(    // Eine Zahl, wie Pascal sie mit write schreibt: write(x), write(x:breite),
    // write(x:breite:stellen).
    static String reell(double x) {
        return exponentform(ziffern(x), 17);
    }

    static String reell(double x, long breite) {
        return rechts(exponentform(ziffern(x), (int) Math.min(Math.max(breite - 7, 2), 17)), breite);
    }

    static String reell(double x, long breite, long stellen) {
        if (stellen >= 0) {
            String text = festform(ziffern(x), (int) Math.min(stellen, 216));
            if (text != null) {
                return rechts(text, breite);
            }
        }
        return reell(x, breite);
    }

)",
       {"ziffern", "rechts"}},
      {"floattostr",
       R"(    // Pascals floattostr: 15 Stellen, ohne Nullen am Ende.
    static String floattostr(double x) {
        Ziffern d = ziffern(x);
        int exponent = 0;
        if (d.n > 0) {
            if (d.n > 15) {
                d.komma += kuerzen(d, 15);
            }
            exponent = d.komma - 1;
        }
        StringBuilder b = new StringBuilder();
        for (int j = 0; j < d.n; j++) {
            b.append((char) ('0' + d.z[j]));
        }
        String ziffern = b.toString().replaceAll("0+$", "");
        String text;
        if (exponent > -6 && exponent < 15) {
            if (ziffern.isEmpty()) {
                return "0";
            }
            if (exponent >= 0) {
                text = ziffern.substring(0, Math.min(ziffern.length(), exponent + 1));
                text += "0".repeat(exponent + 1 - text.length());
                if (ziffern.length() > exponent + 1) {
                    text += "." + ziffern.substring(exponent + 1);
                }
            } else {
                text = "0." + "0".repeat(-exponent - 1) + ziffern;
            }
        } else {
            text = ziffern.substring(0, 1) + (ziffern.length() > 1 ? "." + ziffern.substring(1) : "");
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
