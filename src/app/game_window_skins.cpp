// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's pictures: the skins loaded into the bitmap store, and
// the scale they are kept at, which follows the screen the window is on.
#include <QDir>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>

#include <utility>

#include "app/bitmap_store_window.h"
#include "app/game_accessible.h"
#include "app/game_window.h"
#include "app/image_view.h"
#include "app/language_windows.h"
#include "app/scaled_client.h"
#include "render/skin_loader.h"
#include "settings/program_dir.h"

namespace quendrel::app {

bool TForm1::LoadSkin2(const QString& folder) {
  // Even a skin that stops half-way has changed the store.
  NoteSkinLoaded(folder);
  try {
    render::LoadSkin2(settings::SkinsDir(), folder, windows_.bmpForm->Store, Panel.Layout, WorkingScale(),
                      &render::ShippedMainSkin());
    return true;
  } catch (const render::SkinError& error) {
    // A broken skin keeps what was read before the error and the built-in
    // pictures for the rest, so the game stays playable.
    ShowMessage(SkinErrorText(error), true);
    return false;
  }
}

QString TForm1::SkinErrorText(const render::SkinError& error) const {
  if (error.GetKind() == render::SkinError::Kind::TooLarge) {
    return windows_.bmpForm->Message(TbmpForm::kPictureTooLargeMessage)
        .arg(QDir::toNativeSeparators(error.File()));
  }
  return error.Message();
}

void TForm1::NoteSkinLoaded(const QString& folder) {
  // A skin loaded again overwrites all it wrote before, so only its last
  // load counts: the list holds each skin once.
  skinsLoaded_.removeAll(folder);
  skinsLoaded_.append(folder);
}

void TForm1::LoadSkin() {
  Panel.LoadSkin(windows_.bmpForm->Store);
  // The panel holds the background now; the store's copy is not kept twice.
  windows_.bmpForm->Store.BGRight = QImage();
  Core.ShowPreview();
  DrawCounters();
}

int TForm1::ScreenScale() const {
  // The client area's picture may be shown larger or smaller than its own
  // size: what counts is the device pixels one of its pixels covers.
  const qreal shown = ClientArea->fit().factor;
  // Before the window shows, the screen it will open on tells.
  if (windowHandle()) return render::WorkingScale(devicePixelRatioF() * shown);
  return render::WorkingScale((screen() ? screen()->devicePixelRatio() : 1.0) * shown);
}

void TForm1::RemakeStore(int scale) {
  windows_.bmpForm->MakeStore(scale);
  // The layout stays as the skins left it; reading them again only gives the
  // pictures. A skin that failed was reported when it was first loaded.
  render::SkinLayout layout = Panel.Layout;
  for (const QString& folder : skinsLoaded_) {
    if (mainBroken_ && folder == QLatin1String(render::kStartupSkin)) {
      render::UseBuiltinLook(windows_.bmpForm->Store, layout, scale);
      continue;
    }
    try {
      render::LoadSkin2(settings::SkinsDir(), folder, windows_.bmpForm->Store, layout, scale,
                        &render::ShippedMainSkin());
    } catch (const render::SkinError&) {
    }
  }
}

void TForm1::SetWorkingScale(int scale) {
  Painter.SetScale(scale);
  RemakeStore(scale);
  Panel.LoadSkin(windows_.bmpForm->Store);
  windows_.bmpForm->Store.BGRight = QImage();
  Panel.RedrawPlayRect();
  Buttons.RedrawHotIcon();
  RedrawPreview();
  DrawCounters();
  Core.RepaintWell();
}

void TForm1::FollowScreenScale() {
  // Once after the landing: its steps are drawn at the scale it began with.
  if (Core.IsLanding()) {
    if (!std::exchange(followPutAside_, true)) {
      PutAsideDuringLanding([this] {
        followPutAside_ = false;
        FollowScreenScale();
      });
    }
    return;
  }
  const int scale = ScreenScale();
  if (scale != WorkingScale()) SetWorkingScale(scale);
}

void TForm1::RedrawPreview() {
  if (PreviewShown()) {
    Panel.ShowPreviewBalls(Core.NextTriple);
  } else {
    Panel.HidePreview();
  }
  Image2->update();
  NotifyGameChanged(Image2, les1);
}

void TForm1::SkinMemoDblClick() {
  windows_.langForm->SkinMemo.SetLines(render::SkinMemoDblClick(settings::SkinsDir()));
}

void TForm1::SkinCBChange(const QString& displayName) {
  const QStringList skins = windows_.langForm->SkinMemo.Text().split('\n');
  const QString folder = render::SkinFolderFor(skins, displayName);
  if (folder.isEmpty()) return;
  // The choice is kept whatever closes the options window, as the language's
  // is; a skin that fails leaves the next start with main.
  GameState.Skin = displayName.toStdString();
  if (!LoadSkin2(folder)) return;
  // A skin without a panel background keeps the one before: the skins
  // loaded so far give it again.
  if (windows_.bmpForm->Store.BGRight.isNull()) RemakeStore(WorkingScale());
  LoadSkin();
}

}  // namespace quendrel::app
