// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i18n/translate.h"

#include "i18n/lookup.h"
#include "i18n/window_texts.h"

namespace quendrel::i18n {

QString TranslateKey(const QStringList& mapping, const QStringList& active, const QString& key) {
  const QString id = LookupValue(mapping, key);
  // An unmapped key stops here; searching for an empty id could otherwise match a line such as
  // "=text".
  return id.isEmpty() ? QString() : LookupValue(active, id);
}

void TranslateWindow(QWidget* window, const QStringList& mapping, const QStringList& active) {
  // The texts are gathered in full before the first one is replaced, so a replacement cannot
  // disturb the walk over the components.
  for (const WindowText& text : WindowTexts(window)) {
    const QString translation = TranslateKey(mapping, active, text.key);
    if (!translation.isEmpty()) text.replace(translation);
  }
}

void TranslateWindows(const QList<QWidget*>& windows, const QStringList& mapping, const QStringList& active) {
  for (QWidget* window : windows) TranslateWindow(window, mapping, active);
}

}  // namespace quendrel::i18n
