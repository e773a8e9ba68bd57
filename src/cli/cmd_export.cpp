#include "cli/commands.h"
#include "cli/document_file.h"
#include "export/pascal_export.h"

namespace velmora::cli {

// The document as the editor loads it, exported as "Exportieren" writes it: to -o, replacing the
// file only when everything is written, or byte for byte to standard output.
int RunExport(const TCliOptions& options) {
  TReadResult read = LoadDocument(options.File);
  if (read.Error) return PrintFailure(read.Error.Message);
  const std::string text = ExportDocument(*read.Root);
  if (!options.Output) return WriteResult(text);
  if (TFileError error = WriteWholeFile(*options.Output, text)) return PrintFailure(error.Message);
  return kExitOk;
}

}  // namespace velmora::cli
