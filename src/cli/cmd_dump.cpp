/*
 * Loads the structure document and writes its tree as text, or reports why loading failed.
 */
#include "cli/commands.h"
#include "cli/document_file.h"
#include "cli/dump_format.h"

namespace velmora::cli {

int RunDump(const TCliOptions& options) {
  TReadResult read = LoadDocument(options.File);
  if (read.Error) return PrintFailure(read.Error.Message);
  return WriteResult(DumpTree(*read.Root));
}

}  // namespace velmora::cli
