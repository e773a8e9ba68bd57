// The document's history keeps each state as the tree's image and patches the tree in place when
// going back or forward. Whatever the edits, it must restore exactly what a history of whole
// copies restores: random edits of every kind, the step patterns of the commands, steps back and
// forward at every point, compared after each step with a history that keeps deep copies.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "document/document.h"
#include "document/history/tree_image.h"
#include "document_fakes.h"
#include "model/elements.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::AllElements;
using testing::Difference;
using testing::RandomEdit;
using testing::RandomTree;

std::unique_ptr<TBlock> CopyOf(const TBlock& root) {
  return std::unique_ptr<TBlock>(static_cast<TBlock*>(root.CreateCopy().release()));
}

// Ten slots of deep copies, how many the user went back over, and the document before the first
// step back (for going forward again); the document itself is a tree of its own.
class TCopyHistory {
 public:
  std::unique_ptr<TBlock> Document;

  void Save() {
    while (index_ != 0) {
      Drop();
      --index_;
    }
    newest_.reset();
    for (int i = kSlots - 1; i >= 1; --i) slots_[i] = std::move(slots_[i - 1]);
    slots_[0] = CopyOf(*Document);
  }
  // Records a copy taken before the document changed, as Save would have then.
  void Record(std::unique_ptr<TBlock> copy) {
    std::unique_ptr<TBlock> present = std::move(Document);
    Document = std::move(copy);
    Save();
    Document = std::move(present);
  }
  void Drop() {
    if (!slots_[0]) return;
    for (int i = 0; i + 1 < kSlots; ++i) slots_[i] = std::move(slots_[i + 1]);
    slots_[kSlots - 1].reset();
  }
  void Clear() {
    for (auto& slot : slots_) slot.reset();
    newest_.reset();
    index_ = 0;
  }
  void Undo() {
    if (index_ >= kSlots || !slots_[index_]) return;
    if (index_ == 0) newest_ = CopyOf(*Document);
    Document = CopyOf(*slots_[index_++]);
  }
  void Redo() {
    if (index_ == 0) return;
    --index_;
    Document = CopyOf(index_ == 0 ? *newest_ : *slots_[index_ - 1]);
  }
  int Index() const { return index_; }
  int Count() const {
    int n = 0;
    while (n < kSlots && slots_[n]) ++n;
    return n;
  }
  bool CanRedo() const { return index_ > 0; }
  const TBlock* Slot(int i) const { return slots_[i - 1].get(); }

 private:
  static constexpr int kSlots = TDocument::kUndoSlots;
  std::array<std::unique_ptr<TBlock>, kSlots> slots_;
  std::unique_ptr<TBlock> newest_;
  int index_ = 0;
};

class HistoryProperty : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    doc_.Create({});
    doc_.CreateWholeProgramWindow();
    Replace(RandomTree(rng_(), Pick(1, 3) == 1 ? 10 : 80, 5));
  }

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void Replace(std::unique_ptr<TBlock> root) {
    copies_.Document = CopyOf(*root);
    copies_.Clear();
    doc_.ReplaceDocument(std::move(root));
    copies_.Document = CopyOf(doc_.Root());  // as the document made it its root
  }

  // One change of the tree, as a command makes it after its step.
  std::string Change() {
    std::string what;
    {
      const TDocument::TEdit edit = doc_.Edit();
      what = RandomEdit(edit.Root(), rng_);
    }
    copies_.Document = CopyOf(doc_.Root());
    return what;
  }

  // A statement put in somewhere and taken out again: the tree is as it was.
  void InsertedAndTakenOut() {
    TElement* inserted = nullptr;
    {
      const TDocument::TEdit edit = doc_.Edit();
      const std::vector<TElement*> all = AllElements(edit.Root());
      auto statement = std::make_unique<TAnweisung>("neu");
      inserted = statement.get();
      all[static_cast<size_t>(Pick(0, static_cast<int>(all.size()) - 1))]->Insert(
          std::move(statement));
    }
    const TDocument::TEdit edit = doc_.Edit();
    edit.Root().Remove(inserted).reset();
  }

  // One thing a user does, in the history's terms; returns what it was.
  std::string Step() {
    switch (Pick(0, 13)) {
      case 0:
      case 1:
        doc_.SaveUndoStep();
        copies_.Save();
        return "edit: " + Change();
      case 2: {
        // The model's insertion: its step, the prompt's step, the text stored, the prompt's step
        // dropped.
        doc_.SaveUndoStep();
        copies_.Save();
        std::string what = Change();
        doc_.SaveDiscardedUndoStep();
        copies_.Save();
        what += ", " + Change();
        doc_.DropUndoStep();
        copies_.Drop();
        return "insertion: " + what;
      }
      case 3: {
        // Steps saved and dropped again, as the model's cancelled insertion takes them: the
        // removal takes a step, then three are dropped.
        doc_.SaveUndoStep();
        copies_.Save();
        std::string what = Change();
        doc_.SaveDiscardedUndoStep();
        copies_.Save();
        doc_.SaveUndoStep();
        copies_.Save();
        what += ", " + Change();
        for (int i = 0; i < 3; ++i) {
          doc_.DropUndoStep();
          copies_.Drop();
        }
        return "cancelled insertion: " + what;
      }
      case 4:
        // A text prompt cancelled: a step, no change.
        doc_.SaveUndoStep();
        copies_.Save();
        return "cancelled prompt";
      case 5:
      case 6:
      case 7:
        doc_.Undo();
        copies_.Undo();
        return "undo";
      case 8:
      case 9:
      case 10:
        doc_.Redo();
        copies_.Redo();
        return "redo";
      case 11: {
        // A change that may be called off, kept: its step, taken before it, is recorded after.
        TDocument::TTentativeStep step = doc_.TakeUndoStep();
        std::unique_ptr<TBlock> copy = CopyOf(*copies_.Document);
        std::string what = Change();
        if (Pick(0, 1) == 1) what += ", " + Change();
        if (Pick(0, 3) == 0) {
          // The history moved meanwhile: what the step prepared no longer holds.
          doc_.SaveUndoStep();
          copies_.Save();
          what += ", recorded: " + Change();
        }
        doc_.RecordUndoStep(std::move(step));
        copies_.Record(std::move(copy));
        return "kept insertion: " + what;
      }
      case 12: {
        // Called off: the tree comes back as it was, and the history is untouched.
        TDocument::TTentativeStep step = doc_.TakeUndoStep();
        InsertedAndTakenOut();
        doc_.ForgetUndoStep(std::move(step));
        return "called-off insertion";
      }
      default:
        if (Pick(0, 3) > 0) return "nothing";
        Replace(RandomTree(rng_(), 40, 4));
        return "replace";
    }
  }

  std::mt19937 rng_{GetParam()};
  testing::TScriptedDialogs dialogs_;
  TDocument doc_{windows_, dialogs_};
  testing::TStandInWindows windows_{doc_, dialogs_};
  TCopyHistory copies_;
};

TEST_P(HistoryProperty, RestoresWhatAHistoryOfWholeCopiesRestores) {
  for (int i = 0; i < 250; ++i) {
    const std::string step = std::to_string(i) + ": " + Step();
    SCOPED_TRACE(step);
    ASSERT_EQ(Difference(doc_.Root(), *copies_.Document), "");
    ASSERT_EQ(doc_.UndoIndex(), copies_.Index());
    ASSERT_EQ(doc_.UndoCount(), copies_.Count());
    ASSERT_EQ(doc_.CanRedo(), copies_.CanRedo());
    // Every state kept, whole or as a delta, reads as its copy.
    for (int slot = 1; slot <= doc_.UndoCount(); ++slot) {
      if (!doc_.UndoSlot(slot)->Readable) continue;
      ASSERT_EQ(Difference(*TreeFromImage(doc_.UndoImage(slot)), *copies_.Slot(slot)), "")
          << "slot " << slot;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HistoryProperty, ::testing::Range(1u, 13u));

}  // namespace
}  // namespace velmora
