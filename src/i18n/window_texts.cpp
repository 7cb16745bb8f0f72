// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i18n/window_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>

#include <span>

#include "ui/plain_text.h"

namespace quendrel::i18n {
namespace {

// How one kind of component holds a single text property.
struct TextProperty {
  // Must be asked before the other two: they cast without a check and rely on its yes.
  bool (*has)(QObject*);
  QString (*get)(QObject*);
  void (*set)(QObject*, const QString&);
};

// The getter and setter are template arguments, not function parameters, so the lambdas capture
// nothing and convert to the plain function pointers the struct holds.
template <typename T, QString (T::*Get)() const, void (T::*Set)(const QString&)>
constexpr TextProperty Plain() {
  return {[](QObject* c) { return qobject_cast<T*>(c) != nullptr; },
          [](QObject* c) { return (static_cast<T*>(c)->*Get)(); },
          [](QObject* c, const QString& text) { (static_cast<T*>(c)->*Set)(text); }};
}

// The tab widget that shows this component as one of its pages, if any.
QTabWidget* TabsOfPage(QObject* c) {
  // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
  // grandparent. The final indexOf rules out a child of the stack that is not a page.
  auto* page = qobject_cast<QWidget*>(c);
  auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
  auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

constexpr TextProperty kTabPage{[](QObject* c) { return TabsOfPage(c) != nullptr; },
                                [](QObject* c) {
                                  QTabWidget* tabs = TabsOfPage(c);
                                  return tabs->tabText(tabs->indexOf(static_cast<QWidget*>(c)));
                                },
                                [](QObject* c, const QString& text) {
                                  QTabWidget* tabs = TabsOfPage(c);
                                  tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(c)), text);
                                }};

// A label placed by hand is sized to its text; it stays so with a new text.
constexpr TextProperty kLabel{[](QObject* c) { return qobject_cast<QLabel*>(c) != nullptr; },
                              [](QObject* c) { return static_cast<QLabel*>(c)->text(); },
                              [](QObject* c, const QString& text) {
                                auto* label = static_cast<QLabel*>(c);
                                // Has to be measured before setText, which changes the size hint.
                                // A label whose size differs from its hint, for example one
                                // stretched by a layout, keeps its size.
                                const bool fitted = label->size() == label->sizeHint();
                                label->setText(text);
                                if (fitted) label->adjustSize();
                              }};

// An action without a tool tip of its own offers its text as one; that is no hint.
QString ActionHint(QObject* c) {
  auto* action = static_cast<QAction*>(c);
  // A bare action with the same text and icon text yields the tool tip Qt would derive by itself.
  // A tip equal to that counts as none, even if it was set explicitly.
  QAction plain;
  plain.setText(action->text());
  plain.setIconText(action->iconText());
  return action->toolTip() == plain.toolTip() ? QString() : ui::ToolTipText(action->toolTip());
}

// A hint is shown as written, whatever it holds.
constexpr TextProperty kActionHint{
    [](QObject* c) { return qobject_cast<QAction*>(c) != nullptr; }, ActionHint,
    [](QObject* c, const QString& text) { static_cast<QAction*>(c)->setToolTip(ui::PlainToolTip(text)); }};

constexpr TextProperty kWidgetHint{
    [](QObject* c) { return qobject_cast<QWidget*>(c) != nullptr; },
    [](QObject* c) { return ui::ToolTipText(static_cast<QWidget*>(c)->toolTip()); },
    [](QObject* c, const QString& text) { static_cast<QWidget*>(c)->setToolTip(ui::PlainToolTip(text)); }};

// The first kind a component belongs to decides what its caption is; a tab
// page may be any widget, so it comes first.
constexpr TextProperty kCaptionKinds[] = {
    kTabPage,
    Plain<QMenu, &QMenu::title, &QMenu::setTitle>(),
    Plain<QAction, &QAction::text, &QAction::setText>(),
    kLabel,
    Plain<QAbstractButton, &QAbstractButton::text, &QAbstractButton::setText>(),
    Plain<QGroupBox, &QGroupBox::title, &QGroupBox::setTitle>(),
};

constexpr TextProperty kHintKinds[] = {
    kActionHint,
    kWidgetHint,
};

struct SingleProperty {
  const char* name;
  std::span<const TextProperty> kinds;
};

constexpr SingleProperty kSingleProperties[] = {
    {"Caption", kCaptionKinds},
    {"Hint", kHintKinds},
};

// Takes the first match in table order: a QLabel used as a tab page gets the tab's text as its
// caption, not its own. Null means the component lacks this property, as a combo box outside a tab
// widget lacks a caption.
const TextProperty* KindOf(std::span<const TextProperty> kinds, QObject* c) {
  for (const TextProperty& kind : kinds)
    if (kind.has(c)) return &kind;
  return nullptr;
}

// A numbered list of texts; count is 0 for a component of another kind.
struct TextList {
  const char* name;
  // Follows the index in the key: "Items", 0 and ".Caption" make "Items.0.Caption".
  const char* suffix;
  int (*count)(QObject*);
  QString (*get)(QObject*, int);
  void (*set)(QObject*, int, const QString&);
};

template <typename T>
T* As(QObject* c) {
  return static_cast<T*>(c);
}

// A text box holds no line until it holds some text.
int LineCount(QObject* c) {
  // An empty document still has one block, so blockCount alone would report a line. Empty lines
  // among others do count: "a", "" and "b" give 3.
  auto* memo = qobject_cast<QPlainTextEdit*>(c);
  return memo && !memo->toPlainText().isEmpty() ? memo->blockCount() : 0;
}

void ReplaceLine(QObject* c, int n, const QString& text) {
  // The cursor starts at the head of the block and selects to its end, without the paragraph
  // break, so insertText overwrites just this line. A line break inside the new text would add a
  // block and shift the numbers of later lines.
  QTextCursor cursor(As<QPlainTextEdit>(c)->document()->findBlockByNumber(n));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(text);
}

template <typename T>
int CountOf(QObject* c, int (T::*count)() const) {
  // A component of another type gives 0, which keeps the loop in WindowTexts from reaching the
  // unchecked casts of the getters and setters.
  auto* list = qobject_cast<T*>(c);
  return list ? (list->*count)() : 0;
}

// Two rows named "Items" and a third with a suffix cannot clash, since one component is a combo
// box, a list widget or a tree widget. A tree widget matches two rows and lists its items before
// its columns.
constexpr TextList kTextLists[] = {
    {"Lines", "", LineCount,
     [](QObject* c, int n) { return As<QPlainTextEdit>(c)->document()->findBlockByNumber(n).text(); },
     ReplaceLine},
    {"Items", "", [](QObject* c) { return CountOf<QComboBox>(c, &QComboBox::count); },
     [](QObject* c, int n) { return As<QComboBox>(c)->itemText(n); },
     [](QObject* c, int n, const QString& text) { As<QComboBox>(c)->setItemText(n, text); }},
    {"Items", "", [](QObject* c) { return CountOf<QListWidget>(c, &QListWidget::count); },
     [](QObject* c, int n) { return As<QListWidget>(c)->item(n)->text(); },
     [](QObject* c, int n, const QString& text) { As<QListWidget>(c)->item(n)->setText(text); }},
    {"Items", ".Caption", [](QObject* c) { return CountOf<QTreeWidget>(c, &QTreeWidget::topLevelItemCount); },
     [](QObject* c, int n) { return As<QTreeWidget>(c)->topLevelItem(n)->text(0); },
     [](QObject* c, int n, const QString& text) { As<QTreeWidget>(c)->topLevelItem(n)->setText(0, text); }},
    {"Columns", ".Caption", [](QObject* c) { return CountOf<QTreeWidget>(c, &QTreeWidget::columnCount); },
     [](QObject* c, int n) { return As<QTreeWidget>(c)->headerItem()->text(n); },
     [](QObject* c, int n, const QString& text) { As<QTreeWidget>(c)->headerItem()->setText(n, text); }},
};

// Layouts only place the controls; the toolkit names some of its own.
bool IsComponent(const QObject* object) {
  const QString name = object->objectName();
  return !name.isEmpty() && !name.startsWith("qt_") && !qobject_cast<const QLayout*>(object);
}

void CollectComponents(const QObject* parent, QList<QObject*>& components) {
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // A menu is a window to Qt as well, hence the exception. Skipping here drops the other
    // window's whole subtree.
    if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) continue;
    if (IsComponent(child)) components << child;
    // Descends even into children that were not listed, because named components may sit below
    // unnamed ones or "qt_" parts. A parent comes before its own descendants.
    CollectComponents(child, components);
  }
}

}  // namespace

QList<QObject*> Components(QWidget* window) {
  QList<QObject*> components;
  CollectComponents(window, components);
  return components;
}

QString Caption(QObject* component) {
  const TextProperty* kind = KindOf(kCaptionKinds, component);
  return kind ? kind->get(component) : QString();
}

QList<WindowText> WindowTexts(QWidget* window) {
  const QString windowName = window->objectName();
  // The window's title is added by hand, as Components yields descendants and not the window
  // itself.
  QList<WindowText> texts{{windowName + ".Caption", window->windowTitle(), false,
                           [window](const QString& text) { window->setWindowTitle(text); }}};
  for (QObject* c : Components(window)) {
    const QString prefix = windowName + '.' + c->objectName() + '.';
    for (const SingleProperty& property : kSingleProperties) {
      const TextProperty* kind = KindOf(property.kinds, c);
      if (!kind) continue;
      // The closure keeps the bare component pointer, so it may be called only while that
      // component exists. An empty caption or hint is added too, with listEntry false.
      texts.append({prefix + property.name, kind->get(c), false,
                    [c, set = kind->set](const QString& text) { set(c, text); }});
    }
    for (const TextList& list : kTextLists) {
      const int count = list.count(c);
      for (int n = 0; n < count; ++n) {
        // The position is captured by value, so entries must not be removed or reordered between
        // gathering and replacing. The second entry of ColorCB1 in Form2 gets the key
        // "Form2.ColorCB1.Items.1".
        texts.append({prefix + list.name + '.' + QString::number(n) + list.suffix, list.get(c, n), true,
                      [c, n, set = list.set](const QString& text) { set(c, n, text); }});
      }
    }
  }
  return texts;
}

}  // namespace quendrel::i18n
