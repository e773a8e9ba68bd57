#pragma once

// The example document used throughout the Pascal tests: its dump, its export and what the
// import reads back from that export.

namespace velmora::testing {

inline constexpr const char* kExampleDump =
    "B gesamtes Programm\n"
    "  A summe := 0\n"
    "  F i von 1 bis 10\n"
    "    B For-Block\n"
    "      A summe := summe + i\n"
    "  I summe > 50\n"
    "    B Ja-Block\n"
    "      A writeln('gross')\n"
    "    B Nein-Block\n"
    "      A writeln('klein')\n"
    "  R i = 0\n"
    "    B RepeatUntil-Block\n"
    "      A i := i - 1\n"
    "  D i < 5\n"
    "    B DoWhile-Block\n"
    "      A i := i + 1\n"
    "  B Ausgabe\n"
    "    A writeln(summe)\n";

inline constexpr const char* kExampleExport =
    "  summe := 0;\r\n"
    "  for i:=1 to 10 do   begin\r\n"
    "    summe := summe + i;\r\n"
    "  end;\r\n"
    "  if (summe > 50) then\r\n"
    "  begin\r\n"
    "    writeln('gross');\r\n"
    "  end\r\n"
    "  else\r\n"
    "  begin\r\n"
    "    writeln('klein');\r\n"
    "  end;\r\n"
    "  repeat\r\n"
    "     i := i - 1;\r\n"
    "  until (i = 0);\r\n"
    "  repeat\r\n"
    "   begin\r\n"
    "    i := i + 1;\r\n"
    "  end until (i < 5);\r\n"
    "  \r\n"
    "  // Ausgabe\r\n"
    "  writeln(summe);\r\n"
    "  // Ende Ausgabe\r\n"
    "\r\n";

// The twelve elements read back; the last statement's text ends with a blank.
inline constexpr const char* kExampleReadBack =
    "B \n"
    "  A summe := 0\n"
    "  F i von 1 bis 10\n"
    "    B For-Block\n"
    "      A summe := summe + i\n"
    "  I (summe > 50)\n"
    "    B Ja-Block\n"
    "      A writeln('gross')\n"
    "    B Nein-Block\n"
    "      A writeln('klein')\n"
    "  R (i = 0)\n"
    "    B RepeatUntil-Block\n"
    "      A i := i - 1\n"
    "  R (i < 5)\n"
    "    B RepeatUntil-Block\n"
    "      A i := i + 1\n"
    "  A // Ausgabe writeln(summe)\n"
    "  A // Ende Ausgabe \n";

}  // namespace velmora::testing
