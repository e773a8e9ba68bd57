#include "cli/commands.h"
#include "cli/dump_format.h"
#include "model/file_io.h"
#include "model/structure_file.h"
#include "pascal/pascal_import.h"

namespace velmora::cli {

// The document that "Aus Zwischenablage einfügen" builds from the file's text: written as a
// structure file to -o (replacing it only when everything is written), or dumped to standard
// output. A text nested too deeply is refused and nothing is written.
int RunImport(const TCliOptions& options) {
  // The import drops the bytes 0x00 and 0x01; they are left out as the file is read.
  std::string text;
  if (TFileError error = ReadTextFile(options.File, text)) return PrintFailure(error.Message);
  TImportResult imported = ImportPascal(text);
  if (!imported.Root) return PrintFailure(imported.Error);
  MakeDocumentRoot(*imported.Root);

  if (!options.Output) return WriteResult(DumpTree(*imported.Root));
  if (TFileError error = SaveStructureFile(*imported.Root, *options.Output)) {
    return PrintFailure(error.Message);
  }
  return kExitOk;
}

}  // namespace velmora::cli
