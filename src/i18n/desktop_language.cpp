// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i18n/desktop_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace quendrel::i18n {
namespace {

// Matches languages by the name each has for itself in Qt's locale data, both to pick a
// found-language line from the desktop's tags and to turn a display name into a locale. A list set
// for tests stands in for the system's while it is not empty. The translator in use is kept
// between calls, so a switch removes the last one first.
QStringList& LanguagesForTests() {
  static QStringList languages;
  return languages;
}

// The language a desktop language tag ("de-DE", "fr", "pt_BR") names.
QLocale::Language LanguageOfTag(const QString& tag) {
  return QLocale(QString(tag).replace('-', '_')).language();
}

}  // namespace

QStringList DesktopLanguages() {
  return LanguagesForTests().isEmpty() ? QLocale::system().uiLanguages() : LanguagesForTests();
}

void SetDesktopLanguages(const QStringList& languages) { LanguagesForTests() = languages; }

int LanguageForDesktop(const QStringList& foundLangs, const QStringList& desktopLanguages) {
  for (const QString& tag : desktopLanguages) {
    const QLocale::Language wanted = LanguageOfTag(tag);
    if (wanted == QLocale::C || wanted == QLocale::AnyLanguage) continue;
    const QString name = QLocale(wanted).nativeLanguageName();
    if (name.isEmpty()) continue;
    for (int i = 1; i < foundLangs.size(); ++i) {
      // Only the text before the first '=' is compared: the tag "de-DE" gives "Deutsch", which
      // matches "deutsch=x".
      if (foundLangs[i].section('=', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0) return i;
    }
  }
  return -1;
}

QString LocaleOfLanguage(const QString& displayName) {
  const QString name = displayName.trimmed();
  if (name.isEmpty()) return {};
  for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
    const QLocale locale(static_cast<QLocale::Language>(l));
    // QLocale falls back to another locale when it lacks the language, and that one's name must
    // not count as a match.
    if (locale.language() != l) continue;  // no data for it
    if (locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0) return locale.name();
  }
  return {};
}

bool UseToolkitTranslations(const QString& locale) {
  static std::unique_ptr<QTranslator> inUse;
  if (inUse) QCoreApplication::removeTranslator(inUse.get());
  inUse.reset();
  if (locale.isEmpty()) return true;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(locale), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  QCoreApplication::installTranslator(translator.get());
  // Installing does not pass ownership to Qt, so the static pointer must keep the translator
  // alive.
  inUse = std::move(translator);
  return true;
}

}  // namespace quendrel::i18n
