// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/game_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QPointer>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "app/accessible_texts.h"
#include "app/game_window.h"
#include "app/panel_view.h"
#include "i18n/desktop_language.h"
#include "render/panel_buttons.h"

namespace quendrel::app {
namespace {

// The parts of the panel besides its buttons (render::PanelButton 1 .. 6).
enum PanelPart : int {
  // The three numbers must stay consecutive and in the order of the layout's FieldRects, because
  // PictureRect subtracts kBallsCounter to get the index: kScoreCounter gives 13 - 11 = 2. They
  // must also differ from the button numbers, since buttons and numbers share the same maps, keyed
  // by part.
  kBallsCounter = 11,
  kLevelCounter = 12,
  kScoreCounter = 13,
  kPreview = 20,
};
constexpr std::array<int, 3> kCounters{kBallsCounter, kLevelCounter, kScoreCounter};

// Relies on the panel buttons being numbered without a gap from kAboutButton to kPlayButton.
bool IsButton(int part) { return part >= render::kAboutButton && part <= render::kPlayButton; }

// Null when the view's top-level window is not a TForm1, so callers check the result or ask
// isValid first.
TForm1* GameWindowOf(const QWidget* view) { return qobject_cast<TForm1*>(view->window()); }

// Passes width and height rather than the far corner, because QRect's corner form counts the
// corner as inside and would come out one pixel larger.
QRect ToQRect(const render::Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// A number as the language in use writes it ("1,240", "1.240").
QString Number(const TForm1& form, std::int32_t value) {
  // The built-in language has no locale to look up. It gets the empty string, as does a language
  // without a known locale, and both are then written the English way.
  const QString locale = form.GameState.Lang == game::kBuiltInLanguage
                             ? QString()
                             : i18n::LocaleOfLanguage(QString::fromStdString(form.GameState.Lang));
  return (locale.isEmpty() ? QLocale(QLocale::English) : QLocale(locale)).toString(value);
}

// Anything that is not balls or level falls through to the score, so a button or the preview must
// be filtered out before the call.
std::int32_t CounterValue(const TForm1& form, int part) {
  switch (part) {
    case kBallsCounter:
      return form.GameState.Balls;
    case kLevelCounter:
      return form.GameState.Level;
    default:
      return form.GameState.Score;
  }
}

// The caption of a number: the translatable words the panel picture shows.
QString CounterCaption(const TForm1& form, int part) {
  // The label numbers do not follow the order of the parts: Label3 is the level and Label2 the
  // score.
  switch (part) {
    case kBallsCounter:
      return form.Label1->text();
    case kLevelCounter:
      return form.Label3->text();
    default:
      return form.Label2->text();
  }
}

// The colour names must stand on consecutive lines of the message list: colour 1 is line
// kFirstColourName, colour 9 the line eight further on. A value outside 1 to 9 gives an empty name
// instead of an unrelated message.
QString ColourName(const TForm1& form, std::int32_t colour) {
  if (colour < 1 || colour > 9) return QString();
  return form.MessageText(kFirstColourName + colour - 1);
}

// Buttons borrow the text of their menu items, so a translated menu renames them too. A number's
// name includes its current value, so the name changes whenever the value does.
QString PartName(const TForm1& form, int part) {
  switch (part) {
    case render::kAboutButton:
      return form.MenuAbout->text();
    case render::kHelpButton:
      return form.MenuHelp->text();
    case render::kSoundButton:
      return form.MenuSound->text();
    case render::kOptionsButton:
      return form.MenuOptions->text();
    case render::kExitButton:
      return form.MenuExit->text();
    case render::kPlayButton:
      return form.MenuPlay->text();
    case kPreview: {
      // While the preview is switched off, its colours are not told either; a screen reader gets
      // no more than the picture shows.
      if (!form.PreviewShown()) return form.MessageText(kPreviewHidden);
      const auto& next = form.Core.NextTriple;
      // One arg call with three strings fills the places in a single pass, so a percent sign in a
      // translated colour name is not taken for a further place.
      return form.MessageText(kPreviewName)
          .arg(ColourName(form, next[0]), ColourName(form, next[1]), ColourName(form, next[2]));
    }
    default:
      return CounterCaption(form, part) + ' ' + Number(form, CounterValue(form, part));
  }
}

QString PartDescription(const TForm1& form, int part) {
  switch (part) {
    case render::kAboutButton:
      return form.MessageText(kAboutDescription);
    case render::kHelpButton:
      return form.MessageText(kHelpDescription);
    case render::kSoundButton:
      return form.MessageText(kSoundDescription);
    case render::kOptionsButton:
      return form.MessageText(kOptionsDescription);
    case render::kExitButton:
      return form.MessageText(kExitDescription);
    case render::kPlayButton: {
      // The play button's description follows the game status: resume when paused, stop when
      // playing, play otherwise. This is how a change of status reaches PanelAccessible::Collect
      // as a changed description.
      const std::string& status = form.GameState.GameStatus;
      if (status == game::kPaused) return form.MessageText(kResumeDescription);
      return form.MessageText(status == game::kPlay ? kStopDescription : kPlayDescription);
    }
    default:
      return QString();
  }
}

// One part of the panel: a button, a number or the preview. It has no
// object of its own; the panel's interface makes it and the cache owns it.
class PanelPartAccessible : public QAccessibleInterface,
                            public QAccessibleActionInterface,
                            public QAccessibleValueInterface {
 public:
  PanelPartAccessible(PanelView* view, int part) : view_(view), part_(part) {}

  // The view is held through a QPointer, which turns null when the view is destroyed. A screen
  // reader may still hold the part then, so the methods that need the view or its window test this
  // first.
  bool isValid() const override { return view_ && GameWindowOf(view_); }
  // With no object of its own, a part cannot be the target of an event; its changes are sent for
  // the panel together with a child index.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QAccessible::Role role() const override {
    if (IsButton(part_)) return QAccessible::Button;
    return part_ == kPreview ? QAccessible::Graphic : QAccessible::StaticText;
  }

  QString text(QAccessible::Text t) const override {
    const TForm1* form = isValid() ? GameWindowOf(view_) : nullptr;
    if (!form) return QString();
    switch (t) {
      case QAccessible::Name:
        return PartName(*form, part_);
      case QAccessible::Description:
        return PartDescription(*form, part_);
      case QAccessible::Value:
        // The value as text is grouped for the language in use, while currentValue gives the bare
        // integer.
        return IsButton(part_) || part_ == kPreview ? QString() : Number(*form, CounterValue(*form, part_));
      default:
        return QString();
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return QRect();
    // Three systems of coordinates are passed here: the panel picture, the view at its present
    // size, then the screen. Mapping to the screen only moves the corner, so the size is taken
    // from the view's rectangle.
    const QRect inView = view_->WidgetFromPicture(PictureRect());
    return QRect(view_->mapToGlobal(inView.topLeft()), inView.size());
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    const QRect r = PictureRect();
    // A part with an empty rectangle in the layout cannot be seen, and childAt passes over parts
    // marked invisible.
    if (!view_->isVisible() || r.width() <= 0 || r.height() <= 0) state.invisible = true;
    if (IsButton(part_)) {
      state.focusable = true;
      state.focused = view_->FocusedButton() == part_;
      state.hotTracked = GameWindowOf(view_)->Buttons.HotButton == part_;
    } else {
      state.readOnly = true;
    }
    return state;
  }

  // The casts are needed because the result is a void pointer: with several base classes, each
  // base may lie at its own address within the object. Buttons offer actions and counters a value;
  // the preview offers neither.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && IsButton(part_))
      return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::ValueInterface && !IsButton(part_) && part_ != kPreview) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return nullptr;
  }

  // --- a button's actions ---
  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  // The action interface is handed out for buttons alone, so part_ is a button number here. A name
  // that is neither action does nothing.
  void doAction(const QString& name) override {
    if (!isValid()) return;
    if (name == pressAction()) view_->PressLater(part_);
    if (name == setFocusAction()) view_->FocusButton(part_);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList();
  }

  // --- a number's value ---
  QVariant currentValue() const override {
    const TForm1* form = isValid() ? GameWindowOf(view_) : nullptr;
    return form ? QVariant(CounterValue(*form, part_)) : QVariant();
  }
  void setCurrentValue(const QVariant&) override {}
  // The upper bound is that of the 32-bit integers in which the counters are handed over.
  QVariant maximumValue() const override { return QVariant(INT32_MAX); }
  QVariant minimumValue() const override { return QVariant(0); }
  QVariant minimumStepSize() const override { return QVariant(1); }

  int part() const { return part_; }

 private:
  // Callers must have checked isValid, as neither the view nor the window is tested here. Buttons
  // take their place from the view's layout, the numbers and the preview from the window's panel
  // layout.
  QRect PictureRect() const {
    const TForm1* form = GameWindowOf(view_);
    if (IsButton(part_)) return ToQRect(render::PanelButtons::ButtonRect(view_->Layout(), part_));
    if (part_ == kPreview) return ToQRect(form->Panel.Layout.PreviewArea);
    return ToQRect(form->Panel.Layout.FieldRects[part_ - kBallsCounter]);
  }

  QPointer<PanelView> view_;
  int part_;
};

// What a part said last, to tell a screen reader only about changes.
struct Said {
  QString name;
  QString description;
  // Stays invalid for buttons and the preview, which is how Collect knows to report no value for
  // them.
  QVariant value;
};

class PanelAccessible : public QAccessibleWidget {
 public:
  explicit PanelAccessible(PanelView* view) : QAccessibleWidget(view, QAccessible::Pane) {}
  ~PanelAccessible() override {
    // The parts have no object whose destruction would make Qt's cache drop them, so they are
    // deleted here by their ids.
    for (const auto& [part, id] : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  PanelView* view() const { return static_cast<PanelView*>(widget()); }

  // The buttons in their focus order, then the numbers, then the preview.
  std::vector<int> Parts() const {
    // A part's position in this list is its child index. child, indexOfChild and Collect all count
    // by it: with six buttons, the numbers are children 6 to 8 and the preview is child 9.
    std::vector<int> parts = view()->FocusOrder();
    parts.insert(parts.end(), kCounters.begin(), kCounters.end());
    parts.push_back(kPreview);
    return parts;
  }

  QString text(QAccessible::Text t) const override {
    const TForm1* form = GameWindowOf(view());
    // A name set on the widget itself goes before the one from the message list.
    if (t == QAccessible::Name && form && view()->accessibleName().isEmpty())
      return form->MessageText(kPanelName);
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return static_cast<int>(Parts().size()); }

  QAccessibleInterface* child(int index) const override {
    const std::vector<int> parts = Parts();
    if (index < 0 || index >= static_cast<int>(parts.size())) return nullptr;
    return PartInterface(parts[index]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<int> parts = Parts();
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
      // Looks only among the parts already made and makes none: an interface that was never handed
      // out cannot be the one asked about.
      const auto found = ids_.find(parts[i]);
      if (found != ids_.end() && QAccessible::accessibleInterface(found->second) == child) return i;
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // The buttons come first, as the pointer finds them.
    for (int i = 0; i < childCount(); ++i) {
      // The position is in screen coordinates, like the rectangle of a part, so the two compare
      // directly.
      QAccessibleInterface* part = child(i);
      if (part && !part->state().invisible && part->rect().contains(x, y)) return part;
    }
    return nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    const int button = view()->FocusedButton();
    return button ? PartInterface(button) : nullptr;
  }

  // What changed since the last call.
  void Collect(std::vector<AccessibleChange>& changes) {
    QObject* object = view();
    const std::vector<int> parts = Parts();
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
      QAccessibleInterface* part = PartInterface(parts[i]);
      Said now{part->text(QAccessible::Name), part->text(QAccessible::Description), QVariant()};
      // Only the three counters have a value interface. The bare number is compared, so another
      // way of writing it in a new language is a change of name, not of value.
      if (auto* value = part->valueInterface()) now.value = value->currentValue();
      const auto last = said_.find(parts[i]);
      const bool first = last == said_.end();
      // On the first call a part reports its name, and a counter also its value, but no
      // description. Later, a score going from 1240 to 1250 gives two changes, since the name
      // "Score 1,240" contains the number as well.
      if (first || last->second.name != now.name)
        changes.push_back({QAccessible::NameChanged, object, i, {}});
      if (!first && last->second.description != now.description) {
        changes.push_back({QAccessible::DescriptionChanged, object, i, {}});
      }
      if (now.value.isValid() && (first || last->second.value != now.value)) {
        changes.push_back({QAccessible::ValueChanged, object, i, now.value});
      }
      // Stored only after the comparisons above, which still read the old entry through the
      // iterator.
      said_[parts[i]] = now;
    }
  }

 private:
  // Makes a part when it is first asked for and hands it to Qt's cache; the id kept here finds the
  // same interface again. indexOfChild depends on this, as it compares pointers.
  QAccessibleInterface* PartInterface(int part) const {
    const auto found = ids_.find(part);
    if (found != ids_.end()) return QAccessible::accessibleInterface(found->second);
    auto* made = new PanelPartAccessible(view(), part);
    ids_[part] = QAccessible::registerAccessibleInterface(made);
    return made;
  }

  // Mutable because const methods such as child and focusChild may have to make a part.
  mutable std::map<int, QAccessible::Id> ids_;
  std::map<int, Said> said_;
};

// The number of balls lying in the well.
int BallsInWell(const TForm1& form) {
  int count = 0;
  for (int i = 1; i <= game::kColumns; ++i) {
    for (int j = 1; j <= game::kRows; ++j) {
      const std::int32_t cell = form.Core.Well(i, j);
      // Columns and rows count from 1. Cells outside the playing field are skipped, and so are
      // values that are not one of the nine ball colours.
      if (game::IsPlayingField(i, j) && cell >= 1 && cell <= 9) ++count;
    }
  }
  return count;
}

class WellAccessible : public QAccessibleWidget {
 public:
  explicit WellAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    const TForm1* form = GameWindowOf(widget());
    if (!form) return QAccessibleWidget::text(t);
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return form->MessageText(kWellName);
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
      // The first place takes the number of balls and the second the level, so a ball landing or a
      // new level changes the description and is reported by Collect.
      return form->MessageText(kWellDescription)
          .arg(Number(*form, BallsInWell(*form)), Number(*form, form->GameState.Level));
    }
    return QAccessibleWidget::text(t);
  }

  void Collect(std::vector<AccessibleChange>& changes) {
    const QString name = text(QAccessible::Name);
    const QString description = text(QAccessible::Description);
    // The remembered texts start empty, so the first call reports the name and, unlike the panel's
    // parts, the description too, as long as they are not empty.
    if (name != said_.name) changes.push_back({QAccessible::NameChanged, widget(), -1, {}});
    if (description != said_.description)
      changes.push_back({QAccessible::DescriptionChanged, widget(), -1, {}});
    said_ = {name, description, QVariant()};
  }

 private:
  Said said_;
};

QAccessibleInterface* GameInterfaces(const QString& key, QObject* object) {
  // Qt passes the class name with its namespaces, so it is compared with the meta-object's own
  // name rather than a written-out one.
  if (key == QLatin1String(PanelView::staticMetaObject.className())) {
    return new PanelAccessible(static_cast<PanelView*>(object));
  }
  // The well's view is a plain picture view, known by its component name.
  if (key == QLatin1String(ImageView::staticMetaObject.className()) && object->objectName() == "les1") {
    return new WellAccessible(static_cast<QWidget*>(object));
  }
  // Null leaves the object to Qt's other factories, so other picture views keep their ordinary
  // interface.
  return nullptr;
}

}  // namespace

void InstallGameAccessibility() {
  // The initialiser of a static local runs once, so further game windows do not install the
  // factory again. Qt keeps the interface it first makes for an object, so this has to run before
  // anything asks for one of the views; TForm1 calls it before building them.
  static const bool installed = [] {
    QAccessible::installFactory(GameInterfaces);
    return true;
  }();
  (void)installed;
}

std::vector<AccessibleChange> TakeGameChanges(QWidget* panel, QWidget* well) {
  std::vector<AccessibleChange> changes;
  // The cast gives null for a view with some other interface, or none, and that view then adds no
  // changes. Taking the changes also uses them up: what is returned here is not sent by a later
  // NotifyGameChanged.
  if (auto* p = dynamic_cast<PanelAccessible*>(QAccessible::queryAccessibleInterface(panel)))
    p->Collect(changes);
  if (auto* w = dynamic_cast<WellAccessible*>(QAccessible::queryAccessibleInterface(well)))
    w->Collect(changes);
  return changes;
}

void NotifyGameChanged(QWidget* panel, QWidget* well) {
  // Returns before the changes are taken, so the remembered texts stay as they were, and whatever
  // differs from them is reported once a screen reader listens.
  if (!QAccessible::isActive()) return;
  for (const AccessibleChange& change : TakeGameChanges(panel, well)) {
    if (change.type == QAccessible::ValueChanged) {
      // A changed value needs its own event class, which carries the new value along. The event
      // can live on the stack because updateAccessibility does not take ownership of it.
      QAccessibleValueChangeEvent event(change.object, change.value);
      event.setChild(change.child);
      QAccessible::updateAccessibility(&event);
    } else {
      QAccessibleEvent event(change.object, change.type);
      event.setChild(change.child);
      QAccessible::updateAccessibility(&event);
    }
  }
}

}  // namespace quendrel::app
