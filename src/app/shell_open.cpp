/*
 * Both openers hand a URL to one replaceable function and build a window of their own only when it
 * returns false.
 */
#include "app/shell_open.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QTextBrowser>

namespace quendrel::app {
namespace {

// Returns a reference to the static, so SetDesktopOpener can assign through it.
std::function<bool(const QUrl&)>& Opener() {
  static std::function<bool(const QUrl&)> opener = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
  };
  return opener;
}

}  // namespace

void SetDesktopOpener(std::function<bool(const QUrl&)> opener) {
  // An empty function brings back the default, because calling an empty std::function would throw.
  Opener() = opener ? std::move(opener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void OpenDocument(const QString& address, QWidget* parent) {
  if (Opener()(QUrl(address))) return;
  auto* box = new QMessageBox(
      QMessageBox::Information, "Quendrel",
      "No program on this computer opens the address. You can copy it from here:\n\n" + address,
      QMessageBox::Ok, parent);
  box->setObjectName("AddressBox");
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // open() returns at once, so the box outlives this call and deletes itself when closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void OpenHelp(const QString& page, QWidget* parent) {
  const QUrl url = QUrl::fromLocalFile(page);
  if (Opener()(url)) return;
  // One help window, raised again when asked for again.
  static QPointer<QTextBrowser> browser;
  // QPointer turns null once closing or the parent deletes the browser, so the next call builds a
  // new one.
  if (!browser) {
    browser = new QTextBrowser(parent);
    browser->setObjectName("HelpBrowser");
    // Without this flag, a browser with a parent would be embedded in it.
    browser->setWindowFlag(Qt::Window);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setWindowTitle("Quendrel Help");
    browser->setOpenExternalLinks(true);
    browser->resize(640, 560);
  }
  browser->setSource(url);
  browser->show();
  browser->raise();
  browser->activateWindow();
}

}  // namespace quendrel::app
