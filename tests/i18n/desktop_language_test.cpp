// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which language file the desktop's languages pick, and which locale a
// language file's name stands for.
#include "i18n/desktop_language.h"

#include <gtest/gtest.h>

namespace quendrel::i18n {
namespace {

TEST(LanguageForDesktop, TakesTheFirstWantedLanguageAFileIsIn) {
  const QStringList found{"Default", "Deutsch=deutsch.lng", "Français=francais.lng", "Русский=russkij.lng",
                          " italiano =it.lng"};
  const struct {
    QStringList desktop;
    int index;
  } cases[] = {
      {{"de-DE", "de"}, 1},
      {{"fr-CA"}, 2},
      {{"ru_RU"}, 3},
      {{"it"}, 4},           // names compare without case and blanks around
      {{"pt-BR", "ru"}, 3},  // the first wanted language no file is in
      {{"en-US", "de"}, 4 - 3},
      {{"en-GB"}, -1},
      {{"C"}, -1},
      {{}, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LanguageForDesktop(found, c.desktop), c.index) << c.desktop.join(',').toStdString();
  EXPECT_EQ(LanguageForDesktop({"Default"}, {"de"}), -1);
}

TEST(LocaleOfLanguage, IsTheLocaleWhoseLanguageCallsItselfSo) {
  EXPECT_TRUE(LocaleOfLanguage("Deutsch").startsWith("de_"));
  EXPECT_TRUE(LocaleOfLanguage("français").startsWith("fr_"));
  EXPECT_TRUE(LocaleOfLanguage("Русский").startsWith("ru_"));
  EXPECT_EQ(LocaleOfLanguage("Klingon"), "");
  EXPECT_EQ(LocaleOfLanguage(""), "");
}

}  // namespace
}  // namespace quendrel::i18n
