// The helpers a C program may need: Pascal's characters (the 256 of Windows-1252, written as
// UTF-8), Pascal's way of writing reals and truth values, reading a line as a value. Each is
// written into the program only when it is used. The source is ASCII apart from the diagram's
// comments and texts, so the helpers' comments write ae, oe, ue.
#include "export/c_prelude.h"

namespace velmora::code {

const std::vector<THelper>& CHelpers() {
  static const std::vector<THelper> kHelpers = {
      {"fehler", R"(/* Beendet das Programm mit der Meldung, wie der Lauf es tut. */
static void fehler(const char *meldung, const char *zeile, const char *danach) {
    fflush(stdout);
    fprintf(stderr, "%s%s%s\n", meldung, zeile, danach);
    exit(1);
}

)"},
      {"zeichenAusgeben",
       R"(/* Die Zeichen 128 bis 159 von Windows-1252 (das Euro-Zeichen und andere) in Unicode. */
static const unsigned WINDOWS_1252[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

/* Schreibt ein Zeichen des Programms (Windows-1252) in UTF-8, rechtsbuendig in breite. */
static void zeichenAusgeben(char zeichen, long long breite) {
    unsigned char c = (unsigned char) zeichen;
    unsigned u = c >= 128 && c < 160 ? WINDOWS_1252[c - 128] : c;
    for (long long i = 1; i < breite; i++) {
        putchar(' ');
    }
    if (u < 0x80) {
        putchar((int) u);
    } else if (u < 0x800) {
        putchar((int) (0xC0 | (u >> 6)));
        putchar((int) (0x80 | (u & 0x3F)));
    } else {
        putchar((int) (0xE0 | (u >> 12)));
        putchar((int) (0x80 | ((u >> 6) & 0x3F)));
        putchar((int) (0x80 | (u & 0x3F)));
    }
}

)"},
      {"breite", R"(/* Pascals Breite als Breite von printf: unter 1 keine. */
static int breite(long long b) {
    return b < 1 ? 0 : b > 100000 ? 100000 : (int) b;
}

)"},
      {"zeile",
       R"(/* Die naechste Eingabezeile, ohne ihr Zeilenende. */
static char *zeile(void) {
    static char *gelesen = NULL;
    static size_t platz = 0;
    fflush(stdout);
    ssize_t n = getline(&gelesen, &platz, stdin);
    if (n < 0) {
        fehler("@END_OF_INPUT@", "", "");
    }
    while (n > 0 && (gelesen[n - 1] == '\n' || gelesen[n - 1] == '\r')) {
        gelesen[--n] = '\0';
    }
    return gelesen;
}

)",
       {"fehler"}},
      {"ohneRand", R"(/* Die Zeile ohne Leerzeichen und Tabulatoren davor und danach. */
static char *ohneRand(char *text) {
    while (*text == ' ' || *text == '\t') {
        text++;
    }
    size_t n = strlen(text);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) {
        text[--n] = '\0';
    }
    return text;
}

)"},
      {"liesGanzzahl",
       R"(/* Eine Zeile als ganze Zahl (64 Bit), Leerzeichen davor und danach erlaubt. */
static long long liesGanzzahl(void) {
    char *gelesen = zeile();
    char *text = ohneRand(gelesen);
    char *ende = NULL;
    const char *ziffern = text + (*text == '+' || *text == '-');
    errno = 0;
    long long wert = strtoll(text, &ende, 10);
    if (*ziffern >= '0' && *ziffern <= '9' && *ende == '\0' && errno == 0) {
        return wert;
    }
    fehler("@NOT_WHOLE_1@", gelesen, "@NOT_WHOLE_2@");
    return 0;
}

)",
       {"zeile", "ohneRand"}},
      {"liesReell",
       R"(/* Eine Zeile als Zahl, in Pascals Schreibweise (2.5, -1e3, 7). */
static double liesReell(void) {
    char *gelesen = zeile();
    char *text = ohneRand(gelesen);
    const char *p = text + (*text == '+' || *text == '-');
    int ziffern = 0;
    while (*p >= '0' && *p <= '9') {
        p++;
        ziffern++;
    }
    if (*p == '.') {
        p++;
        while (*p >= '0' && *p <= '9') {
            p++;
            ziffern++;
        }
    }
    if (ziffern > 0 && (*p == 'e' || *p == 'E')) {
        p++;
        p += *p == '+' || *p == '-';
        if (*p < '0' || *p > '9') {
            ziffern = 0;
        }
        while (*p >= '0' && *p <= '9') {
            p++;
        }
    }
    if (ziffern == 0 || *p != '\0') {
        fehler("@NOT_NUMBER_1@", gelesen, "@NOT_NUMBER_2@");
    }
    double wert = strtod(text, NULL);
    if (isinf(wert)) {
        fehler("@OVERFLOW@", "", "");
    }
    return wert;
}

)",
       {"zeile", "ohneRand"}},
      {"liesZeichen",
       R"(/* Eine Zeile aus genau einem Zeichen (ASCII). */
static char liesZeichen(void) {
    char *gelesen = zeile();
    if (strlen(gelesen) != 1) {
        fehler("@NOT_CHAR_1@", gelesen, "@NOT_CHAR_2@");
    }
    return gelesen[0];
}

)",
       {"zeile"}},
      {"Text",
       R"(/* Eine Zeichenkette, wie Pascal sie haelt: n Bytes (Windows-1252), auch Nullbytes. Ein
   Text wird nie veraendert, nur neu gemacht; der Speicher bleibt bis zum Ende des Programms. */
typedef struct {
    long long n;
    char *z;
} Text;

static inline Text neuerText(long long n) {
    Text t = {n, (char *) malloc((size_t) n + 1)};
    if (t.z == NULL) {
        fputs("Kein Speicher mehr\n", stderr);
        exit(1);
    }
    t.z[n] = '\0';
    return t;
}

static inline Text textVon(const char *bytes, long long n) {
    Text t = neuerText(n);
    if (n > 0) {
        memcpy(t.z, bytes, (size_t) n);
    }
    return t;
}

)"},
      {"textZeichen",
       R"(/* Ein Zeichen als Zeichenkette. */
static Text textZeichen(char c) {
    return textVon(&c, 1);
}

)",
       {"Text"}},
      {"verbinde",
       R"(/* a + b */
static Text verbinde(Text a, Text b) {
    Text t = neuerText(a.n + b.n);
    if (a.n > 0) {
        memcpy(t.z, a.z, (size_t) a.n);
    }
    if (b.n > 0) {
        memcpy(t.z + a.n, b.z, (size_t) b.n);
    }
    return t;
}

)",
       {"Text"}},
      {"vergleiche",
       R"(/* Vergleicht wie Pascal: Byte fuer Byte nach dem Code, ein Anfang vor dem Laengeren. */
static int vergleiche(Text a, Text b) {
    long long n = a.n < b.n ? a.n : b.n;
    for (long long i = 0; i < n; i++) {
        unsigned char x = (unsigned char) a.z[i];
        unsigned char y = (unsigned char) b.z[i];
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.n < b.n ? -1 : a.n > b.n ? 1 : 0;
}

)",
       {"Text"}},
      {"setzeZeichen",
       R"(/* s[stelle] := c, stelle ab 1 gezaehlt, in einer neuen Zeichenkette. */
static void setzeZeichen(Text *s, long long stelle, char c) {
    Text t = textVon(s->z, s->n);
    if (stelle >= 1 && stelle <= t.n) {
        t.z[stelle - 1] = c;
    }
    *s = t;
}

)",
       {"Text"}},
      {"zeichenAn",
       R"(/* s[stelle], stelle ab 1 gezaehlt; ausserhalb das Nullzeichen. */
static char zeichenAn(Text s, long long stelle) {
    return stelle >= 1 && stelle <= s.n ? s.z[stelle - 1] : '\0';
}

)",
       {"Text"}},
      {"copy",
       R"(/* Pascals copy: anzahl Zeichen ab der Stelle index (ab 1 gezaehlt). */
static Text copy(Text s, long long index, long long anzahl) {
    long long von = (index < 1 ? 1 : index) - 1;
    if (anzahl <= 0 || von >= s.n) {
        return textVon("", 0);
    }
    if (anzahl > s.n - von) {
        anzahl = s.n - von;
    }
    return textVon(s.z + von, anzahl);
}

)",
       {"Text"}},
      {"pos",
       R"(/* Wo teil in s zuerst steht (ab 1 gezaehlt), 0 wenn nirgends. */
static long long pos(Text teil, Text s) {
    if (teil.n == 0) {
        return 0;
    }
    for (long long i = 0; i + teil.n <= s.n; i++) {
        if (memcmp(s.z + i, teil.z, (size_t) teil.n) == 0) {
            return i + 1;
        }
    }
    return 0;
}

)",
       {"Text"}},
      {"trim",
       R"(/* Pascals trim: weg mit jedem Zeichen bis zum Leerzeichen, vorn und hinten. */
static Text trim(Text s) {
    long long von = 0;
    long long bis = s.n;
    while (von < bis && (unsigned char) s.z[von] <= ' ') {
        von++;
    }
    while (bis > von && (unsigned char) s.z[bis - 1] <= ' ') {
        bis--;
    }
    return textVon(s.z + von, bis - von);
}

)",
       {"Text"}},
      {"inttostr",
       R"(/* Pascals inttostr. */
static Text inttostr(long long n) {
    char s[32];
    snprintf(s, sizeof s, "%lld", n);
    return textVon(s, (long long) strlen(s));
}

)",
       {"Text"}},
      {"strtoint",
       R"(/* Pascals strtoint: eine ganze Zahl, dezimal oder mit $ hexadezimal. */
static long long strtoint(Text s) {
    const char *p = s.z == NULL ? "" : s.z;
    while (*p == ' ' || *p == '\t') {
        p++;
    }
    int negativ = *p == '-';
    p += *p == '-' || *p == '+';
    int basis = 10;
    if (*p == '$') {
        basis = 16;
        p++;
    }
    const char *ziffern = p;
    while ((*p >= '0' && *p <= '9') ||
           (basis == 16 && ((*p >= 'a' && *p <= 'f') || (*p >= 'A' && *p <= 'F')))) {
        p++;
    }
    if (p > ziffern && p == s.z + s.n) {
        char text[80];
        int laenge = (int) (p - ziffern);
        if (laenge < 70) {
            snprintf(text, sizeof text, "%s%.*s", negativ ? "-" : "", laenge, ziffern);
            errno = 0;
            long long wert = strtoll(text, NULL, basis);
            if (errno == 0) {
                return wert;
            }
        }
    }
    fehler("@NOT_WHOLE_1@", s.z == NULL ? "" : s.z, "@NOT_WHOLE_2@");
    return 0;
}

)",
       {"Text", "fehler"}},
      {"textAusgeben",
       R"(/* Schreibt eine Zeichenkette in UTF-8, rechtsbuendig in breite. */
static void textAusgeben(Text s, long long breite) {
    for (long long i = s.n; i < breite; i++) {
        putchar(' ');
    }
    for (long long i = 0; i < s.n; i++) {
        zeichenAusgeben(s.z[i], 0);
    }
}

)",
       {"Text", "zeichenAusgeben"}},
      {"liesText",
       R"(/* Eine Zeile als Zeichenkette. */
static Text liesText(void) {
    char *gelesen = zeile();
    return textVon(gelesen, (long long) strlen(gelesen));
}

)",
       {"Text", "zeile"}},
      {"ueberspringeZeile",
       R"(/* readln ohne Variable: eine Zeile wird uebergangen. */
static void ueberspringeZeile(void) {
    zeile();
}

)",
       {"zeile"}},
      {"zeichen",
       R"(/* Das Zeichen mit dem Code n, wie Pascal zaehlt (Windows-1252). */
static char zeichen(long long n) {
    if (n < 0 || n > 255) {
        char code[32];
        snprintf(code, sizeof code, "%lld", n);
        fehler("@CHAR_CODE_1@", code, "@CHAR_CODE_2@");
    }
    return (char) n;
}

)",
       {"fehler"}},
      {"code", R"(/* Der Code eines Zeichens, wie Pascal zaehlt (Windows-1252). */
static long long code(char c) {
    return (unsigned char) c;
}

)"},
      {"sqrGanz", R"(static long long sqrGanz(long long x) {
    return x * x;
}

)"},
      {"sqrReell", R"(static double sqrReell(double x) {
    return x * x;
}

)"},
      {"minGanz", R"(static long long minGanz(long long a, long long b) {
    return a < b ? a : b;
}

)"},
      {"maxGanz", R"(static long long maxGanz(long long a, long long b) {
    return a > b ? a : b;
}

)"},
      {"frac", R"(/* Pascals frac: der Teil hinter dem Komma. */
static double frac(double x) {
    return x - trunc(x);
}

)"},
      {"upcase", R"(/* Grossbuchstaben, wie Pascal: nur a bis z. */
static char upcase(char c) {
    return c >= 'a' && c <= 'z' ? (char) (c - 32) : c;
}

)"},
      {"lowercase", R"(/* Kleinbuchstaben, wie Pascal: nur A bis Z. */
static char lowercase(char c) {
    return c >= 'A' && c <= 'Z' ? (char) (c + 32) : c;
}

)"},
      {"upcaseText",
       R"(/* Grossbuchstaben, wie Pascal: nur a bis z. */
static Text upcaseText(Text s) {
    Text t = textVon(s.z, s.n);
    for (long long i = 0; i < t.n; i++) {
        t.z[i] = upcase(t.z[i]);
    }
    return t;
}

)",
       {"Text", "upcase"}},
      {"lowercaseText",
       R"(/* Kleinbuchstaben, wie Pascal: nur A bis Z. */
static Text lowercaseText(Text s) {
    Text t = textVon(s.z, s.n);
    for (long long i = 0; i < t.n; i++) {
        t.z[i] = lowercase(t.z[i]);
    }
    return t;
}

)",
       {"Text", "lowercase"}},
      {"zufall",
       R"(/* random(n): eine ganze Zufallszahl von 0 bis n - 1 (bei negativem n von n + 1 bis 0). */
static long long zufall(long long n) {
    long long r = (long long) ((double) rand() / ((double) RAND_MAX + 1) * fabs((double) n));
    return n > 0 ? r : -r;
}

)"},
      {"PI", R"(static const double PI = 3.14159265358979323846;

)"},
      {"ziffern",
       R"(/* Die Ziffern von |x|, auf 17 Stellen gerundet (bei Gleichstand zur geraden Ziffer), und wo
   das Komma steht: |x| = 0.z1z2z3... * 10^komma. So nimmt Free Pascal ein double. */
typedef struct {
    int z[18];
    int n;
    int komma;
    int negativ;
} Ziffern;

static Ziffern ziffern(double x) {
    Ziffern d = {{0}, 0, 1, signbit(x) != 0};
    if (x == 0) {
        return d;
    }
    char text[40];
    snprintf(text, sizeof text, "%.16e", fabs(x));
    d.n = 17;
    for (int i = 0; i < 17; i++) {
        d.z[i] = text[i == 0 ? 0 : i + 1] - '0';
    }
    d.komma = atoi(text + 19) + 1;
    while (d.n > 0 && d.z[d.n - 1] == 0) {
        d.n--;
    }
    return d;
}

/* Kuerzt die Ziffern auf stellen, die Haelfte aufgerundet (eine 4 vor lauter Neunen bis zu
   einer letzten 8 oder 9 auch); 1, wenn der Uebertrag vor die erste Ziffer lief. */
static int kuerzen(Ziffern *d, int stellen) {
    int alt = d->n;
    d->n = stellen;
    int runden = d->z[stellen];
    if (runden == 4 && stellen < alt - 3 && d->z[alt - 2] >= 8) {
        int i = alt - 2;
        do {
            i--;
        } while (i != stellen && d->z[i] == 9);
        if (i == stellen) {
            runden = 9;
        }
    }
    if (runden < 5) {
        return 0;
    }
    while (stellen > 0) {
        stellen--;
        if (++d->z[stellen] < 10) {
            d->n = stellen + 1;
            return 0;
        }
    }
    d->z[0] = 1;
    d->n = 1;
    return 1;
}

/* Schreibt text rechtsbuendig in breite. */
static inline void rechts(const char *text, long long breite) {
    for (long long i = (long long) strlen(text); i < breite; i++) {
        putchar(' ');
    }
    fputs(text, stdout);
}

static inline void exponentform(Ziffern d, int stellen, long long breite) {
    char s[40];
    int k = 0;
    int exponent = 0;
    if (d.n > 0) {
        if (d.n > stellen) {
            d.komma += kuerzen(&d, stellen);
        }
        exponent = d.komma - 1;
    }
    s[k++] = d.negativ ? '-' : ' ';
    s[k++] = (char) (d.n > 0 ? '0' + d.z[0] : '0');
    s[k++] = '.';
    for (int j = 1; j < stellen; j++) {
        s[k++] = (char) (j < d.n ? '0' + d.z[j] : '0');
    }
    snprintf(s + k, sizeof s - (size_t) k, "E%c%03d", exponent < 0 ? '-' : '+',
             exponent < 0 ? -exponent : exponent);
    rechts(s, breite);
}

)"},
      {"festform",
       R"(/* Die Festkommaform mit stellen Nachkommastellen; 0, wenn sie laenger als 255 Zeichen ist. */
static int festform(Ziffern d, int stellen, long long breite) {
    int komma = d.n > 0 ? d.komma : 1;
    int schnitt = komma + stellen;
    if (schnitt < 0) {
        d.n = 0;
    } else if (schnitt < d.n) {
        komma += kuerzen(&d, schnitt);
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
    int nachNullen = komma < 0 ? (-komma < stellen ? -komma : stellen) : 0;
    int nach = d.n - vor;
    int endNullen = stellen - nach - nachNullen;
    int laenge = (d.negativ ? 1 : 0) + vor + vorNullen;
    if (stellen > 0) {
        laenge += nachNullen + nach + endNullen + 1;
    }
    if (laenge > 255) {
        return 0;
    }
    char s[260];
    int k = 0;
    if (d.negativ) {
        s[k++] = '-';
    }
    int j = 0;
    for (; j < vor; j++) {
        s[k++] = (char) ('0' + d.z[j]);
    }
    for (int i = 0; i < vorNullen; i++) {
        s[k++] = '0';
    }
    if (stellen > 0) {
        s[k++] = '.';
        for (int i = 0; i < nachNullen; i++) {
            s[k++] = '0';
        }
        for (; j < d.n; j++) {
            s[k++] = (char) ('0' + d.z[j]);
        }
        for (int i = 0; i < endNullen; i++) {
            s[k++] = '0';
        }
    }
    s[k] = '\0';
    rechts(s, breite);
    return 1;
}

)",
       {"ziffern"}},
      {"reell",
       R"(/* Schreibt eine Zahl, wie Pascal sie mit write schreibt: write(x), write(x:breite),
   write(x:breite:stellen). */
static void reell(double x) {
    exponentform(ziffern(x), 17, 0);
}

)",
       {"ziffern"}},
      {"reellBreit",
       R"(static void reellBreit(double x, long long breite) {
    long long stellen = breite - 7 < 2 ? 2 : breite - 7 > 17 ? 17 : breite - 7;
    exponentform(ziffern(x), (int) stellen, breite);
}

)",
       {"ziffern"}},
      {"reellFest",
       R"(static void reellFest(double x, long long breite, long long stellen) {
    if (stellen >= 0 && festform(ziffern(x), (int) (stellen < 216 ? stellen : 216), breite)) {
        return;
    }
    reellBreit(x, breite);
}

)",
       {"festform", "reellBreit"}},
      {"floattostr",
       R"(/* Pascals floattostr: 15 Stellen, ohne Nullen am Ende. */
static Text floattostr(double x) {
    Ziffern d = ziffern(x);
    int exponent = 0;
    if (d.n > 0) {
        if (d.n > 15) {
            d.komma += kuerzen(&d, 15);
        }
        exponent = d.komma - 1;
    }
    char folge[20];
    int n = 0;
    for (int j = 0; j < d.n; j++) {
        folge[n++] = (char) ('0' + d.z[j]);
    }
    while (n > 0 && folge[n - 1] == '0') {
        n--;
    }
    folge[n] = '\0';
    char s[64];
    int k = 0;
    if (d.negativ && n > 0) {
        s[k++] = '-';
    }
    if (exponent > -6 && exponent < 15) {
        if (n == 0) {
            return textVon("0", 1);
        }
        int vor = exponent + 1;
        if (exponent >= 0) {
            for (int j = 0; j < vor; j++) {
                s[k++] = j < n ? folge[j] : '0';
            }
            if (n > vor) {
                s[k++] = '.';
                for (int j = vor; j < n; j++) {
                    s[k++] = folge[j];
                }
            }
        } else {
            s[k++] = '0';
            s[k++] = '.';
            for (int j = 0; j < -exponent - 1; j++) {
                s[k++] = '0';
            }
            for (int j = 0; j < n; j++) {
                s[k++] = folge[j];
            }
        }
        s[k] = '\0';
    } else {
        s[k++] = folge[0];
        if (n > 1) {
            s[k++] = '.';
            for (int j = 1; j < n; j++) {
                s[k++] = folge[j];
            }
        }
        snprintf(s + k, sizeof s - (size_t) k, "E%s%d", exponent < 0 ? "-" : "",
                 exponent < 0 ? -exponent : exponent);
    }
    return textVon(s, (long long) strlen(s));
}

)",
       {"ziffern", "Text"}},
  };
  return kHelpers;
}

}  // namespace velmora::code
