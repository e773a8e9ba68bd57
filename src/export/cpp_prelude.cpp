// The helpers a C++ program may need: Pascal's characters (the 256 of Windows-1252, which the
// program's strings hold byte for byte and its output writes as UTF-8), Pascal's way of writing
// reals, of rounding and of its string functions, and reading a line as a value. Each is
// written into the program only when it is used. The source is ASCII apart from the
// diagram's comments, so the helpers' comments write ae, oe, ue.
#include "export/cpp_prelude.h"

namespace velmora::code {

const std::vector<THelper>& CppHelpers() {
  static const std::vector<THelper> kHelpers = {
      {"utf8",
       R"(// Die Zeichen 128 bis 159 von Windows-1252 (das Euro-Zeichen und andere) in Unicode.
const char32_t WINDOWS_1252[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Ein Zeichen des Programms in UTF-8.
std::string utf8(char zeichen) {
    const unsigned char c = static_cast<unsigned char>(zeichen);
    const char32_t u = c >= 128 && c < 160 ? WINDOWS_1252[c - 128] : c;
    std::string text;
    if (u < 0x80) {
        text += static_cast<char>(u);
    } else if (u < 0x800) {
        text += static_cast<char>(0xC0 | (u >> 6));
        text += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (u >> 12));
        text += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (u & 0x3F));
    }
    return text;
}

std::string utf8(const std::string& text) {
    std::string u;
    for (char c : text) {
        u += utf8(c);
    }
    return u;
}

)"},
      {"ausgabe",
       R"(// Schreibt, was das Programm ausgibt, in UTF-8 auf die Standardausgabe.
class Utf8Ausgabe : public std::streambuf {
  public:
    Utf8Ausgabe() : ziel_(std::cout.rdbuf()) { std::cout.rdbuf(this); }
    ~Utf8Ausgabe() override {
        std::cout.flush();
        std::cout.rdbuf(ziel_);
    }

  protected:
    int overflow(int c) override {
        if (c == EOF) {
            return 0;
        }
        const std::string text = utf8(static_cast<char>(c));
        return ziel_->sputn(text.data(), static_cast<std::streamsize>(text.size())) ==
                       static_cast<std::streamsize>(text.size())
                   ? c
                   : EOF;
    }
    int sync() override { return ziel_->pubsync(); }

  private:
    std::streambuf* ziel_;
};

Utf8Ausgabe AUSGABE;

)",
       {"utf8"}},
      {"fehler",
       R"(// Beendet das Programm mit der Meldung, wie der Lauf es tut.
[[noreturn]] void fehler(const std::string& meldung) {
    std::cout.flush();
    std::cerr << utf8(meldung) << '\n';
    std::exit(1);
}

)",
       {"utf8"}},
      {"zeile",
       R"(// Die naechste Eingabezeile, aus UTF-8 in die Zeichen des Programms.
std::string zeile() {
    std::cout.flush();
    std::string gelesen;
    if (!std::getline(std::cin, gelesen)) {
        fehler("@END_OF_INPUT@");
    }
    if (!gelesen.empty() && gelesen.back() == '\r') {
        gelesen.pop_back();
    }
    std::string text;
    for (size_t i = 0; i < gelesen.size();) {
        const unsigned char c = static_cast<unsigned char>(gelesen[i]);
        int laenge = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        char32_t u = laenge == 1 ? c : c & (0x3F >> (laenge - 1));
        for (int k = 1; k < laenge && i + k < gelesen.size(); k++) {
            u = (u << 6) | (static_cast<unsigned char>(gelesen[i + k]) & 0x3F);
        }
        i += laenge;
        char zeichen = '?';
        if (u < 128 || (u >= 160 && u < 256)) {
            zeichen = static_cast<char>(u);
        }
        for (int k = 0; k < 32; k++) {
            if (WINDOWS_1252[k] == u) {
                zeichen = static_cast<char>(128 + k);
            }
        }
        text += zeichen;
    }
    return text;
}

)",
       {"fehler", "utf8"}},
      {"ohneRand", R"(// Der Text ohne Leerzeichen und Tabulatoren davor und danach.
std::string ohneRand(const std::string& text) {
    const size_t von = text.find_first_not_of(" \t");
    if (von == std::string::npos) {
        return "";
    }
    return text.substr(von, text.find_last_not_of(" \t") - von + 1);
}

)"},
      {"liesGanzzahl",
       R"(// Eine Zeile als ganze Zahl (64 Bit), Leerzeichen davor und danach erlaubt.
long long liesGanzzahl() {
    const std::string gelesen = zeile();
    const std::string text = ohneRand(gelesen);
    size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    bool passt = i < text.size() && text.find_first_not_of("0123456789", i) == std::string::npos;
    if (passt) {
        errno = 0;
        const long long wert = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == 0) {
            return wert;
        }
    }
    fehler("@NOT_WHOLE_1@" + gelesen + "@NOT_WHOLE_2@");
}

)",
       {"zeile", "ohneRand"}},
      {"liesReell",
       R"(// Eine Zeile als Zahl, in Pascals Schreibweise (2.5, -1e3, 7).
double liesReell() {
    const std::string gelesen = zeile();
    const std::string text = ohneRand(gelesen);
    size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    const size_t vor = text.find_first_not_of("0123456789", i);
    size_t ziffern = (vor == std::string::npos ? text.size() : vor) - i;
    i += ziffern;
    if (i < text.size() && text[i] == '.') {
        const size_t nach = text.find_first_not_of("0123456789", i + 1);
        const size_t ende = nach == std::string::npos ? text.size() : nach;
        ziffern += ende - i - 1;
        i = ende;
    }
    bool passt = ziffern > 0;
    if (passt && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            i++;
        }
        passt = i < text.size() && text.find_first_not_of("0123456789", i) == std::string::npos;
        i = text.size();
    }
    if (!passt || i != text.size()) {
        fehler("@NOT_NUMBER_1@" + gelesen + "@NOT_NUMBER_2@");
    }
    const double wert = std::strtod(text.c_str(), nullptr);
    if (std::isinf(wert)) {
        fehler("@OVERFLOW@");
    }
    return wert;
}

)",
       {"zeile", "ohneRand"}},
      {"liesText",
       R"(// Eine Zeile als Zeichenkette.
std::string liesText() {
    return zeile();
}

)",
       {"zeile"}},
      {"liesZeichen",
       R"(// Eine Zeile aus genau einem Zeichen.
char liesZeichen() {
    const std::string gelesen = zeile();
    if (gelesen.size() != 1) {
        fehler("@NOT_CHAR_1@" + gelesen + "@NOT_CHAR_2@");
    }
    return gelesen[0];
}

)",
       {"zeile"}},
      {"ueberspringeZeile",
       R"(// readln ohne Variable: eine Zeile wird uebergangen.
void ueberspringeZeile() {
    zeile();
}

)",
       {"zeile"}},
      {"zeichen",
       R"(// Das Zeichen mit dem Code n, wie Pascal zaehlt (Windows-1252).
char zeichen(long long n) {
    if (n < 0 || n > 255) {
        fehler("@CHAR_CODE_1@" + std::to_string(n) + "@CHAR_CODE_2@");
    }
    return static_cast<char>(n);
}

)",
       {"fehler"}},
      {"code", R"(// Der Code eines Zeichens, wie Pascal zaehlt (Windows-1252).
long long code(char c) {
    return static_cast<unsigned char>(c);
}

)"},
      {"length", R"(// Pascals length: die Zahl der Zeichen.
long long length(const std::string& s) {
    return static_cast<long long>(s.size());
}

)"},
      {"sqr", R"(long long sqr(long long x) {
    return x * x;
}

double sqr(double x) {
    return x * x;
}

)"},
      {"pi", R"(const double PI = 3.14159265358979323846;

)"},
      {"frac", R"(// Pascals frac: der Teil hinter dem Komma.
double frac(double x) {
    return x - std::trunc(x);
}

)"},
      {"copy", R"(// Pascals copy: anzahl Zeichen ab der Stelle index (ab 1 gezaehlt).
std::string copy(const std::string& s, long long index, long long anzahl) {
    const long long von = std::max(index, 1LL) - 1;
    if (anzahl <= 0 || von >= static_cast<long long>(s.size())) {
        return "";
    }
    return s.substr(static_cast<size_t>(von), static_cast<size_t>(anzahl));
}

)"},
      {"pos", R"(// Wo teil in s zuerst steht (ab 1 gezaehlt), 0 wenn nirgends.
long long pos(const std::string& teil, const std::string& s) {
    const size_t stelle = s.find(teil);
    return teil.empty() || stelle == std::string::npos ? 0 : static_cast<long long>(stelle) + 1;
}

)"},
      {"upcase", R"(// Grossbuchstaben, wie Pascal: nur a bis z.
char upcase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string upcase(std::string s) {
    for (char& c : s) {
        c = upcase(c);
    }
    return s;
}

)"},
      {"lowercase", R"(// Kleinbuchstaben, wie Pascal: nur A bis Z.
char lowercase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

std::string lowercase(std::string s) {
    for (char& c : s) {
        c = lowercase(c);
    }
    return s;
}

)"},
      {"trim", R"(// Pascals trim: weg mit jedem Zeichen bis zum Leerzeichen, vorn und hinten.
std::string trim(const std::string& s) {
    size_t von = 0;
    size_t bis = s.size();
    while (von < bis && static_cast<unsigned char>(s[von]) <= ' ') {
        von++;
    }
    while (bis > von && static_cast<unsigned char>(s[bis - 1]) <= ' ') {
        bis--;
    }
    return s.substr(von, bis - von);
}

)"},
      {"strtoint",
       R"(// Pascals strtoint: eine ganze Zahl, dezimal oder mit $ hexadezimal.
long long strtoint(const std::string& s) {
    std::string text = s.substr(std::min(s.find_first_not_of(" \t"), s.size()));
    const bool negativ = !text.empty() && text[0] == '-';
    if (!text.empty() && (negativ || text[0] == '+')) {
        text = text.substr(1);
    }
    int basis = 10;
    if (!text.empty() && text[0] == '$') {
        basis = 16;
        text = text.substr(1);
    }
    const char* ziffern = basis == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (!text.empty() && text.find_first_not_of(ziffern) == std::string::npos) {
        errno = 0;
        const long long wert = std::strtoll(((negativ ? "-" : "") + text).c_str(), nullptr, basis);
        if (errno == 0) {
            return wert;
        }
    }
    fehler("@NOT_WHOLE_1@" + s + "@NOT_WHOLE_2@");
}

)",
       {"fehler"}},
      {"zufall", R"(std::mt19937_64 ZUFALL{std::random_device{}()};

// random(n): eine ganze Zufallszahl von 0 bis n - 1 (bei negativem n von n + 1 bis 0).
long long zufall(long long n) {
    if (n == 0) {
        return 0;
    }
    const long long r = static_cast<long long>(std::uniform_real_distribution<double>(0, 1)(ZUFALL) *
                                               std::fabs(static_cast<double>(n)));
    return n > 0 ? r : -r;
}

double zufall() {
    return std::uniform_real_distribution<double>(0, 1)(ZUFALL);
}

)"},
      {"rechts", R"(// Pascals Breite: der Text rechtsbuendig in so vielen Zeichen.
std::string rechts(const std::string& text, long long breite) {
    return breite > static_cast<long long>(text.size())
               ? std::string(static_cast<size_t>(breite) - text.size(), ' ') + text
               : text;
}

)"},
      {"ziffern",
       R"(// Die Ziffern von |x|, auf 17 Stellen gerundet (bei Gleichstand zur geraden Ziffer), und wo
// das Komma steht: |x| = 0.z1z2z3... * 10^komma. So nimmt Free Pascal ein double.
struct Ziffern {
    int z[18] = {};
    int n = 0;
    int komma = 1;
    bool negativ = false;
};

Ziffern ziffern(double x) {
    Ziffern d;
    d.negativ = std::signbit(x);
    if (x == 0) {
        return d;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%.16e", std::fabs(x));
    d.n = 17;
    for (int i = 0; i < 17; i++) {
        d.z[i] = text[i == 0 ? 0 : i + 1] - '0';
    }
    d.komma = std::atoi(text + 19) + 1;
    while (d.n > 0 && d.z[d.n - 1] == 0) {
        d.n--;
    }
    return d;
}

// Kuerzt die Ziffern auf stellen, die Haelfte aufgerundet (eine 4 vor lauter Neunen bis zu
// einer letzten 8 oder 9 auch); 1, wenn der Uebertrag vor die erste Ziffer lief.
int kuerzen(Ziffern& d, int stellen) {
    const int alt = d.n;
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

std::string exponentform(Ziffern d, int stellen) {
    int exponent = 0;
    if (d.n > 0) {
        if (d.n > stellen) {
            d.komma += kuerzen(d, stellen);
        }
        exponent = d.komma - 1;
    }
    std::string s = d.negativ ? "-" : " ";
    s += d.n > 0 ? static_cast<char>('0' + d.z[0]) : '0';
    s += '.';
    for (int j = 1; j < stellen; j++) {
        s += j < d.n ? static_cast<char>('0' + d.z[j]) : '0';
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return s + e;
}

// Die Festkommaform mit stellen Nachkommastellen; leer, wenn sie laenger als 255 Zeichen ist.
std::string festform(Ziffern d, int stellen) {
    int komma = d.n > 0 ? d.komma : 1;
    const int schnitt = komma + stellen;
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
    const int nachNullen = std::min(komma < 0 ? -komma : 0, stellen);
    const int nach = d.n - vor;
    const int endNullen = stellen - nach - nachNullen;
    int laenge = (d.negativ ? 1 : 0) + vor + vorNullen;
    if (stellen > 0) {
        laenge += nachNullen + nach + endNullen + 1;
    }
    if (laenge > 255) {
        return "";
    }
    std::string s = d.negativ ? "-" : "";
    int j = 0;
    for (; j < vor; j++) {
        s += static_cast<char>('0' + d.z[j]);
    }
    s += std::string(static_cast<size_t>(vorNullen), '0');
    if (stellen > 0) {
        s += '.';
        s += std::string(static_cast<size_t>(nachNullen), '0');
        for (; j < d.n; j++) {
            s += static_cast<char>('0' + d.z[j]);
        }
        s += std::string(static_cast<size_t>(endNullen), '0');
    }
    return s;
}

)"},
      {"reell",
       R"(// Eine Zahl, wie Pascal sie mit write schreibt: write(x), write(x:breite),
// write(x:breite:stellen).
std::string reell(double x) {
    return exponentform(ziffern(x), 17);
}

std::string reell(double x, long long breite) {
    return rechts(exponentform(ziffern(x), static_cast<int>(std::min(std::max(breite - 7, 2LL), 17LL))),
                  breite);
}

std::string reell(double x, long long breite, long long stellen) {
    if (stellen >= 0) {
        const std::string text = festform(ziffern(x), static_cast<int>(std::min(stellen, 216LL)));
        if (!text.empty()) {
            return rechts(text, breite);
        }
    }
    return reell(x, breite);
}

)",
       {"ziffern", "rechts"}},
      {"floattostr",
       R"(// Pascals floattostr: 15 Stellen, ohne Nullen am Ende.
std::string floattostr(double x) {
    Ziffern d = ziffern(x);
    int exponent = 0;
    if (d.n > 0) {
        if (d.n > 15) {
            d.komma += kuerzen(d, 15);
        }
        exponent = d.komma - 1;
    }
    std::string folge;
    for (int j = 0; j < d.n; j++) {
        folge += static_cast<char>('0' + d.z[j]);
    }
    while (!folge.empty() && folge.back() == '0') {
        folge.pop_back();
    }
    std::string text;
    if (exponent > -6 && exponent < 15) {
        if (folge.empty()) {
            return "0";
        }
        const size_t vor = static_cast<size_t>(exponent + 1);
        if (exponent >= 0) {
            text = folge.substr(0, std::min(folge.size(), vor));
            text += std::string(vor - text.size(), '0');
            if (folge.size() > vor) {
                text += "." + folge.substr(vor);
            }
        } else {
            text = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + folge;
        }
    } else {
        text = folge.substr(0, 1) + (folge.size() > 1 ? "." + folge.substr(1) : "");
        text += "E" + std::string(exponent < 0 ? "-" : "") + std::to_string(std::abs(exponent));
    }
    return d.negativ ? "-" + text : text;
}

)",
       {"ziffern"}},
  };
  return kHelpers;
}

}  // namespace velmora::code
