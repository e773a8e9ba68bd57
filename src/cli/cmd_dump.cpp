#include <cstdio>

#include "cli/commands.h"
#include "cli/dump_format.h"
#include "cli/document_file.h"

namespace velmora::cli {

int RunDump(const TCliOptions& options) {
  TReadResult read = LoadDocument(options.File);
  if (read.Error) {
    PrintFailure(read.Error.Message);
    return kExitFile;
  }
  const std::string text = DumpTree(*read.Root);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? kExitOk : kExitFile;
}

}  // namespace velmora::cli
