// The helpers a C# program may need: Pascal's way of writing reals, of rounding and of its
// string functions, its character codes, and reading a line as a value. Each is written into
// the program only when it is used. The source is ASCII, so the comments write ae, oe, ue.
#include "export/csharp_prelude.h"

namespace velmora::code {

const std::vector<THelper>& CSharpHelpers() {
  static const std::vector<THelper> kHelpers = {
      {"fehler", R"(    // Beendet das Programm mit der Meldung, wie der Lauf es tut.
    static Exception fehler(string meldung) {
        Console.Out.Flush();
        Console.Error.WriteLine(meldung);
        Environment.Exit(1);
        return new Exception(meldung);
    }

)"},
      {"zeile",
       R"(    static readonly TextReader EINGABE =
        new StreamReader(Console.OpenStandardInput(), new UTF8Encoding(false));

    // Die naechste Eingabezeile.
    static string zeile() {
        Console.Out.Flush();
        string gelesen = EINGABE.ReadLine();
        if (gelesen == null) {
            throw fehler("@END_OF_INPUT@");
        }
        return gelesen;
    }

)",
       {"fehler"}},
      {"liesGanzzahl",
       R"(    // Eine Zeile als ganze Zahl (64 Bit), Leerzeichen davor und danach erlaubt.
    static long liesGanzzahl() {
        string gelesen = zeile();
        string text = gelesen.Trim(' ', '\t');
        long wert;
        if (Regex.IsMatch(text, "^[+-]?[0-9]+$") &&
                long.TryParse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out wert)) {
            return wert;
        }
        throw fehler("@NOT_WHOLE_1@" + gelesen + "@NOT_WHOLE_2@");
    }

)",
       {"zeile"}},
      {"liesReell",
       R"(    // Eine Zeile als Zahl, in Pascals Schreibweise (2.5, -1e3, 7).
    static double liesReell() {
        string gelesen = zeile();
        string text = gelesen.Trim(' ', '\t');
        if (!Regex.IsMatch(text, "^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$")) {
            throw fehler("@NOT_NUMBER_1@" + gelesen + "@NOT_NUMBER_2@");
        }
        double wert = double.Parse(text, NumberStyles.Float, CultureInfo.InvariantCulture);
        if (double.IsInfinity(wert)) {
            throw fehler("@OVERFLOW@");
        }
        return wert;
    }

)",
       {"zeile"}},
      {"liesText",
       R"(    // Eine Zeile als Zeichenkette.
    static string liesText() {
        return zeile();
    }

)",
       {"zeile"}},
      {"liesZeichen",
       R"(    // Eine Zeile aus genau einem Zeichen.
    static char liesZeichen() {
        string gelesen = zeile();
        if (gelesen.Length != 1) {
            throw fehler("@NOT_CHAR_1@" + gelesen + "@NOT_CHAR_2@");
        }
        return gelesen[0];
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
    const string WINDOWS_1252 = "@WINDOWS_1252@";

)"},
      {"zeichen",
       R"(    // Das Zeichen mit dem Code n, wie Pascal zaehlt (Windows-1252).
    static char zeichen(long n) {
        if (n < 0 || n > 255) {
            throw fehler("@CHAR_CODE_1@" + n + "@CHAR_CODE_2@");
        }
        return n >= 128 && n < 160 ? WINDOWS_1252[(int) n - 128] : (char) n;
    }

)",
       {"windows1252", "fehler"}},
      {"code",
       R"(    // Der Code eines Zeichens, wie Pascal zaehlt (Windows-1252).
    static long code(char c) {
        return c < 128 || (c >= 160 && c <= 255) ? c : WINDOWS_1252.IndexOf(c) + 128;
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
        return Math.Truncate(x);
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
    static string copy(string s, long index, long anzahl) {
        long von = Math.Max(index, 1) - 1;
        if (anzahl <= 0 || von >= s.Length) {
            return "";
        }
        return s.Substring((int) von, (int) Math.Min(s.Length - von, anzahl));
    }

)"},
      {"pos", R"(    // Wo teil in s zuerst steht (ab 1 gezaehlt), 0 wenn nirgends.
    static long pos(string teil, string s) {
        return teil.Length == 0 ? 0 : s.IndexOf(teil, StringComparison.Ordinal) + 1;
    }

)"},
      {"upcase", R"(    // Grossbuchstaben, wie Pascal: nur a bis z.
    static char upcase(char c) {
        return c >= 'a' && c <= 'z' ? (char) (c - 32) : c;
    }

    static string upcase(string s) {
        StringBuilder b = new StringBuilder(s);
        for (int i = 0; i < b.Length; i++) {
            b[i] = upcase(b[i]);
        }
        return b.ToString();
    }

)"},
      {"lowercase", R"(    // Kleinbuchstaben, wie Pascal: nur A bis Z.
    static char lowercase(char c) {
        return c >= 'A' && c <= 'Z' ? (char) (c + 32) : c;
    }

    static string lowercase(string s) {
        StringBuilder b = new StringBuilder(s);
        for (int i = 0; i < b.Length; i++) {
            b[i] = lowercase(b[i]);
        }
        return b.ToString();
    }

)"},
      {"trim", R"(    // Pascals trim: weg mit jedem Zeichen bis zum Leerzeichen, vorn und hinten.
    static string trim(string s) {
        int von = 0;
        int bis = s.Length;
        while (von < bis && s[von] <= ' ') {
            von++;
        }
        while (bis > von && s[bis - 1] <= ' ') {
            bis--;
        }
        return s.Substring(von, bis - von);
    }

)"},
      {"strtoint",
       R"(    // Pascals strtoint: eine ganze Zahl, dezimal oder mit $ hexadezimal.
    static long strtoint(string s) {
        string text = s.TrimStart(' ', '\t');
        bool negativ = text.StartsWith("-", StringComparison.Ordinal);
        if (negativ || text.StartsWith("+", StringComparison.Ordinal)) {
            text = text.Substring(1);
        }
        int basis = 10;
        if (text.StartsWith("$", StringComparison.Ordinal)) {
            basis = 16;
            text = text.Substring(1);
        }
        if (text.Length > 0 && Regex.IsMatch(text, basis == 16 ? "^[0-9a-fA-F]+$" : "^[0-9]+$")) {
            // Ziffer fuer Ziffer, negativ gerechnet: so passt auch die kleinste Zahl.
            long wert = 0;
            bool passt = true;
            foreach (char c in text) {
                int ziffer = Convert.ToInt32(c.ToString(), 16);
                if (wert < (long.MinValue + ziffer) / basis) {
                    passt = false;
                    break;
                }
                wert = wert * basis - ziffer;
            }
            if (passt && (negativ || wert != long.MinValue)) {
                return negativ ? wert : -wert;
            }
        }
        throw fehler("@NOT_WHOLE_1@" + s + "@NOT_WHOLE_2@");
    }

)",
       {"fehler"}},
      {"zufall",
       R"(    // random(n): eine ganze Zufallszahl von 0 bis n - 1 (bei negativem n von n + 1 bis 0).
    static readonly Random ZUFALL = new Random();

    static long zufall(long n) {
        if (n == 0) {
            return 0;
        }
        long r = (long) (ZUFALL.NextDouble() * Math.Abs((double) n));
        return n > 0 ? r : -r;
    }

    static double zufall() {
        return ZUFALL.NextDouble();
    }

)"},
      {"rechts", R"(    // Pascals Breite: der Text rechtsbuendig in so vielen Zeichen.
    static string rechts(string text, long breite) {
        return breite > text.Length ? new string(' ', (int) (breite - text.Length)) + text : text;
    }

)"},
      {"ziffern",
       R"(    // Die Ziffern von |x|, auf 17 Stellen gerundet (bei Gleichstand zur geraden Ziffer), und wo
    // das Komma steht: |x| = 0.z1z2z3... * 10^komma. So nimmt Free Pascal ein double.
    class Ziffern {
        public readonly int[] z = new int[18];
        public int n;
        public int komma = 1;
        public bool negativ;
    }

    static Ziffern ziffern(double x) {
        Ziffern d = new Ziffern();
        long bits = BitConverter.DoubleToInt64Bits(x);
        d.negativ = bits < 0;
        if (x == 0) {
            return d;
        }
        // |x| = m * 2^e genau in Dezimalziffern: m mal 2 hoch e, oder mal 5 hoch -e mit so vielen
        // Stellen hinter dem Komma.
        int roh = (int) ((bits >> 52) & 0x7FF);
        long m = bits & 0xFFFFFFFFFFFFFL;
        int e = roh == 0 ? -1074 : roh - 1075;
        if (roh != 0) {
            m |= 1L << 52;
        }
        List<int> stellen = new List<int>();  // von hinten
        for (; m > 0; m /= 10) {
            stellen.Add((int) (m % 10));
        }
        for (int k = 0; k < Math.Abs(e); k++) {
            int faktor = e > 0 ? 2 : 5;
            int uebertrag = 0;
            for (int i = 0; i < stellen.Count; i++) {
                int v = stellen[i] * faktor + uebertrag;
                stellen[i] = v % 10;
                uebertrag = v / 10;
            }
            if (uebertrag > 0) {
                stellen.Add(uebertrag);
            }
        }
        stellen.Reverse();
        string s = string.Concat(stellen);
        d.komma = s.Length - (e < 0 ? -e : 0);
        s = s.TrimEnd('0');
        d.n = Math.Min(s.Length, 17);
        for (int i = 0; i < d.n; i++) {
            d.z[i] = s[i] - '0';
        }
        if (s.Length <= 17) {
            return d;
        }
        int runden = s[17] - '0';
        bool auf = runden > 5 || (runden == 5 && (s.Length > 18 || d.z[16] % 2 == 1));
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

    static string exponentform(Ziffern d, int stellen) {
        int exponent = 0;
        if (d.n > 0) {
            if (d.n > stellen) {
                d.komma += kuerzen(d, stellen);
            }
            exponent = d.komma - 1;
        }
        StringBuilder s = new StringBuilder(d.negativ ? "-" : " ");
        s.Append(d.n > 0 ? (char) ('0' + d.z[0]) : '0').Append('.');
        for (int j = 1; j < stellen; j++) {
            s.Append(j < d.n ? (char) ('0' + d.z[j]) : '0');
        }
        s.Append(exponent < 0 ? "E-" : "E+");
        return s.Append(Math.Abs(exponent).ToString("D3", CultureInfo.InvariantCulture)).ToString();
    }

    static string festform(Ziffern d, int stellen) {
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
        int nachNullen = Math.Min(komma < 0 ? -komma : 0, stellen);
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
            s.Append((char) ('0' + d.z[j]));
        }
        s.Append('0', vorNullen);
        if (stellen > 0) {
            s.Append('.').Append('0', nachNullen);
            for (; j < d.n; j++) {
                s.Append((char) ('0' + d.z[j]));
            }
            s.Append('0', endNullen);
        }
        return s.ToString();
    }

)"},
      {"reell",
       R"(    // Eine Zahl, wie Pascal sie mit write schreibt: write(x), write(x:breite),
    // write(x:breite:stellen).
    static string reell(double x) {
        return exponentform(ziffern(x), 17);
    }

    static string reell(double x, long breite) {
        return rechts(exponentform(ziffern(x), (int) Math.Min(Math.Max(breite - 7, 2), 17)), breite);
    }

    static string reell(double x, long breite, long stellen) {
        if (stellen >= 0) {
            string text = festform(ziffern(x), (int) Math.Min(stellen, 216));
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
    static string floattostr(double x) {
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
            b.Append((char) ('0' + d.z[j]));
        }
        string folge = b.ToString().TrimEnd('0');
        string text;
        if (exponent > -6 && exponent < 15) {
            if (folge.Length == 0) {
                return "0";
            }
            if (exponent >= 0) {
                text = folge.Substring(0, Math.Min(folge.Length, exponent + 1));
                text += new string('0', exponent + 1 - text.Length);
                if (folge.Length > exponent + 1) {
                    text += "." + folge.Substring(exponent + 1);
                }
            } else {
                text = "0." + new string('0', -exponent - 1) + folge;
            }
        } else {
            text = folge.Substring(0, 1) + (folge.Length > 1 ? "." + folge.Substring(1) : "");
            text += "E" + (exponent < 0 ? "-" : "") + Math.Abs(exponent);
        }
        return d.negativ ? "-" + text : text;
    }

)",
       {"ziffern"}},
  };
  return kHelpers;
}

}  // namespace velmora::code
