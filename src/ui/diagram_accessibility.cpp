#include "ui/diagram_accessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "document/element_outline.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "ui/diagram_window.h"

namespace velmora {

namespace {

// The actions of an item beside Qt's "SetFocus" (which selects it).
QString EditAction() {
  return QStringLiteral("edit");
}
QString DeleteAction() {
  return QStringLiteral("delete");
}

QRect ScreenRect(TForm1& window, const TElement& e) {
  std::optional<TRect> r;
  try {
    r = window.ElementRect(e);
  } catch (const std::bad_alloc&) {
    return {};
  }
  if (!r) return {};
  const TRect shown = window.WindowRect(*r);
  const QPoint topLeft = window.viewport()->mapToGlobal(QPoint(shown.Left, shown.Top));
  return {topLeft, QSize(shown.Right - shown.Left + 1, shown.Bottom - shown.Top + 1)};
}

// One element of the diagram as an item of the window's tree.
class TElementItem final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TElementItem(TDiagramAccessibility& tree, const TElement& element)
      : tree_(tree), window_(&tree.Window()), element_(&element) {}

  bool isValid() const override { return window_ && tree_.Outline().Contains(element_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->window()->windowHandle() : nullptr; }

  QAccessibleInterface* parent() const override {
    if (!isValid()) return nullptr;
    if (const TElement* above = tree_.Outline().Parent(*element_)) return tree_.ItemFor(above);
    return QAccessible::queryAccessibleInterface(window_.data());
  }
  int childCount() const override {
    return isValid() ? static_cast<int>(tree_.Outline().Children(*element_).size()) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    if (!isValid()) return nullptr;
    const auto below = tree_.Outline().Children(*element_);
    if (index < 0 || index >= static_cast<int>(below.size())) return nullptr;
    return tree_.ItemFor(below[static_cast<size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!isValid() || !child) return -1;
    const auto below = tree_.Outline().Children(*element_);
    for (size_t i = 0; i < below.size(); ++i) {
      if (tree_.ItemFor(below[i]) == child) return static_cast<int>(i);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return QString::fromStdString(SpokenName(*element_, tree_.Outline().Parent(*element_)));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return isValid() ? ScreenRect(*window_, *element_) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::TreeItem; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const TDisplayOptions& options = window_->Options();
    s.selectable = true;
    s.focusable = true;
    s.selected = options.IsSelected(element_);
    s.focused = s.selected && options.CurrentSelection() == element_ && window_->hasFocus();
    const TBlock* block = AsBlock(element_);
    const bool minimized = block && options.IsMinimized(block);
    s.expandable = minimized || childCount() > 0;
    s.collapsed = minimized;
    s.expanded = s.expandable && !minimized;
    const QRect shown = rect();
    s.offscreen = shown.isEmpty() || !QRect(window_->viewport()->mapToGlobal(QPoint(0, 0)),
                                            window_->viewport()->size())
                                          .intersects(shown);
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  // ---- Actions ----
  QStringList actionNames() const override {
    return {setFocusAction(), EditAction(), DeleteAction()};
  }
  QString localizedActionName(const QString& name) const override {
    if (name == EditAction())
      return QCoreApplication::translate("velmora::TForm1", "Text bearbeiten");
    if (name == DeleteAction()) return QCoreApplication::translate("velmora::TForm1", "Löschen");
    if (name == setFocusAction())
      return QCoreApplication::translate("velmora::TForm1", "Auswählen");
    return {};
  }
  QString localizedActionDescription(const QString& name) const override {
    return localizedActionName(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == EditAction()) return {QStringLiteral("Return")};
    if (name == DeleteAction()) return {QStringLiteral("Delete")};
    return {};
  }
  void doAction(const QString& name) override {
    if (!isValid()) return;
    // The call comes from the screen reader's message: the text prompt and the questions run
    // their own event loops, so the command waits until that message is answered. By then the
    // element may be gone: its item is unregistered with it.
    const QAccessible::Id id = QAccessible::uniqueId(this);
    QPointer<TForm1> window = window_;
    TElement* element = const_cast<TElement*>(element_);
    QTimer::singleShot(0, window_.data(), [window, id, element, name] {
      if (!window || QAccessible::accessibleInterface(id) == nullptr) return;
      window->Guarded([&] {
        window->setFocus();
        window->Commands().SelectOnly(element);
        window->RepaintNow();
        if (name == EditAction()) window->Commands().Textbearbeiten();
        if (name == DeleteAction()) window->Commands().Loeschen();
      });
    });
  }

 private:
  TDiagramAccessibility& tree_;
  QPointer<TForm1> window_;
  const TElement* element_;
};

// The diagram window itself: a tree whose one top item is the block it shows.
class TDiagramWindowAccessible final : public QAccessibleWidget {
 public:
  explicit TDiagramWindowAccessible(TForm1* window)
      : QAccessibleWidget(window, QAccessible::Tree), window_(window) {}

  int childCount() const override { return Top() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override { return index == 0 ? Top() : nullptr; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child == Top() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* top = Top();
    if (!top || !top->rect().contains(x, y)) return nullptr;
    return top;
  }
  QAccessibleInterface* focusChild() const override {
    if (!window_->hasFocus()) return nullptr;
    return window_->Accessibility().SelectedItem();
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString caption = window_->windowTitle();
      if (caption.isEmpty()) return QCoreApplication::translate("velmora::TForm1", "Diagramm");
      return QCoreApplication::translate("velmora::TForm1", "Diagramm: %1").arg(caption);
    }
    return QAccessibleWidget::text(t);
  }

 private:
  QAccessibleInterface* Top() const {
    TBlock* shown = window_->ShownBlock();
    return shown ? window_->Accessibility().ItemFor(shown) : nullptr;
  }

  TForm1* window_;
};

QAccessibleInterface* DiagramAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(TForm1::staticMetaObject.className())) {
    if (auto* window = qobject_cast<TForm1*>(object)) return new TDiagramWindowAccessible(window);
  }
  return nullptr;
}

}  // namespace

void InstallDiagramAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(DiagramAccessibleFactory);
    return true;
  }();
  (void)installed;
}

TDiagramAccessibility::TDiagramAccessibility(TForm1& window) : window_(window) {}

TDiagramAccessibility::~TDiagramAccessibility() {
  Reset();
}

TDiagramAccessibility::TShape TDiagramAccessibility::CurrentShape() const {
  TShape shape;
  shape.Version = window_.Document().StateVersion();
  shape.Shown = window_.ShownBlock();
  const TDisplayOptions& options = window_.Options();
  for (int i = 1; i <= options.MinimizedCount(); ++i)
    shape.Minimized.push_back(options.MinimizedSlot(i));
  return shape;
}

const TElementOutline& TDiagramAccessibility::Outline() {
  TShape shape = CurrentShape();
  if (!outline_ || outline_shape_ != shape) {
    outline_.emplace(*window_.ShownBlock(), window_.Options());
    outline_shape_ = std::move(shape);
  }
  return *outline_;
}

QAccessibleInterface* TDiagramAccessibility::ItemFor(const TElement* e) {
  if (!e || !Outline().Contains(e)) return nullptr;
  if (const auto it = items_.find(e); it != items_.end()) {
    return QAccessible::accessibleInterface(it->second);
  }
  auto* item = new TElementItem(*this, *e);
  items_[e] = QAccessible::registerAccessibleInterface(item);
  return item;
}

QAccessibleInterface* TDiagramAccessibility::SelectedItem() {
  return ItemFor(window_.Options().CurrentSelection());
}

void TDiagramAccessibility::Changed() {
  if (!QAccessible::isActive() || !window_.ShownBlock()) return;
  const bool reshaped = outline_shape_ && *outline_shape_ != CurrentShape();
  if (reshaped) {
    QAccessibleEvent event(&window_, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
    if (QAccessibleInterface* item = SelectedItem()) {
      QAccessibleEvent named(item, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&named);
    }
  }
  const TElement* sel = window_.Options().CurrentSelection();
  if (sel != announced_) Announce(sel);
}

void TDiagramAccessibility::Announce(const TElement* selection) {
  if (QAccessibleInterface* old = ItemFor(announced_)) {
    QAccessible::State changed;
    changed.selected = true;
    changed.focused = true;
    QAccessibleStateChangeEvent event(old, changed);
    QAccessible::updateAccessibility(&event);
  }
  announced_ = selection;
  QAccessibleInterface* item = ItemFor(selection);
  if (!item) return;
  QAccessible::State changed;
  changed.selected = true;
  QAccessibleStateChangeEvent selected(item, changed);
  QAccessible::updateAccessibility(&selected);
  if (window_.hasFocus()) {
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
  QAccessibleEvent moved(item, QAccessible::Selection);
  QAccessible::updateAccessibility(&moved);
}

void TDiagramAccessibility::FocusIn() {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* item = SelectedItem()) {
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

void TDiagramAccessibility::Forget(const std::unordered_set<const TElement*>& freed) {
  if (freed.contains(announced_)) announced_ = nullptr;
  for (auto it = items_.begin(); it != items_.end();) {
    if (freed.contains(it->first)) {
      QAccessible::deleteAccessibleInterface(it->second);
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
  outline_.reset();
  outline_shape_.reset();
}

void TDiagramAccessibility::Reset() {
  for (const auto& [element, id] : items_) QAccessible::deleteAccessibleInterface(id);
  items_.clear();
  outline_.reset();
  outline_shape_.reset();
  announced_ = nullptr;
}

}  // namespace velmora
