#include "cli/dump_format.h"

#include "cli/display_text.h"
#include "model/elements.h"

namespace velmora::cli {
namespace {

void DumpSequence(const TElement* first, int depth, std::string& out);

void DumpLine(const TElement& e, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += TagLetter(e.Kind());
  out += ' ';
  out += EscapedForDisplay(e.Text, /*quotes=*/false);
  out += '\n';
}

// The element, then what it owns; recursion follows nesting only.
void DumpAlone(const TElement& e, int depth, std::string& out) {
  DumpLine(e, depth, out);
  if (const TBlock* b = AsBlock(&e)) {
    DumpSequence(b->First.get(), depth + 1, out);
  } else if (const TBedingung* c = AsBedingung(&e)) {
    for (int i = 1; i <= c->SlotCount(); ++i) {
      if (const TBlock* branch = c->Branch(i)) DumpSequence(branch, depth + 1, out);
    }
  }
}

void DumpSequence(const TElement* first, int depth, std::string& out) {
  for (const TElement* e = first; e; e = e->Next.get()) DumpAlone(*e, depth, out);
}

}  // namespace

std::string DumpTree(const TBlock& root) {
  std::string out;
  DumpSequence(&root, 0, out);
  return out;
}

}  // namespace velmora::cli
