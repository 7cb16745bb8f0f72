#include "render/bitmap_store.h"

#include "render/default_art.h"

namespace quendrel::render {

BitmapStore DefaultBitmapStore() {
  BitmapStore s;
  s.Balls256 = DefaultBallStrip();
  s.fon1 = DefaultBackgroundTile();
  s.digits = DefaultDigitStrip();
  s.about1 = DefaultIcon(Icon::About, false);
  s.help1 = DefaultIcon(Icon::Help, false);
  s.sound1 = DefaultIcon(Icon::Sound, false);
  s.opti1 = DefaultIcon(Icon::Options, false);
  s.exit1 = DefaultIcon(Icon::Exit, false);
  s.about2 = DefaultIcon(Icon::About, true);
  s.help2 = DefaultIcon(Icon::Help, true);
  s.sound2 = DefaultIcon(Icon::Sound, true);
  s.opti2 = DefaultIcon(Icon::Options, true);
  s.exit2 = DefaultIcon(Icon::Exit, true);
  s.About_t = DefaultCaption(Icon::About);
  s.help_t = DefaultCaption(Icon::Help);
  s.sound_t = DefaultCaption(Icon::Sound);
  s.opti_t = DefaultCaption(Icon::Options);
  s.Exit_t = DefaultCaption(Icon::Exit);
  s.play1 = DefaultPlayFace(false, false);
  s.play2 = DefaultPlayFace(false, true);
  s.stop1 = DefaultPlayFace(true, false);
  s.stop2 = DefaultPlayFace(true, true);
  return s;
}

}  // namespace quendrel::render
