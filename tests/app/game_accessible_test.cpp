// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the game window's painted parts: the side
// panel's buttons, numbers and preview, and the well; the keyboard on the
// panel's buttons.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/application.h"
#include "app/game_accessible.h"
#include "app/game_window.h"
#include "app/image_view.h"
#include "app/panel_view.h"
#include "render/panel_buttons.h"
#include "scratch_program.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

struct GameAccessibleTest : ::testing::Test {
  GameAccessibleTest() {
    form1 = windows.Form1.get();
    form1->setWait([](int) {});
    form1->setConfirmStop([] { return true; });
    panel = static_cast<PanelView*>(form1->Image2);
  }
  std::vector<AccessibleChange> Changes() const { return TakeGameChanges(form1->Image2, form1->les1); }
  void ShowActive() {
    form1->show();
    QApplication::setActiveWindow(form1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
  }
  QAccessibleInterface* Panel() const { return QAccessible::queryAccessibleInterface(form1->Image2); }
  QAccessibleInterface* Part(int index) const { return Panel()->child(index); }
  std::vector<int> Order() const { return render::PanelButtons::ReadingOrder(form1->Panel.Startup); }
  // Where a rectangle of the panel picture is on the screen.
  QRect OnScreen(const render::Rect& r) const {
    return QRect(form1->Image2->mapToGlobal(QPoint(r.left, r.top)), QSize(r.width(), r.height()));
  }

  test::ScratchProgram folder{test::ScratchProgram::Skins::Shipped};
  Application windows;
  TForm1* form1 = nullptr;
  PanelView* panel = nullptr;
};

const std::map<int, std::pair<const char*, const char*>> kButtons{
    {render::kAboutButton, {"About", "Shows who made the game"}},
    {render::kHelpButton, {"Help", "Opens the help page"}},
    {render::kSoundButton, {"Sound", "Opens the sound options"}},
    {render::kOptionsButton, {"Options", "Opens the options window"}},
    {render::kExitButton, {"Exit", "Saves the best scores and ends the game"}},
    {render::kPlayButton, {"Play/Stop", "Starts a new game"}},
};

TEST_F(GameAccessibleTest, ThePanelsButtonsAreNamedDescribedAndWhereThePanelShowsThem) {
  ShowActive();
  QAccessibleInterface* panelIface = Panel();
  ASSERT_NE(panelIface, nullptr);
  EXPECT_EQ(panelIface->role(), QAccessible::Pane);
  EXPECT_EQ(panelIface->text(QAccessible::Name), "Side panel");
  // Six buttons in reading order, three numbers, the preview.
  const std::vector<int> order = Order();
  ASSERT_EQ(order.size(), 6u);
  ASSERT_EQ(panelIface->childCount(), 10);
  for (int i = 0; i < 6; ++i) {
    QAccessibleInterface* button = Part(i);
    const int k = order[i];
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button) << k;
    EXPECT_EQ(button->text(QAccessible::Name), kButtons.at(k).first) << k;
    EXPECT_EQ(button->text(QAccessible::Description), kButtons.at(k).second) << k;
    EXPECT_EQ(button->parent(), panelIface);
    EXPECT_EQ(panelIface->indexOfChild(button), i);
    const QRect where = OnScreen(render::PanelButtons::ButtonRect(form1->Panel.Startup, k));
    EXPECT_EQ(button->rect(), where) << k;
    // The pointer's place finds the button, as the panel's hit test does.
    EXPECT_EQ(panelIface->childAt(where.center().x(), where.center().y()), button) << k;
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(button->state().focusable);
    EXPECT_FALSE(button->state().focused);
    // The pointer resting on it shows the description as its tool tip.
    const QPoint inView = form1->Image2->mapFromGlobal(where.center());
    QHelpEvent help(QEvent::ToolTip, inView, where.center());
    QApplication::sendEvent(form1->Image2, &help);
    EXPECT_EQ(QToolTip::text(), kButtons.at(k).second) << k;
  }
}

TEST_F(GameAccessibleTest, TheButtonsFollowThePanelWhenItIsScaled) {
  ShowActive();
  const std::vector<int> order = Order();
  for (const qreal scale : {1.5, 2.0}) {
    form1->Image2->setViewScale(scale);
    for (int i = 0; i < 6; ++i) {
      const render::Rect& r = render::PanelButtons::ButtonRect(form1->Panel.Startup, order[i]);
      const QRectF shown(QPointF(r.left, r.top) * scale, QSizeF(r.width(), r.height()) * scale);
      const QRect inView = shown.toAlignedRect();
      EXPECT_EQ(Part(i)->rect(), QRect(form1->Image2->mapToGlobal(inView.topLeft()), inView.size()))
          << scale << " " << order[i];
      // A screen reader's point on the scaled button finds it.
      const QPoint centre = form1->Image2->mapToGlobal(inView.center());
      EXPECT_EQ(Panel()->childAt(centre.x(), centre.y()), Part(i)) << scale << " " << order[i];
    }
  }
}

TEST_F(GameAccessibleTest, APressRunsTheButtonsCommandOnceBackInTheEventLoop) {
  ShowActive();
  const std::vector<int> order = Order();
  const int play =
      static_cast<int>(std::find(order.begin(), order.end(), render::kPlayButton) - order.begin());
  QAccessibleInterface* button = Part(play);
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // A command may open a modal window: the screen reader's call returns first.
  EXPECT_EQ(form1->GameState.GameStatus, game::kStop);
  QTest::qWait(20);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  EXPECT_EQ(button->text(QAccessible::Description), "Asks to stop the running game");
  form1->Pause1Click();
  EXPECT_EQ(button->text(QAccessible::Description), "Resumes the paused game");
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QTest::qWait(20);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);  // resumed, as a click does
}

TEST_F(GameAccessibleTest, TheNumbersAreLabelledValuesThatAnnounceTheirChanges) {
  struct Counter {
    int child;
    const char* caption;
    std::int32_t game::TGameState::*field;
  };
  const Counter counters[] = {{6, "Balls", &game::TGameState::Balls},
                              {7, "Level", &game::TGameState::Level},
                              {8, "Score", &game::TGameState::Score}};
  Changes();  // what a screen reader hears first: every name
  for (const Counter& c : counters) {
    QAccessibleInterface* number = Part(c.child);
    EXPECT_EQ(number->role(), QAccessible::StaticText) << c.caption;
    ASSERT_NE(number->valueInterface(), nullptr) << c.caption;
    form1->GameState.*c.field = 1240;
    const std::vector<AccessibleChange> changes = Changes();
    EXPECT_EQ(number->text(QAccessible::Name), QString(c.caption) + " 1,240");
    EXPECT_EQ(number->valueInterface()->currentValue(), 1240) << c.caption;
    // The number's own name and value changed, and nothing else of the panel.
    std::vector<AccessibleChange> ofPanel;
    for (const AccessibleChange& change : changes) {
      if (change.object == form1->Image2) ofPanel.push_back(change);
    }
    const std::vector<AccessibleChange> expected{{QAccessible::NameChanged, form1->Image2, c.child, {}},
                                                 {QAccessible::ValueChanged, form1->Image2, c.child, 1240}};
    EXPECT_EQ(ofPanel, expected) << c.caption;
    // Nothing new, nothing said.
    EXPECT_TRUE(Changes().empty()) << c.caption;
  }
  // Written as the language in use writes numbers.
  form1->GameState.Lang = "Deutsch";
  EXPECT_EQ(Part(8)->text(QAccessible::Name), "Score 1.240");
}

TEST_F(GameAccessibleTest, ThePreviewNamesItsColoursOnlyWhileShown) {
  QAccessibleInterface* preview = Part(9);
  EXPECT_EQ(preview->role(), QAccessible::Graphic);
  form1->MenuNextPiece->setChecked(false);
  form1->Core.NextTriple = {1, 7, 9};
  EXPECT_EQ(preview->text(QAccessible::Name), "Next triple: not shown");
  form1->MenuNextPiece->setChecked(true);
  EXPECT_EQ(preview->text(QAccessible::Name), "Next triple: red, blue, joker");
  form1->Core.NextTriple = {2, 3, 8};
  EXPECT_EQ(preview->text(QAccessible::Name), "Next triple: green, yellow, brown");
  const render::Rect& area = form1->Panel.Layout.PreviewArea;
  form1->show();
  EXPECT_EQ(preview->rect().size(), QSize(area.width(), area.height()));
}

TEST_F(GameAccessibleTest, TheWellIsAPictureDescribedByItsBallsAndLevel) {
  QAccessibleInterface* well = QAccessible::queryAccessibleInterface(form1->les1);
  ASSERT_NE(well, nullptr);
  EXPECT_EQ(well->role(), QAccessible::Graphic);
  EXPECT_EQ(well->text(QAccessible::Name), "Well");
  game::TWell& cells = form1->Core.Well;
  for (int i = 1; i <= game::kColumns; ++i) {
    for (int j = 1; j <= game::kRows; ++j) cells(i, j) = game::IsPlayingField(i, j) ? 0 : game::kWall;
  }
  EXPECT_EQ(well->text(QAccessible::Description), "Well: 0 balls, level 1");
  cells(3, 19) = 1;
  cells(4, 19) = 9;  // a joker is a ball too
  cells(5, 19) = 2;
  form1->GameState.Level = 3;
  Changes();
  form1->GameState.Level = 4;
  const std::vector<AccessibleChange> changes = Changes();
  EXPECT_EQ(well->text(QAccessible::Description), "Well: 3 balls, level 4");
  EXPECT_NE(std::find(changes.begin(), changes.end(),
                      AccessibleChange{QAccessible::DescriptionChanged, form1->les1, -1, {}}),
            changes.end());
}

TEST_F(GameAccessibleTest, TabVisitsThePanelsButtonsInOrderAndSpacePressesTheFocusedOne) {
  ShowActive();
  // The game window keeps the focus it starts with: Space drops, not presses.
  EXPECT_EQ(QApplication::focusWidget(), form1);
  QTest::mouseMove(form1->les1, QPoint(10, 10));  // the pointer off the panel
  const std::vector<int> order = Order();
  QTest::keyClick(form1, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form1->Image2);
  for (int i = 0; i < 6; ++i) {
    if (i > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(panel->FocusedButton(), order[i]);
    // Lit like a button under the pointer, and focused for a screen reader.
    EXPECT_EQ(form1->Buttons.HotButton, order[i]);
    EXPECT_TRUE(Part(i)->state().focused) << i;
    EXPECT_EQ(Panel()->focusChild(), Part(i)) << i;
  }
  // Past the last button the focus leaves the panel, and the light goes.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), form1->Image2);
  EXPECT_EQ(form1->Buttons.HotButton, render::kNoButton);
  // Shift+Tab comes back onto the last one.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), form1->Image2);
  EXPECT_EQ(panel->FocusedButton(), order.back());

  // Space on the play/stop button starts a game; the game's keys still work.
  panel->FocusButton(render::kPlayButton);
  QTest::keyClick(form1->Image2, Qt::Key_Space);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
  QTest::keyClick(form1->Image2, Qt::Key_P);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPaused);
  QTest::keyClick(form1->Image2, Qt::Key_Return);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);

  // A click on the panel gives the focus back to the game: Space drops again.
  const render::Rect& score = form1->Panel.Layout.FieldRects[2];
  ASSERT_EQ(render::PanelButtons::HitTest(form1->Panel.Startup, score.left + 2, score.top + 2),
            render::kNoButton);
  // Pressed where the pointer rests, without a move first: the play button
  // the keyboard lit is not pressed.
  const QPointF at = form1->Image2->WidgetFromPicture(QRect(score.left + 2, score.top + 2, 1, 1)).topLeft();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, at, form1->Image2->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form1->Image2, &click);
  }
  EXPECT_EQ(QApplication::focusWidget(), form1);
  EXPECT_EQ(form1->Buttons.HotButton, render::kNoButton);
  EXPECT_EQ(form1->GameState.GameStatus, game::kPlay);
}

TEST(PanelButtons, ReadingOrderGoesByRowsThenLeftToRight) {
  render::StartupLayout layout;
  // Icons in a row whose tops differ a little, the play button above them,
  // the help icon with no room inside.
  layout.PlayRect = {10, 0, 144, 54};
  layout.IconRects = {render::Rect{50, 102, 82, 134}, render::Rect{0, 0, 1, 1},
                      render::Rect{10, 100, 42, 132}, render::Rect{90, 101, 122, 133},
                      render::Rect{10, 150, 42, 182}};
  const std::vector<int> expected{render::kPlayButton, render::kSoundButton, render::kAboutButton,
                                  render::kOptionsButton, render::kExitButton};
  EXPECT_EQ(render::PanelButtons::ReadingOrder(layout), expected);
}

}  // namespace
}  // namespace quendrel::app
