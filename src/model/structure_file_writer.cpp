#include "model/byte_out.h"
#include "model/elements.h"
#include "model/encoding.h"
#include "model/structure_file.h"
#include "model/translation.h"

namespace velmora {
namespace {

constexpr char kEnd[] = "\x02\x02";

// A short, readable excerpt of a text for a message.
std::string Excerpt(const std::string& text) {
  std::string shown;
  for (char c : text.substr(0, 40)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  if (text.size() > 40) shown += "...";
  return Cp1252ToUtf8(shown);
}

// Tag, text and the end-of-text byte, in one piece. The bytes 0x00 and 0x01 could not be read
// back (0x01 ends a text, 0x00 is dropped), so such a text is refused rather than written.
void AppendHead(TByteOut& out, char tag, const std::string& text) {
  bool storable = true;
  for (const char c : text) storable &= static_cast<unsigned char>(c) > 1;
  if (!storable) {
    throw TStructureError(TFileErrorKind::UnstorableText,
                          Substituted(Tr("model",
                                         "Der Text \"%1\" enthält ein Steuerzeichen "
                                         "(0x00 oder 0x01), das eine Strukturdatei "
                                         "nicht speichern kann"),
                                      {Excerpt(text)}));
  }
  const char head[2] = {tag, ':'};
  out.Bytes.append(head, 2).append(text) += '\x01';
}

void AppendBranch(TByteOut& out, const TBlock* branch) {
  if (branch) branch->SaveToStream(out);
  out.Bytes += kEnd;
}

}  // namespace

void TElement::SaveToStream(TByteOut& out) const {
  for (const TElement* e = this; e; e = e->Next.get()) {
    e->SaveRecord(out);
    out.SpillIfLarge();
  }
}

void TAnweisung::SaveRecord(TByteOut& out) const {
  AppendHead(out, 'A', Text);
}

void TBlock::SaveRecord(TByteOut& out) const {
  AppendHead(out, 'B', Text);
  if (First) First->SaveToStream(out);
  out.Bytes += kEnd;
}

void TIf::SaveRecord(TByteOut& out) const {
  AppendHead(out, 'I', Text);
  AppendBranch(out, Branch(1));
  AppendBranch(out, Branch(2));
}

// One writer for the four loop kinds; they differ in the tag letter only.
void TWhile::SaveRecord(TByteOut& out) const {
  AppendHead(out, TagLetter(Kind()), Text);
  AppendBranch(out, Body());
}

std::string WriteStructure(const TBlock& root) {
  TByteOut out;
  root.SaveToStream(out);
  return std::move(out.Bytes);
}

TFileError SaveStructureFile(const TBlock& root, const std::string& path) {
  TAtomicFile file;
  if (TFileError error = file.Open(path)) return error;
  // Written as it is produced; the file replaces the previous one only when complete.
  TByteOut out;
  out.Spill = [&file](const std::string& bytes) {
    if (!file.Write(bytes)) {
      throw TStructureError(TFileErrorKind::Write, file.WriteFailure().Message);
    }
  };
  try {
    root.SaveToStream(out);
    out.Flush();
  } catch (const TStructureError& e) {
    return {e.Kind(), e.what()};
  }
  return file.Commit();
}

}  // namespace velmora
