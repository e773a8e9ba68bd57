/*
 * Loads a structure file and adjusts the root only when a tree came back.
 */
#include "cli/document_file.h"

namespace velmora::cli {

TReadResult LoadDocument(const std::string& path) {
  TReadResult read = LoadStructureFile(path);
  if (read.Root) {
    MakeDocumentRoot(*read.Root);
  }
  return read;
}

}  // namespace velmora::cli
