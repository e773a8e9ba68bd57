// The helpers a Free Pascal program may need: what Free Pascal would compute in extended
// precision kept to a double (as the run computes), the program's characters (Windows-1252)
// written and read as UTF-8, and reading a line into an element of an array.
#include "export/freepascal_prelude.h"

namespace velmora::code {

const std::vector<THelper>& FreePascalHelpers() {
  static const std::vector<THelper> kHelpers = {
      {"D", R"({ Haelt den Wert als double: Free Pascal rechnet Konstanten und Funktionen wie sin
  sonst mit mehr Stellen, als der Lauf rechnet. Nicht inline, damit der Wert im Speicher ein
  double ist. }
function D(x: double): double;
begin
  D := x;
end;

)"},
      {"Utf8", R"(const
  WINDOWS_1252: array[128..159] of word = (
    $20AC, $81, $201A, $0192, $201E, $2026, $2020, $2021, $02C6, $2030, $0160, $2039, $0152,
    $8D, $017D, $8F, $90, $2018, $2019, $201C, $201D, $2022, $2013, $2014, $02DC, $2122,
    $0161, $203A, $0153, $9D, $017E, $0178);

{ Ein Text des Programms (Windows-1252) in UTF-8, wie er ausgegeben wird. }
function Utf8(const s: ansistring): ansistring;
var
  i: integer;
  u: word;
begin
  Utf8 := '';
  for i := 1 to length(s) do
  begin
    u := ord(s[i]);
    if (u >= 128) and (u < 160) then
      u := WINDOWS_1252[u];
    if u < $80 then
      Utf8 := Utf8 + chr(u)
    else if u < $800 then
      Utf8 := Utf8 + chr($C0 or (u shr 6)) + chr($80 or (u and $3F))
    else
      Utf8 := Utf8 + chr($E0 or (u shr 12)) + chr($80 or ((u shr 6) and $3F)) +
        chr($80 or (u and $3F));
  end;
end;

{ Eine Eingabezeile (UTF-8) in den Zeichen des Programms (Windows-1252). }
function Zeile: ansistring;
var
  gelesen: ansistring;
  i, k, laenge: integer;
  u: longword;
  c: char;
begin
  readln(gelesen);
  Zeile := '';
  i := 1;
  while i <= length(gelesen) do
  begin
    u := ord(gelesen[i]);
    if u < $80 then
      laenge := 1
    else if u >= $F0 then
      laenge := 4
    else if u >= $E0 then
      laenge := 3
    else if u >= $C0 then
      laenge := 2
    else
      laenge := 1;
    if laenge > 1 then
      u := u and ($3F shr (laenge - 1));
    for k := 1 to laenge - 1 do
      if i + k <= length(gelesen) then
        u := (u shl 6) or (ord(gelesen[i + k]) and $3F);
    i := i + laenge;
    c := '?';
    if (u < 128) or ((u >= 160) and (u < 256)) then
      c := chr(u);
    for k := 128 to 159 do
      if WINDOWS_1252[k] = u then
        c := chr(k);
    Zeile := Zeile + c;
  end;
end;

)"},
      {"LiesGanzzahl", R"(function LiesGanzzahl: int64;
begin
  readln(LiesGanzzahl);
end;

)"},
      {"LiesReell", R"(function LiesReell: double;
begin
  readln(LiesReell);
end;

)"},
      {"LiesText",
       R"(function LiesText: ansistring;
begin
  LiesText := Zeile;
end;

)",
       {"Utf8"}},
      {"LiesZeichen",
       R"(function LiesZeichen: char;
var
  s: ansistring;
begin
  s := Zeile;
  LiesZeichen := s[1];
end;

)",
       {"Utf8"}},
      {"Paar", R"({ Der Schluessel eines Elements mit zwei Indizes. }
function Paar(a, b: int64): ansistring; overload;
begin
  Paar := IntToStr(a) + ',' + IntToStr(b);
end;

function Paar(const a, b: ansistring): ansistring; overload;
begin
  Paar := IntToStr(length(a)) + ':' + a + b;
end;

function Paar(a: int64; const b: ansistring): ansistring; overload;
begin
  Paar := IntToStr(a) + ':' + b;
end;

function Paar(const a: ansistring; b: int64): ansistring; overload;
begin
  Paar := IntToStr(length(a)) + ':' + a + IntToStr(b);
end;

)"},
  };
  return kHelpers;
}

}  // namespace velmora::code
