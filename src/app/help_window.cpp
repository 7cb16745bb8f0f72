// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/shell_open.h"
#include "files/data_file.h"
#include "files/text_codec.h"

namespace quendrel::app {
namespace {

// The page's pictures and style sheets come only from regular files within
// its own folder, each within the picture cap: a page cannot make the game
// read a device, another folder or a network address.
class PageBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QString folder;

  QVariant loadResource(int type, const QUrl& name) override {
    if (type == QTextDocument::HtmlResource) return {};  // pages are set whole by ShowPage
    const QUrl url = QUrl::fromLocalFile(folder + '/').resolved(name);
    if (!url.isLocalFile()) return {};
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    if (!path.startsWith(QDir(folder).absolutePath() + '/')) return {};
    const std::optional<QByteArray> bytes = files::ReadDataFile(path, files::kPictureFileCap);
    if (!bytes) return {};
    return *bytes;
  }
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(640, 560);
  browser_ = new PageBrowser(this);
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::LinkClicked);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  browserButton_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
  browserButton_->setObjectName("OpenInBrowser");
  connect(browserButton_, &QPushButton::clicked, this,
          [this] { OpenDocument(QUrl::fromLocalFile(page_).toString(), this); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(buttons);

  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
}

void HelpWindow::ShowPage(const QString& page, const QString& openInBrowser) {
  page_ = page;
  browserButton_->setText(openInBrowser);
  static_cast<PageBrowser*>(browser_)->folder = QFileInfo(page).absolutePath();
  const std::optional<QByteArray> bytes = files::ReadDataFile(page, files::kTextFileCap);
  if (bytes) {
    browser_->setHtml(files::DecodeText(*bytes));
  } else {
    browser_->setPlainText(
        QString("The help page \"%1\" cannot be opened.").arg(QDir::toNativeSeparators(page)));
  }
  const QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? QString("Quendrel") : title);
}

void HelpWindow::LinkClicked(const QUrl& link) {
  // A place on the page itself; anything else is the player's choice to
  // hand to the desktop.
  if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
    browser_->scrollToAnchor(link.fragment());
  } else {
    OpenDocument(QUrl::fromLocalFile(page_).resolved(link).toString(), this);
  }
}

void OpenHelp(const QString& page, const QString& openInBrowser, QWidget* parent) {
  static QPointer<HelpWindow> window;
  if (!window) window = new HelpWindow(parent);
  window->ShowPage(page, openInBrowser);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace quendrel::app
