#include "cli/commands.h"

#include <algorithm>
#include <cstdio>

#include "model/file_io.h"

namespace velmora::cli {

const std::vector<TCommand>& Commands() {
  static const std::vector<TCommand> kCommands = {
      {"dump", {}, "velmora-cli dump FILE.str\n", RunDump},
      {"export", {"-o"}, "velmora-cli export FILE.str [-o OUT.pas]\n", RunExport},
      {"import", {"-o"}, "velmora-cli import FILE.pas [-o OUT.str]\n", RunImport},
      {"render",
       {"-o", "--view", "--block", "--scale", "--transparent", "--tiles"},
       "velmora-cli render FILE.str -o OUT.png|OUT.svg|OUT.pdf [VIEW] [--block PATH]\n"
       "            [--scale F] [--transparent] [--tiles ROWS]\n",
       RunRender,
       CheckRender},
      {"trace",
       {"--view", "--metrics", "--block", "--select", "--minimize", "--drop", "--drop-inside",
        "--print"},
       "velmora-cli trace FILE.str [VIEW] [--metrics fixed] [--block PATH]\n"
       "            [--select PATH] [--minimize PATH]... [--drop PATH] [--drop-inside]\n"
       "            [--print]\n",
       RunTrace},
      {"hit",
       {"--view", "--metrics", "--block", "--select", "--minimize", "--at"},
       "velmora-cli hit FILE.str --at X,Y [VIEW] [--metrics fixed] [--block PATH]\n"
       "            [--select PATH] [--minimize PATH]...\n",
       RunHit,
       CheckHit},
      {"run",
       {"--block", "--max-steps", "--trace"},
       "velmora-cli run FILE.str [--block PATH] [--max-steps N] [--trace]\n",
       RunProgram},
  };
  return kCommands;
}

const TCommand* FindCommand(const std::string& name) {
  const std::vector<TCommand>& commands = Commands();
  auto found = std::find_if(commands.begin(), commands.end(),
                            [&](const TCommand& c) { return name == c.Name; });
  return found == commands.end() ? nullptr : &*found;
}

int PrintFailure(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return kExitFile;
}

int UsageError(const std::string& reason) {
  std::fprintf(stderr, "velmora-cli: %s\n%s", reason.c_str(), UsageText().c_str());
  return kExitUsage;
}

int WriteResult(const std::string& bytes) {
  return FinishOutput(std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size());
}

int FinishOutput(bool written) {
  if (std::fflush(stdout) != 0 || !written) {
    return PrintFailure(StreamWriteErrorText());
  }
  return kExitOk;
}

}  // namespace velmora::cli
