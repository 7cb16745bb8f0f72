// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/message_box.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace quendrel::ui {
namespace {

QMessageBox::StandardButton Run(QMessageBox::Icon icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault,
                                QWidget* from) {
  // The window below may close while the box is up, and take the box along.
  const QPointer<QMessageBox> box = NewMessageBox(icon, title, text, buttons, from);
  box->setDefaultButton(byDefault);
  const int answer = box->exec();
  delete box;
  return static_cast<QMessageBox::StandardButton>(answer);
}

}  // namespace

QWidget* MessageParent(QWidget* from) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* own = from ? from->window() : nullptr;
  if (own && own->isVisible()) return own;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return own;
}

QMessageBox* NewMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons, QWidget* from) {
  auto* box = new QMessageBox(icon, title, QString(), buttons, MessageParent(from));
  box->setTextFormat(Qt::PlainText);
  // The text can be copied, as a file name often should be; it holds no links.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  box->setText(text);
  return box;
}

void ShowError(const QString& title, const QString& text, QWidget* from) {
  Run(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok, from);
}

void ShowInformation(const QString& title, const QString& text, QWidget* from) {
  Run(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok, from);
}

bool AskOkCancel(const QString& title, const QString& text, QWidget* from) {
  return Run(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
             from) == QMessageBox::Ok;
}

}  // namespace quendrel::ui
