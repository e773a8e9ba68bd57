// velmora-cli's command line: the forms of options, `--`, what each command needs, and the German
// reasons of wrong usage.
#include <gtest/gtest.h>

#include "cli/cli_options.h"

namespace velmora::cli {
namespace {

// What the command line set, besides the defaults, in a few words; or the reason it is wrong.
std::string Parsed(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<TCliOptions> o = ParseCliOptions(args, error);
  if (!o) return "error: " + error;
  std::string text = o->Command + " [" + o->File + "]";
  auto add = [&text](const std::string& what) { text += " " + what; };
  if (o->Help) add("help");
  if (o->Output) add("o=" + *o->Output);
  if (!o->Flowchart) add("struktogramm");
  if (o->Din) add("din");
  if (o->FixedMetrics) add("fixed");
  if (o->Block) add("block=" + *o->Block);
  if (o->Select) add("select=" + *o->Select);
  for (const std::string& path : o->Minimize) add("minimize=" + path);
  if (o->Drop) add("drop=" + *o->Drop);
  if (o->DropInside) add("inside");
  if (o->Print) add("print");
  if (o->At) add("at=" + std::to_string(o->At->X) + "," + std::to_string(o->At->Y));
  if (o->Scale != 1) add("scale=" + std::to_string(o->Scale));
  if (o->Transparent) add("transparent");
  if (o->Tiles) add("tiles=" + std::to_string(*o->Tiles));
  if (o->MaxSteps) add("steps=" + std::to_string(*o->MaxSteps));
  if (o->Trace) add("trace");
  return text;
}

struct TCase {
  std::vector<std::string> args;
  std::string parsed;
};

void Check(const std::vector<TCase>& cases) {
  for (const TCase& c : cases) {
    EXPECT_EQ(Parsed(c.args), c.parsed) << ::testing::PrintToString(c.args);
  }
}

TEST(CliOptions, AValueFollowsAsTheNextArgumentOrAfterAnEqualsSign) {
  Check({
      {{"trace", "a.str", "--view", "struktogramm"}, "trace [a.str] struktogramm"},
      {{"trace", "a.str", "--view=struktogramm"}, "trace [a.str] struktogramm"},
      {{"trace", "--view=struktogramm", "a.str", "--view=flussdiagramm"}, "trace [a.str]"},
      {{"trace", "a.str", "--metrics=fixed", "--block=/2", "--select=/2/b1/1"},
       "trace [a.str] fixed block=/2 select=/2/b1/1"},
      {{"trace", "a.str", "--minimize=/1", "--minimize", "/2", "--minimize=/1"},
       "trace [a.str] minimize=/1 minimize=/2 minimize=/1"},
      {{"trace", "a.str", "--drop=/3", "--drop-inside", "--print"},
       "trace [a.str] drop=/3 inside print"},
      {{"hit", "a.str", "--at=-3,40"}, "hit [a.str] at=-3,40"},
      // The symbols after DIN for render, trace and hit, and for nothing else.
      {{"hit", "a.str", "--din", "--at=1,2"}, "hit [a.str] din at=1,2"},
      {{"trace", "a.str", "--view=struktogramm", "--din"}, "trace [a.str] struktogramm din"},
      {{"render", "a.str", "--din", "-o", "b.svg"}, "render [a.str] o=b.svg din"},
      {{"trace", "a.str", "--din=1"}, "error: --din nimmt keinen Wert"},
      {{"run", "a.str", "--din"}, "error: die Option --din gibt es bei run nicht"},
      {{"run", "a.str", "--max-steps=0", "--trace", "--block=/"},
       "run [a.str] block=/ steps=0 trace"},
      {{"render", "a.str", "-o", "b.png", "--scale=2", "--transparent"},
       "render [a.str] o=b.png scale=2.000000 transparent"},
      // The value after "=" is all that follows the first one.
      {{"export", "a.str", "-o", "x=y.pas"}, "export [a.str] o=x=y.pas"},
      {{"trace", "a.str", "--select==/1"}, "error: kein Pfad: „=/1“"},
      // Only long options take "=": -o=x is no option of export.
      {{"export", "a.str", "-o=x.pas"}, "error: die Option -o=x.pas gibt es bei export nicht"},
      {{"trace", "a.str", "--print=1"}, "error: --print nimmt keinen Wert"},
      {{"trace", "a.str", "--drop-inside="}, "error: --drop-inside nimmt keinen Wert"},
      {{"trace", "a.str", "--view="}, "error: --view nimmt struktogramm oder flussdiagramm"},
      {{"trace", "a.str", "--block="}, "error: kein Pfad: „“"},
      {{"trace", "a.str", "--block"}, "error: --block braucht einen Wert: --block PFAD"},
      {{"export", "a.str", "-o"}, "error: -o braucht einen Wert: -o ZIEL"},
  });
}

TEST(CliOptions, DoubleDashEndsTheOptions) {
  Check({
      {{"dump", "--", "-a.str"}, "dump [-a.str]"},
      {{"dump", "--", "--view"}, "dump [--view]"},
      {{"dump", "--", "--help"}, "dump [--help]"},
      {{"trace", "--view", "struktogramm", "--", "--print"}, "trace [--print] struktogramm"},
      {{"dump", "--", "--"}, "dump [--]"},
      {{"dump", "-"}, "dump [-]"},  // a lone dash is a file name, as before
      {{"dump", "-a.str"}, "error: die Option -a.str gibt es bei dump nicht"},
      {{"dump", "--", "a.str", "b.str"}, "error: eine Angabe zu viel: b.str"},
      {{"trace", "a.str", "--", "--view", "struktogramm"}, "error: eine Angabe zu viel: --view"},
  });
}

TEST(CliOptions, HelpIsAskedForByTheCommandOrByTheOptionAndWinsOverFaults) {
  Check({
      {{"help"}, "help []"},
      {{"help", "run"}, "help [run]"},
      {{"--help"}, "help []"},
      {{"--help", "render"}, "help [render]"},
      {{"render", "--help"}, "render [] help"},
      {{"render", "a.str", "-o", "x.gif", "--help"}, "render [] help o=x.gif"},
      {{"hit", "--drop", "/1", "--help", "a.str", "b.str"}, "hit [] help"},
      {{"help", "--help"}, "help [] help"},
      {{"help", "run", "trace"}, "error: eine Angabe zu viel: trace"},
      {{"drucken", "--help"}, "error: unbekannter Befehl „drucken“"},
      // A value is a value, whatever it looks like.
      {{"export", "a.str", "-o", "--help"}, "export [a.str] o=--help"},
  });
}

TEST(CliOptions, EachCommandTakesItsOwnOptionsAndNeedsWhatItNeeds) {
  Check({
      {{}, "error: kein Befehl angegeben"},
      {{"drucken", "a.str"}, "error: unbekannter Befehl „drucken“"},
      {{"dump"}, "error: keine Datei angegeben"},
      {{"dump", "a.str", "b.str"}, "error: eine Angabe zu viel: b.str"},
      {{"hit", "a.str", "--at", "1,1", "--drop", "/1"},
       "error: die Option --drop gibt es bei hit nicht"},
      {{"run", "a.str", "--view", "struktogramm"},
       "error: die Option --view gibt es bei run nicht"},
      {{"import", "a.pas", "--view", "x"}, "error: die Option --view gibt es bei import nicht"},
      // The first fault is told.
      {{"trace", "a.str", "--view", "seitlich", "--select", "abc"},
       "error: --view nimmt struktogramm oder flussdiagramm"},
      {{"trace", "a.str", "--metrics", "real"}, "error: --metrics nimmt nur fixed"},
      {{"trace", "a.str", "--select", "abc"}, "error: kein Pfad: „abc“"},
      {{"hit", "a.str"}, "error: hit braucht --at X,Y"},
      {{"hit", "a.str", "--at", "1;2"}, "error: --at nimmt X,Y: zwei ganze Zahlen"},
      {{"hit", "a.str", "--at", "1,2,3"}, "error: --at nimmt X,Y: zwei ganze Zahlen"},
      {{"run", "a.str", "--max-steps", "-1"}, "error: --max-steps nimmt eine ganze Zahl ab 0"},
      {{"render", "a.str", "--scale", "65", "-o", "b.png"},
       "error: --scale nimmt eine Zahl von 0.1 bis 64 (mit Punkt)"},
      {{"render", "a.str"}, "error: render braucht -o ZIEL.png|ZIEL.svg|ZIEL.pdf"},
      {{"render"}, "error: keine Datei angegeben"},
      {{"render", "a.str", "-o", "b.gif"}, "error: render schreibt .png, .svg oder .pdf"},
      {{"render", "a.str", "-o", "b.png", "--tiles=1000000"},
       "render [a.str] o=b.png tiles=1000000"},
      {{"render", "a.str", "-o", "b.PNG", "--tiles", "2147483647"},
       "render [a.str] o=b.PNG tiles=2147483647"},
      {{"render", "a.str", "-o", "b.png", "--tiles", "0"},
       "error: --tiles nimmt eine ganze Zahl von 1 bis 2147483647"},
      {{"render", "a.str", "-o", "b.png", "--tiles", "2147483648"},
       "error: --tiles nimmt eine ganze Zahl von 1 bis 2147483647"},
      {{"render", "a.str", "-o", "b.png", "--tiles", "+5"},
       "error: --tiles nimmt eine ganze Zahl von 1 bis 2147483647"},
      {{"render", "a.str", "-o", "b.svg", "--tiles", "100"},
       "error: --tiles gibt es nur für ein PNG (ZIEL.png)"},
      {{"trace", "a.str", "--tiles", "100"}, "error: die Option --tiles gibt es bei trace nicht"},
      {{"render", "a.str", "-o", "png"}, "error: render schreibt .png, .svg oder .pdf"},
  });
}

TEST(CliOptions, APicturesExtensionCountsInAnyCase) {
  Check({
      {{"render", "a.str", "-o", "b.PNG"}, "render [a.str] o=b.PNG"},
      {{"render", "a.str", "-o", "b.Svg"}, "render [a.str] o=b.Svg"},
      {{"render", "a.str", "-o", "dir.x/b.pDf"}, "render [a.str] o=dir.x/b.pDf"},
      {{"render", "a.str", "-o", "b.png.gif"}, "error: render schreibt .png, .svg oder .pdf"},
  });
}

}  // namespace
}  // namespace velmora::cli
