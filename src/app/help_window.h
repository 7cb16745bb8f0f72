// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The help page, always in the game's own help window: it opens whatever the
// desktop has (or lacks) for web pages, in the language in use, and closes
// with Escape or Ctrl+W. A button hands the same page to the desktop's
// browser for those who prefer it.

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace quendrel::app {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows `page` (a local HTML file). The window's title is the page's own;
  // `openInBrowser` is the button's caption in the language in use.
  void ShowPage(const QString& page, const QString& openInBrowser);

  QTextBrowser* Browser() const { return browser_; }
  QPushButton* BrowserButton() const { return browserButton_; }

 private:
  void LinkClicked(const QUrl& link);

  QTextBrowser* browser_;
  QPushButton* browserButton_;
  QString page_;
};

// The help window of the game, made once and raised again when asked for again.
void OpenHelp(const QString& page, const QString& openInBrowser, QWidget* parent = nullptr);

}  // namespace quendrel::app
