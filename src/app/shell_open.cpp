// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/shell_open.h"

#include <QDesktopServices>
#include <QMessageBox>

#include "ui/message_box.h"

namespace quendrel::app {
namespace {

// Sends addresses through one replaceable function, held in a local static built on first use; its
// false result makes OpenDocument fall back to a message box.
std::function<bool(const QUrl&)>& Opener() {
  static std::function<bool(const QUrl&)> opener = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
  };
  return opener;
}

}  // namespace

void SetDesktopOpener(std::function<bool(const QUrl&)> opener) {
  // An empty `opener` puts the desktop's call back, so OpenDocument never calls an empty
  // std::function, which would throw.
  Opener() = opener ? std::move(opener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void OpenDocument(const QString& address, QWidget* parent) {
  if (Opener()(QUrl(address))) return;
  QMessageBox* box = ui::NewMessageBox(
      QMessageBox::Information, "Quendrel",
      "No program on this computer opens the address. You can copy it from here:\n\n" + address,
      QMessageBox::Ok, parent);
  box->setObjectName("AddressBox");
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // open() returns without waiting for an answer, so the box must delete itself once closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace quendrel::app
