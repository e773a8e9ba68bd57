#include "model/byte_out.h"
#include "model/elements.h"
#include "model/file_messages.h"
#include "model/structure_file.h"
#include "model/translation.h"

namespace velmora {
namespace {

constexpr char kEnd[] = "\x02\x02";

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
                                      {TextExcerpt(text)}));
  }
  const char head[2] = {tag, ':'};
  out.Bytes.append(head, 2).append(text) += '\x01';
}

// A block's record under the tag given: its head, its body, the end of the body.
void AppendBlock(TByteOut& out, char tag, const TBlock& block) {
  AppendHead(out, tag, block.Text);
  if (block.First) block.First->SaveToStream(out);
  out.Bytes += kEnd;
}

// A branch block under its tag, with whatever follows it (a file of another program may give it
// successors), and the end of that sequence.
void AppendBranch(TByteOut& out, const TBlock* branch, char tag = 'B') {
  if (branch) {
    AppendBlock(out, tag, *branch);
    if (branch->Next) branch->Next->SaveToStream(out);
  }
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
  AppendBlock(out, 'B', *this);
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

// The cases one after the other, each as a branch ("S:" for the "sonst" case, "B:" for the
// others), and the end of the list.
void TCase::SaveRecord(TByteOut& out) const {
  AppendHead(out, 'C', Text);
  for (int k = 1; k <= CaseCount(); ++k) {
    // Only a half-freed element has an empty slot.
    if (const TBlock* c = Branch(k)) AppendBranch(out, c, IsOtherwise(k) ? 'S' : 'B');
  }
  out.Bytes += kEnd;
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
