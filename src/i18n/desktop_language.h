// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The desktop's language: which language file a first start picks, and Qt's
// own texts (standard buttons, file dialogs, context menus) in the language
// in use.

#include <QString>
#include <QStringList>

namespace quendrel::i18n {

// The languages the desktop asks for, most wanted first (QLocale::system(),
// which follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG); tests replace them.
QStringList DesktopLanguages();
void SetDesktopLanguages(const QStringList& languages);  // empty: the desktop's again

// The found-language line (1 or later) in the language the desktop asks for
// first among those found, -1 when none is. A language file is known by its
// display name, which names the language in itself ("Deutsch", "Français").
int LanguageForDesktop(const QStringList& foundLangs, const QStringList& desktopLanguages);

// The locale ("de_DE") whose language calls itself `displayName`, ignoring
// case; "" when none does (then Qt's texts stay English).
QString LocaleOfLanguage(const QString& displayName);

// Qt's own texts in the language of `locale` ("" for English): its
// translations from the toolkit's translation folder replace the ones in use.
// False when the toolkit has none for that language.
bool UseToolkitTranslations(const QString& locale);

}  // namespace quendrel::i18n
