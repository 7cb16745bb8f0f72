// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_names.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QWidget>

namespace quendrel::ui {
namespace {

void NameNow(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (QWidget* field = label->buddy()) field->setAccessibleName(WithoutMnemonic(label->text()));
  }
}

// Names the fields again after the window's texts have changed language.
class RenameOnLanguageChange : public QObject {
 public:
  explicit RenameOnLanguageChange(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::LanguageChange) NameNow(window_);
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

QString WithoutMnemonic(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      plain += caption[i];
    } else if (i + 1 < caption.size()) {
      plain += caption[++i];  // the marked letter, or the second "&" of "&&"
    }
  }
  return plain;
}

void NameFieldsByLabels(QWidget* window) {
  NameNow(window);
  new RenameOnLanguageChange(window);
}

}  // namespace quendrel::ui
