#include "cli/document_file.h"

namespace velmora::cli {

TReadResult LoadDocument(const std::string& path) {
  TReadResult read = LoadStructureFile(path);
  if (read.Root) {
    read.Root->Titled = false;
    read.Root->BeginEnd = false;
  }
  return read;
}

}  // namespace velmora::cli
