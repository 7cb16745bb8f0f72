#pragma once
// The language windows: langForm holds the translation tables and the
// extraction tools, Form7 a simple caption list of the game window. Neither is
// shown in normal play.

#include <QWidget>

class QPlainTextEdit;

namespace quendrel::app {

class TForm7 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm7(QWidget* parent = nullptr);
};

class TlangForm : public QWidget {
  Q_OBJECT
 public:
  explicit TlangForm(QWidget* parent = nullptr);

  // The installed skins, one "display name=folder" line each.
  QPlainTextEdit* SkinMemo;
};

}  // namespace quendrel::app
