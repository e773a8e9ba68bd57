#include "document/file_commands.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "model/translation.h"

namespace velmora {
namespace {

// Whether the two paths name the same file (also through different spellings or links).
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat infoA {
  }, infoB{};
  return ::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0 &&
         infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

}  // namespace

std::string DocumentName(const std::string& fileName) {
  if (fileName.empty()) return Tr("document", "Unbenannt");
  const size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string SaveChangesQuestion(const std::string& documentName) {
  return Substituted(Tr("document", "Änderungen am Dokument „%1“ speichern?"), {documentName});
}

std::string FileChangedQuestion(const std::string& fileName) {
  return Substituted(Tr("document",
                        "Die Datei „%1“ wurde seit dem Laden oder Speichern von einem "
                        "anderen Programm geändert. Soll sie trotzdem überschrieben "
                        "werden?"),
                     {DocumentName(fileName)});
}

std::string SuggestedFileName(const std::string& documentFile, const std::string& extension) {
  if (documentFile.empty()) return Tr("document", "Unbenannt") + "." + extension;
  const std::filesystem::path path(documentFile);
  return path.parent_path().empty()
             ? path.stem().string() + "." + extension
             : (path.parent_path() / (path.stem().string() + "." + extension)).string();
}

bool TFileCommands::Save() {
  if (document_.FileName().empty()) return SaveAs();
  return SaveTo(document_.FileName());
}

bool TFileCommands::SaveAs() {
  const std::optional<std::string> path =
      dialogs_.SaveFileName(kStructureFilter, kStructureExtension,
                            SuggestedFileName(document_.FileName(), kStructureExtension));
  return path && SaveTo(*path);
}

std::string FileGoneQuestion(const std::string& fileName) {
  return Substituted(Tr("document",
                        "Die Datei „%1“, zu der das wiederhergestellte Dokument gehört, "
                        "gibt es nicht mehr: sie wurde gelöscht oder verschoben. Soll "
                        "das Dokument trotzdem dort gespeichert werden?"),
                     {fileName});
}

bool TFileCommands::SaveTo(const std::string& path) {
  const bool ownFile = !document_.FileName().empty() && SameFile(path, document_.FileName());
  // Someone else's changes to the document's own file are not overwritten without asking.
  if (ownFile && FileChangedSince(document_.FileStamp(), path) &&
      !dialogs_.AskYesNo(FileChangedQuestion(path), false)) {
    return false;
  }
  // Work restored after a crash goes back into its file only once the user knows the file is
  // gone: it may have been moved, or the copy may name it from another folder.
  struct stat info {};
  if (ownFile && document_.RestoredFromRecovery() && document_.FileStamp().Known &&
      ::stat(path.c_str(), &info) != 0 && !dialogs_.AskYesNo(FileGoneQuestion(path), false)) {
    return false;
  }
  return document_.Save(path);
}

bool TFileCommands::MayDiscard() {
  if (!document_.Modified()) return true;
  switch (dialogs_.AskSaveChanges(DocumentName(document_.FileName()))) {
    case TSaveChoice::Save:
      return Save();
    case TSaveChoice::Discard:
      return true;
    case TSaveChoice::Cancel:
      break;
  }
  return false;
}

void TFileCommands::New() {
  if (MayDiscard()) document_.New();
}

void TFileCommands::Load() {
  if (!MayDiscard()) return;
  if (const std::optional<std::string> path = dialogs_.OpenFileName(kStructureFilter)) {
    document_.Load(*path);
  }
}

}  // namespace velmora
