// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the dialogs fits its control, in every shipped language,
// whether the language is chosen at start or while the game runs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "app/application.h"
#include "app/game_window.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/splash_window.h"
#include "files/data_file.h"
#include "i18n/languages.h"
#include "scores/fit_label.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

const QString kProgramDir = QUENDREL_PROGRAM_DIR;
const QString kEnglish = "Default (English)";

// The display names of the language files in the program folder.
QStringList ShippedLanguages() {
  QStringList names;
  for (const QString& line : i18n::LanguageFileLines(kProgramDir)) names << i18n::DisplayName(line);
  return names;
}

// The game started in a scratch folder that finds the shipped languages and
// skins, with `language` stored as the chosen one.
struct Game {
  explicit Game(const QString& language = {}) {
    for (const char* folder : {"lang", "skins"}) QFile::link(kProgramDir + folder, dir.filePath(folder));
    if (!language.isEmpty()) {
      files::WriteDataFile(dir.filePath("quendrel.ini"), "[Options]\nLang=" + language.toUtf8() + '\n');
    }
    settings::SetProgramDir(dir.path());
    windows = std::make_unique<Application>();
    windows->Form1->setWait([](int) {});
  }
  ~Game() {
    windows.reset();
    settings::SetProgramDir(QString());
  }
  // The player picks a language in the options dialog.
  void Choose(const QString& language) const {
    windows->Form2->BuildChoicePages();
    QComboBox* list = windows->Form2->LangCB;
    const int index = list->findText(language);
    ASSERT_GE(index, 0) << language.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
  }

  QTemporaryDir dir;
  std::unique_ptr<Application> windows;
};

QString Shown(QString text) {
  // "&&" shows "&", a single "&" marks the next letter.
  return text.replace("&&", QString(QChar(0xE000))).remove('&').replace(QChar(0xE000), '&');
}

QString Describe(const QWidget* widget, const QString& text, const QString& need, const QString& have) {
  return QString("%1 \"%2\": needs %3, has %4").arg(widget->objectName(), text, need, have);
}

QString SizeText(QSize size) { return QString("%1x%2").arg(size.width()).arg(size.height()); }

// A label's text, plain or wrapped, in the room its margins and indent leave.
QStringList LabelCuts(const QLabel* label) {
  // A fitting label draws its text smaller where it would not fit.
  if (dynamic_cast<const scores::TFitLabel*>(label)) return {};
  QRect room =
      label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  const QPixmap picture = label->pixmap();
  if (!picture.isNull()) {
    const QSize need = picture.deviceIndependentSize().toSize();
    if (room.width() < need.width() || room.height() < need.height())
      return {Describe(label, "picture", SizeText(need), SizeText(room.size()))};
    return {};
  }
  if (label->text().isEmpty()) return {};
  room.setLeft(room.left() + std::max(label->indent(), 0));
  const int flags = (label->wordWrap() ? Qt::TextWordWrap : 0) | (label->buddy() ? Qt::TextShowMnemonic : 0);
  const QSize need = label->fontMetrics()
                         .boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 1 << 20, 1 << 20),
                                       flags, label->text())
                         .size();
  if (need.width() > room.width() || need.height() > room.height())
    return {Describe(label, label->text(), SizeText(need), SizeText(room.size()))};
  return {};
}

QStringList ButtonCuts(const QAbstractButton* button) {
  if (button->text().isEmpty()) return {};
  const QSize need = button->sizeHint();
  if (need.width() > button->width() || need.height() > button->height())
    return {Describe(button, button->text(), SizeText(need), SizeText(button->size()))};
  return {};
}

QStringList GroupBoxCuts(const QGroupBox* box) {
  if (box->title().isEmpty() || box->minimumSizeHint().width() <= box->width()) return {};
  return {Describe(box, box->title(), QString::number(box->minimumSizeHint().width()),
                   QString::number(box->width()))};
}

// Each tab caption within its tab, and each tab within the bar (no scrolling).
QStringList TabCuts(const QTabWidget* tabs) {
  QStringList cuts;
  const QTabBar* bar = tabs->tabBar();
  for (int i = 0; i < bar->count(); ++i) {
    const QRect tab = bar->tabRect(i);
    const int need = bar->fontMetrics().horizontalAdvance(Shown(bar->tabText(i)));
    if (need > tab.width() || !bar->rect().contains(tab))
      cuts << Describe(tabs, bar->tabText(i), QString::number(need),
                       QString("tab %1 of a %2-wide bar").arg(SizeText(tab.size())).arg(bar->width()));
  }
  return cuts;
}

// Column captions and cells within their columns, the columns within the
// list and every row shown whole.
QStringList TreeCuts(const QTreeWidget* tree) {
  QStringList cuts;
  const QHeaderView* header = tree->header();
  const QAbstractItemView* view = tree;  // where the cells' width hint is public
  for (int column = 0; column < tree->columnCount(); ++column) {
    if (tree->isColumnHidden(column)) continue;
    const QString caption = tree->headerItem()->text(column);
    const int need = std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
    if (need > tree->columnWidth(column))
      cuts << Describe(tree, caption, QString::number(need), QString::number(tree->columnWidth(column)));
  }
  if (header->length() > tree->viewport()->width())
    cuts << Describe(tree, "columns", QString::number(header->length()),
                     QString::number(tree->viewport()->width()));
  for (int row = 0; row < tree->topLevelItemCount(); ++row) {
    const QRect shown = tree->visualItemRect(tree->topLevelItem(row));
    if (!tree->viewport()->rect().contains(shown))
      cuts << Describe(tree, tree->topLevelItem(row)->text(0), "row " + SizeText(shown.size()),
                       "viewport " + SizeText(tree->viewport()->size()));
  }
  return cuts;
}

// Every entry within the field that shows the chosen one; the popup list is
// at least as wide.
QStringList ComboCuts(const QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  // The style draws the text 1 px in from either side of the field.
  const int room = combo->style()
                       ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                       .width() -
                   2;
  QStringList cuts;
  for (int i = 0; i < combo->count(); ++i) {
    const int need = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
    if (need > room)
      cuts << Describe(combo, combo->itemText(i), QString::number(need), QString::number(room));
  }
  return cuts;
}

// The texts of the shown window that do not fit their controls, and the
// named controls that reach out of their parent.
QStringList CutTexts(QWidget* window) {
  QStringList cuts;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith("qt_") &&
        !widget->parentWidget()->rect().contains(widget->geometry())) {
      cuts << Describe(
          widget, "", "room in its parent",
          QString("%1 in %2").arg(SizeText(widget->size()), SizeText(widget->parentWidget()->size())));
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) cuts << LabelCuts(label);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) cuts << ButtonCuts(button);
    if (auto* box = qobject_cast<QGroupBox*>(widget)) cuts << GroupBoxCuts(box);
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) cuts << TabCuts(tabs);
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) cuts << TreeCuts(tree);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) cuts << ComboCuts(combo);
  }
  return cuts;
}

// A dialog, or a page of the options dialog, as the player brings it up.
struct View {
  const char* name;
  std::function<QWidget*(Application&)> show;
};

QWidget* OptionsPage(Application& game, const char* page) {
  game.Form2->SetPageT(page);
  return game.Form2.get();
}

const View kViews[] = {
    {"best scores", [](Application& g) { return OptionsPage(g, "ScoreTabSheet"); }},
    {"options, Pile Up",
     [](Application& g) {
       g.Form2->BuildChoicePages();
       g.Form2->GSP1->click();
       return OptionsPage(g, "OptionTabSheet");
     }},
    {"options, Break Up",
     [](Application& g) {
       g.Form2->BuildChoicePages();
       g.Form2->GSP2->click();
       return OptionsPage(g, "OptionTabSheet");
     }},
    {"sound", [](Application& g) { return OptionsPage(g, "SoundTabSheet"); }},
    {"credits", [](Application& g) { return OptionsPage(g, "AboutTabSheet"); }},
    {"interface", [](Application& g) { return OptionsPage(g, "InterfaceSheet"); }},
    {"name entry",
     [](Application& g) -> QWidget* {
       g.Form3->BuildControls();
       return g.Form3.get();
     }},
    {"splash", [](Application& g) -> QWidget* { return g.Form4.get(); }},
};

void ExpectEveryTextFits(Application& game, const QString& language) {
  for (const View& view : kViews) {
    QWidget* window = view.show(game);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    const QStringList cuts = CutTexts(window);
    EXPECT_TRUE(cuts.isEmpty()) << language.toStdString() << ", " << view.name << ":\n  "
                                << cuts.join("\n  ").toStdString();
    window->hide();
  }
}

TEST(LayoutTest, EveryTextFitsInEveryLanguageChosenAtStart) {
  const QStringList languages = ShippedLanguages();
  ASSERT_GE(languages.size(), 3);
  for (const QString& language : QStringList{kEnglish} + languages) {
    Game game(language == kEnglish ? QString() : language);
    game.windows->Form2->BuildChoicePages();
    ASSERT_EQ(game.windows->Form2->LangCB->currentText(), language);
    ExpectEveryTextFits(*game.windows, language);
  }
}

// Each language over the one before, then English again: the dialogs take
// back their designed sizes.
TEST(LayoutTest, EveryTextFitsInEveryLanguageChosenWhileRunning) {
  const QStringList languages = ShippedLanguages();
  ASSERT_GE(languages.size(), 3);
  Game game;
  for (const QString& language : languages + QStringList{kEnglish}) {
    game.Choose(language);
    ExpectEveryTextFits(*game.windows, language);
  }
  EXPECT_EQ(game.windows->Form2->size(), QSize(592, 407));
  EXPECT_EQ(game.windows->Form3->size(), QSize(321, 234));
  EXPECT_EQ(game.windows->Form4->size(), QSize(336, 265));
}

// The options dialog is fitted to its texts when it opens: fixed at the
// designed size in English, and, for a language chosen while it was hidden,
// at the size it has when that language is chosen at start.
TEST(LayoutTest, TheOptionsDialogIsFittedWhenItOpens) {
  const auto shownSize = [](TForm2* form2) {
    form2->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form2));
    EXPECT_EQ(form2->minimumSize(), form2->maximumSize());
    const QSize size = form2->size();
    form2->hide();
    return size;
  };
  QList<QSize> atStart;
  for (const QString& language : ShippedLanguages()) {
    Game game(language);
    atStart << shownSize(game.windows->Form2.get());
  }
  Game game;
  EXPECT_EQ(shownSize(game.windows->Form2.get()), QSize(592, 407));
  for (qsizetype i = 0; i < atStart.size(); ++i) {
    game.Choose(ShippedLanguages()[i]);
    EXPECT_EQ(shownSize(game.windows->Form2.get()), atStart[i]) << ShippedLanguages()[i].toStdString();
  }
}

}  // namespace
}  // namespace quendrel::app
