#include "model/elements.h"
#include "model/encoding.h"
#include "model/structure_file.h"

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
void AppendHead(std::string& out, char tag, const std::string& text) {
  if (text.find_first_of(std::string_view("\0\x01", 2)) != std::string::npos) {
    throw TStructureError(TFileErrorKind::UnstorableText,
                          "Der Text \"" + Excerpt(text) +
                              "\" enthält ein Steuerzeichen (0x00 oder 0x01), das eine "
                              "Strukturdatei nicht speichern kann");
  }
  out += tag;
  out += ':';
  out += text;
  out += '\x01';
}

void AppendBranch(std::string& out, const TBlock* branch) {
  if (branch) branch->SaveToStream(out);
  out += kEnd;
}

}  // namespace

void TElement::SaveToStream(std::string& out) const {
  for (const TElement* e = this; e; e = e->Next.get()) e->SaveRecord(out);
}

void TAnweisung::SaveRecord(std::string& out) const { AppendHead(out, 'A', Text); }

void TBlock::SaveRecord(std::string& out) const {
  AppendHead(out, 'B', Text);
  if (First) First->SaveToStream(out);
  out += kEnd;
}

void TIf::SaveRecord(std::string& out) const {
  AppendHead(out, 'I', Text);
  AppendBranch(out, Branch(1));
  AppendBranch(out, Branch(2));
}

// One writer for the four loop kinds; they differ in the tag letter only.
void TWhile::SaveRecord(std::string& out) const {
  AppendHead(out, TagLetter(Kind()), Text);
  AppendBranch(out, Body());
}

std::string WriteStructure(const TBlock& root) {
  std::string out;
  root.SaveToStream(out);
  return out;
}

TFileError SaveStructureFile(const TBlock& root, const std::string& path) {
  std::string bytes;
  try {
    bytes = WriteStructure(root);
  } catch (const TStructureError& e) {
    return {e.Kind(), e.what()};
  }

  return WriteWholeFile(path, bytes);
}

}  // namespace velmora
