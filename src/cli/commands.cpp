#include "cli/commands.h"

#include <algorithm>
#include <cstdio>

#include "cli/cli_messages.h"
#include "cli/usage_text.h"
#include "model/file_io.h"

namespace velmora::cli {

const std::vector<TCommand>& Commands() {
  // The options that show a diagram window as trace and hit set it up.
  const TCommandOption view{&opt::View}, metrics{&opt::Metrics}, block{&opt::Block},
      select{&opt::Select}, minimize{&opt::Minimize};
  static const std::vector<TCommand> kCommands = {
      {"dump", msg::kStructureFile, {}, msg::kDumpDoes, RunDump},
      {"export",
       msg::kStructureFile,
       {{&opt::Output, false, msg::kExportTarget}, {&opt::Language}},
       msg::kExportDoes,
       RunExport},
      {"import",
       msg::kPascalFile,
       {{&opt::Output, false, msg::kStructureTarget, msg::kImportOutputDoes}},
       msg::kImportDoes,
       RunImport},
      {"render",
       msg::kStructureFile,
       {{&opt::Output, true, msg::kPictureTarget, msg::kPictureOutputDoes},
        view,
        {&opt::Din},
        block,
        {&opt::Scale},
        {&opt::Transparent},
        {&opt::Tiles}},
       msg::kRenderDoes,
       RunRender,
       CheckRender},
      {"trace",
       msg::kStructureFile,
       {view,
        {&opt::Din},
        metrics,
        block,
        select,
        minimize,
        {&opt::Drop},
        {&opt::DropInside},
        {&opt::Print}},
       msg::kTraceDoes,
       RunTrace},
      {"hit",
       msg::kStructureFile,
       {{&opt::At, true}, view, {&opt::Din}, metrics, block, select, minimize},
       msg::kHitDoes,
       RunHit},
      {"run",
       msg::kStructureFile,
       {{&opt::Block, false, {}, msg::kRunBlockDoes},
        {&opt::MaxSteps},
        {&opt::Trace},
        {&opt::Table}},
       msg::kRunDoes,
       RunProgram},
      {kHelpCommand,
       msg::kCommandWord,
       {},
       msg::kHelpDoes,
       RunHelp,
       nullptr,
       /*ArgumentOptional=*/true},
  };
  return kCommands;
}

const TCommand* FindCommand(std::string_view name) {
  const std::vector<TCommand>& commands = Commands();
  auto found = std::find_if(commands.begin(), commands.end(),
                            [&](const TCommand& c) { return name == c.Name; });
  return found == commands.end() ? nullptr : &*found;
}

int PrintFailure(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return kExitFile;
}

int UsageError(std::string_view command, const std::string& reason) {
  const std::string text = "velmora-cli: " + reason + "\n" + UsageErrorText(FindCommand(command));
  std::fwrite(text.data(), 1, text.size(), stderr);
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
