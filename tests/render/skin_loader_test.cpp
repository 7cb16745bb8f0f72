// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/skin_loader.h"

#include "files/ini_file.h"
#include "render/bitmap_store.h"
#include "render/picture_geometry.h"
#include "render/raster.h"

#include "render/side_panel.h"

#include "strip_checks.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace quendrel::render {
namespace {

using files::IniFile;

// Every pixel of the fixture picture differs, so a block shows where it came from.
QRgb PicsPixel(int x, int y) { return qRgb(x & 255, y & 255, 40 + (x >> 8) * 70); }

// 600 x 80 pixels, so green names the row and red with blue the column: blue is 40, 110 or 180 for
// the three bands of up to 256 columns. The picture is rebuilt on each call and comes out the
// same, which lets a test compare a store with a fresh copy.
QImage PicsPicture() {
  QImage image(600, 80, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, PicsPixel(x, y));
  }
  return image;
}

// True when the w x h block of a at (ax, ay) equals the block of b at (bx, by).
bool SameBlock(const QImage& a, int ax, int ay, const QImage& b, int bx, int by, int w, int h) {
  // Both blocks have to lie inside their pictures, since pixel() is not meant for positions
  // outside. A width or height of 0 compares nothing and gives true, which the digit strip test
  // relies on when no columns are left over.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (a.pixel(ax + x, ay + y) != b.pixel(bx + x, by + y)) return false;
    }
  }
  return true;
}

// True when the store's ball strip is the top left of PicsPicture().
bool StripFromPics(const BitmapStore& store) {
  return SameBlock(store.Balls256, 0, 0, PicsPicture(), 0, 0, kBallStripSize.width(),
                   kBallStripSize.height());
}

// JPEG and smooth scaling shift colours a little, so up to 8 per channel is let through; alpha is
// not looked at.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
         std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// A one-pixel GIF whose only colour is (200, 60, 30); Qt reads GIF but cannot write it.
QByteArray OnePixelGif() {
  static const unsigned char bytes[] = {'G',  'I', 'F',  '8',  '9', 'a', 1, 0, 1, 0,
                                        0x80, 0,   0,                   // screen 1 x 1, two-colour table
                                        200,  60,  30,   0,    0,   0,  // the colour table
                                        ',',  0,   0,    0,    0,   1,   0, 1, 0, 0,  // the image, 1 x 1
                                        2,    2,   0x44, 0x01, 0,  // LZW: clear, index 0, end
                                        ';'};
  // The length is passed because the data holds zero bytes, at which a plain C string would end.
  return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A bitmap whose header declares size, followed by the pixels of a 2 x 2 one.
QByteArray BitmapDeclaring(QSize size) {
  QByteArray bytes = Encoded(NewImage(2, 2), "BMP");
  // The info header starts after the 14-byte file header and opens with its own 4-byte size, which
  // puts the width at 18 and the height at 22. Both are signed; a negative height marks rows
  // stored from the top down.
  qToLittleEndian<qint32>(size.width(), bytes.data() + 18);  // the info header's width and height
  qToLittleEndian<qint32>(size.height(), bytes.data() + 22);
  return bytes;
}

// A 2 x 2 JPEG whose frame header declares size.
QByteArray JpegDeclaring(QSize size) {
  QByteArray bytes = Encoded(NewImage(2, 2), "JPEG");
  const qsizetype frame = bytes.indexOf("\xff\xc0");  // marker, length, precision, height, width
  // Counted from the marker, 2 bytes of marker, 2 of length and 1 of precision give offset 5 for
  // the height and 7 for the width. JPEG stores them big-endian in 16 bits, so 65535 is the
  // largest size that fits.
  qToBigEndian<quint16>(static_cast<quint16>(size.height()), bytes.data() + frame + 5);
  qToBigEndian<quint16>(static_cast<quint16>(size.width()), bytes.data() + frame + 7);
  return bytes;
}

// SameStore and the bounds check walk this list, so a picture added to BitmapStore but not here
// would go unchecked by them.
const QImage BitmapStore::*const kStoreImages[] = {
    &BitmapStore::Balls256, &BitmapStore::fon1,   &BitmapStore::digits,  &BitmapStore::BGRight,
    &BitmapStore::about1,   &BitmapStore::help1,  &BitmapStore::sound1,  &BitmapStore::opti1,
    &BitmapStore::exit1,    &BitmapStore::about2, &BitmapStore::help2,   &BitmapStore::sound2,
    &BitmapStore::opti2,    &BitmapStore::exit2,  &BitmapStore::About_t, &BitmapStore::help_t,
    &BitmapStore::sound_t,  &BitmapStore::opti_t, &BitmapStore::Exit_t,  &BitmapStore::play1,
    &BitmapStore::play2,    &BitmapStore::stop1,  &BitmapStore::stop2,
};

bool SameStore(const BitmapStore& a, const BitmapStore& b) {
  for (const auto image : kStoreImages) {
    if (a.*image != b.*image) return false;
  }
  return true;
}

// A temporary "skins" folder holding skins made by the tests.
class SkinsFolder {
 public:
  QString Path() const { return dir_.path(); }
  QString FilePath(const QString& folder, const QString& file) const {
    return QDir(dir_.path()).filePath(folder + '/' + file);
  }
  // A named pipe blocks an ordinary open for reading until somebody opens it for writing, so a
  // loader that does not look at the kind of file first would hang here. mkfifo does not create
  // parent folders, hence mkpath.
  void MakeFifo(const QString& folder, const QString& file) {
    QDir(dir_.path()).mkpath(folder);
    ASSERT_EQ(::mkfifo(QFile::encodeName(FilePath(folder, file)).constData(), 0600), 0);
  }

  // The folder may itself be a path such as blue/Pics, as mkpath creates the missing levels; an
  // existing file is replaced. A failed ASSERT_TRUE leaves this method but not the calling test.
  void Write(const QString& folder, const QString& file, const QByteArray& bytes) {
    QDir(dir_.path()).mkpath(folder);
    QFile out(QDir(dir_.path()).filePath(folder + '/' + file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  void WriteDescription(const QString& folder, const IniFile& ini) {
    Write(folder, "skin.ini", ini.Text().toLatin1());
  }

 private:
  QTemporaryDir dir_;
};

void Set(IniFile& ini, const QString& section, const QStringList& keysAndValues) {
  // Keys and values alternate, and a last key without a value is passed over. A key already
  // present gets the new value, which is how tests change single numbers of FullDescription.
  for (qsizetype i = 0; i + 1 < keysAndValues.size(); i += 2) {
    ini.WriteString(section, keysAndValues[i], keysAndValues[i + 1]);
  }
}

const QStringList kIconSections = {"abouticn", "exiticn", "helpicn", "optiicn", "soundicn"};
// The files section is not among these, so SetEveryNumber leaves the picture list alone.
// kIconSections has to be defined above, since globals of one source file are initialised from top
// to bottom.
const QStringList kAllSections =
    kIconSections + QStringList{"aboutbtn", "exitbtn", "helpbtn", "optibtn", "soundbtn", "stopbtn",
                                "playbtn",  "digits",  "rbg",     "balls",   "lbg",      "preview"};

// The first key of the section holds the name, so numbering starts with the second: pics.bmp is
// picture 1.
const QString kFilesSection = "[files]\nSkinName=Test\np1=pics.bmp\n";

// A complete description after the given "files" section; every other
// section takes its blocks from picture 1.
IniFile FullDescription(const QString& filesSection = kFilesSection) {
  IniFile ini = IniFile::FromText(filesSection);
  for (const QString& icon : kIconSections) {
    // The normal face is cut at (0, 0) and the lit one right beside it at (32, 0).
    Set(ini, icon,
        {"file", "1", "width", "32", "height", "32", "src1left", "0", "src1top", "0", "src2left", "32",
         "src2top", "0", "dstleft", "0", "dsttop", "0"});
  }
  for (const char* caption : {"aboutbtn", "exitbtn", "helpbtn", "optibtn", "soundbtn"}) {
    Set(ini, caption, {"file", "1", "width", "134", "height", "54", "src1left", "0", "src1top", "0"});
  }
  // Stop and play faces lie side by side in steps of 134: 0, 134, 268 and 402, the last ending at
  // 536 of 600 columns. Their place on the panel is given once, in playbtn.
  Set(ini, "stopbtn",
      {"file", "1", "width", "134", "height", "54", "src1left", "0", "src1top", "0", "src2left", "134",
       "src2top", "0"});
  Set(ini, "playbtn",
      {"file", "1", "width", "134", "height", "54", "src1left", "268", "src1top", "0", "src2left", "402",
       "src2top", "0", "dstleft", "20", "dsttop", "400"});
  // The three fields share one height but have their own left, right and top; the bottom is
  // reckoned, so the first field runs from 100 to 123.
  Set(ini, "digits",
      {"file", "1",      "height", "23",   "left1", "10",    "right1", "90",     "top1", "100",  "left2",
       "11",   "right2", "91",     "top2", "150",   "left3", "12",     "right3", "92",   "top3", "200"});
  // Eleven edges bound ten glyphs: d1 = 0, d2 = 16 up to d10 = 144, and d11 = 158 leaves the last
  // glyph 14 columns instead of 16.
  for (int i = 1; i <= 10; ++i) ini.WriteInteger("digits", QStringLiteral("d%1").arg(i), 16 * (i - 1));
  ini.WriteInteger("digits", "d11", 158);
  Set(ini, "rbg", {"file", "1", "width", "313", "height", "577"});
  Set(ini, "balls", {"file", "1", "width", "560", "height", "33"});
  Set(ini, "lbg", {"file", "1", "width", "128", "height", "128"});
  // left1 and top1 are the corner of the preview area, which 40 x 110 then takes to (240, 410).
  Set(ini, "preview",
      {"width", "40", "height", "110", "left1", "200", "top1", "300", "left2", "204", "top2", "334", "left3",
       "208", "top3", "368"});
  return ini;
}

class SkinLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { skins.Write("blue", "pics.bmp", Encoded(PicsPicture(), "BMP")); }

  // Writes the description over the previous one and loads it into the members. Nothing is reset
  // here, so a test that loads several times sets store and layout back itself where leftovers
  // would matter; a SkinError passes through to the caller.
  void Load(const IniFile& description) {
    skins.WriteDescription("blue", description);
    LoadSkin2(skins.Path(), "blue", store, layout);
  }

  SkinsFolder skins;
  BitmapStore store = DefaultBitmapStore();
  SkinLayout layout;
};

TEST_F(SkinLoaderTest, FirstFilesKeyNamesTheSkinAndTheOthersAreNumberedPictures) {
  const QRgb colour = qRgb(200, 60, 30);
  skins.Write("blue", "back.jpg", Encoded(NewImage(40, 20, colour), "JPEG"));
  IniFile description = FullDescription("[files]\nSkinName=Blue\np1=pics.bmp\np2=back.jpg\n");
  // Moving the panel background to picture 2 while the balls stay with picture 1 shows both
  // numbers in one load.
  Set(description, "rbg", {"file", "2"});
  Load(description);

  EXPECT_TRUE(StripFromPics(store));                       // picture 1 is pics.bmp
  EXPECT_TRUE(Near(store.BGRight.pixel(10, 10), colour));  // picture 2 is back.jpg
  QFile file(QDir(skins.Path()).filePath("blue/skin.ini"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(FindSkinName(QString::fromLatin1(file.readAll()).split('\n')), "Blue");
}

TEST_F(SkinLoaderTest, PngPicturesAreCopiedFromLikeBitmaps) {
  skins.Write("blue", "pics.png", Encoded(PicsPicture(), "PNG"));
  Load(FullDescription("[files]\nSkinName=Blue\np1=pics.png\n"));
  EXPECT_TRUE(StripFromPics(store));
}

TEST_F(SkinLoaderTest, SkinWithoutPicturesChangesNothing) {
  // A lone key counts as the name even when it is called p1, so the first text lists no picture;
  // the others have a name alone, no section, or an empty one.
  const QString filesSections[] = {"[files]\np1=pics.bmp\n", "[files]\nSkinName=Blue\n", "", "[files]\n"};
  for (const QString& files : filesSections) {
    Load(FullDescription(files));
    EXPECT_TRUE(SameStore(store, DefaultBitmapStore())) << files.toStdString();
    EXPECT_EQ(layout, SkinLayout{}) << files.toStdString();
  }
  // A named pipe in place of the description is not waited on.
  skins.MakeFifo("pipe", "skin.ini");
  for (const char* folder : {"no-such-skin", "pipe"}) {
    LoadSkin2(skins.Path(), folder, store, layout);
    EXPECT_TRUE(SameStore(store, DefaultBitmapStore())) << folder;
    EXPECT_EQ(layout, SkinLayout{}) << folder;
  }
}

TEST_F(SkinLoaderTest, IconSectionsFillTheirFacesAndPlaceTheirIcons) {
  const struct {
    const char* section;
    int slot;
    QImage BitmapStore::*normal;
    QImage BitmapStore::*lit;
  } icons[] = {
      {"abouticn", 0, &BitmapStore::about1, &BitmapStore::about2},
      {"helpicn", 1, &BitmapStore::help1, &BitmapStore::help2},
      {"soundicn", 2, &BitmapStore::sound1, &BitmapStore::sound2},
      {"optiicn", 3, &BitmapStore::opti1, &BitmapStore::opti2},
      {"exiticn", 4, &BitmapStore::exit1, &BitmapStore::exit2},
  };
  IniFile description = FullDescription();
  // Steps of 40 give each section its own place and source, so two swapped icons would show. For i
  // = 2 the icon goes to (330, 12), with faces cut at (80, 3) and (380, 0).
  for (int i = 0; i < 5; ++i) {
    description.WriteInteger(icons[i].section, "dstleft", 250 + 40 * i);
    description.WriteInteger(icons[i].section, "dsttop", 10 + i);
    description.WriteInteger(icons[i].section, "src1left", 40 * i);
    description.WriteInteger(icons[i].section, "src1top", 3);
    description.WriteInteger(icons[i].section, "src2left", 300 + 40 * i);
  }
  Load(description);

  // One rectangle in plain numbers, so that an error in the formula below cannot hide: 250 + 32 =
  // 282 and 10 + 32 = 42.
  EXPECT_EQ(layout.IconRects[0], (Rect{250, 10, 282, 42}));
  for (int i = 0; i < 5; ++i) {
    const auto& icon = icons[i];
    EXPECT_EQ(layout.IconRects[icon.slot], (Rect{250 + 40 * i, 10 + i, 282 + 40 * i, 42 + i}))
        << icon.section;
    EXPECT_TRUE(SameBlock(store.*icon.normal, 0, 0, PicsPicture(), 40 * i, 3, 32, 32)) << icon.section;
    EXPECT_TRUE(SameBlock(store.*icon.lit, 0, 0, PicsPicture(), 300 + 40 * i, 0, 32, 32)) << icon.section;
  }
}

TEST_F(SkinLoaderTest, LayoutComesFromTheDescriptionAndMissingNumbersReadAsMinusOne) {
  IniFile description = FullDescription();
  description.WriteString("playbtn", "dsttop", "not a number");
  Load(description);

  // The unreadable dsttop counts as -1 and is still used in the sum, so the bottom is -1 + 54 =
  // 53.
  EXPECT_EQ(layout.PlayRect, (Rect{20, -1, 154, 53}));
  EXPECT_EQ(layout.FieldRects[0], (Rect{10, 100, 90, 123}));
  EXPECT_EQ(layout.FieldRects[2], (Rect{12, 200, 92, 223}));
  EXPECT_EQ(layout.DigitEdges[1], 16);
  EXPECT_EQ(layout.PreviewCells[2], (Point{208, 368}));
  EXPECT_EQ(layout.PreviewArea, (Rect{200, 300, 240, 410}));
}

TEST_F(SkinLoaderTest, NumbersBeyondTheLimitCountAsTheLimit) {
  // Each number is limited to the range from -65536 to 65536 before anything is added, so the sums
  // fit easily in 32 bits. In the first case left becomes -65536 and width 65536, giving right 0;
  // in the second 65536 + 65536 = 131072.
  const struct {
    const char* left;
    const char* width;
    Rect expected;
  } cases[] = {
      {"-2147483648", "2147483647", Rect{-65536, 400, 0, 454}},
      {"2147483647", "2147483647", Rect{65536, 400, 131072, 454}},
      {"-65537", "100", Rect{-65536, 400, -65436, 454}},
      {"65536", "-65536", Rect{65536, 400, 0, 454}},
  };
  for (const auto& c : cases) {
    IniFile description = FullDescription();
    Set(description, "playbtn", {"dstleft", c.left, "width", c.width});
    Load(description);
    EXPECT_EQ(layout.PlayRect, c.expected) << c.left << " " << c.width;
  }
}

TEST_F(SkinLoaderTest, DigitStripTakesTheColumnsUpToTheLastGlyphEdgeClippedToTheStore) {
  const QImage defaultStrip = DefaultBitmapStore().digits;
  const int width = kDigitStripSize.width();
  const int height = kDigitStripSize.height();
  for (const int lastEdge : {width, width + 42, width - 58}) {
    // Without a fresh strip the columns copied in an earlier round would still be there and spoil
    // the check on the untouched rest.
    store = DefaultBitmapStore();
    IniFile description = FullDescription();
    description.WriteInteger("digits", "d11", lastEdge);
    Load(description);

    ASSERT_EQ(store.digits.size(), kDigitStripSize) << lastEdge;
    // For the short edge the last 58 columns must keep the default strip; in the other two rounds
    // nothing is left over and that check compares zero columns.
    const int copied = std::min(lastEdge, width);
    EXPECT_TRUE(SameBlock(store.digits, 0, 0, PicsPicture(), 0, 0, copied, height)) << lastEdge;
    EXPECT_TRUE(SameBlock(store.digits, copied, 0, defaultStrip, copied, 0, width - copied, height))
        << lastEdge;
  }
}

TEST_F(SkinLoaderTest, OtherPictureKindsAreDrawnAsPanelBackgroundButYieldBlackBlocks) {
  const QRgb colour = qRgb(200, 60, 30);
  const struct {
    const char* file;
    QByteArray bytes;
    QSize size;
  } pictures[] = {
      {"back.jpg", Encoded(NewImage(40, 20, colour), "JPEG"), QSize(40, 20)},
      {"back.JPEG", Encoded(NewImage(30, 10, colour), "JPEG"), QSize(30, 10)},
      {"back.gif", OnePixelGif(), QSize(1, 1)},
      {"back.ico", Encoded(NewImage(16, 16, colour), "ICO"), QSize(16, 16)},
  };
  for (const auto& picture : pictures) {
    store = DefaultBitmapStore();
    store.Balls256.fill(Qt::white);
    skins.Write("blue", picture.file, picture.bytes);
    IniFile description = FullDescription();
    Set(description, "files", {"p2", picture.file});
    Set(description, "rbg", {"file", "2"});
    Set(description, "balls", {"file", "2"});
    Load(description);

    // For the 40 x 20 JPEG the background has the colour at (39, 19) and black at (40, 20), while
    // the ball strip is black at (39, 19) and still white at (40, 0).
    const int w = picture.size.width(), h = picture.size.height();
    EXPECT_EQ(store.BGRight.size(), kPanelSize) << picture.file;
    EXPECT_TRUE(Near(store.BGRight.pixel(w - 1, h - 1), colour)) << picture.file;
    EXPECT_EQ(store.BGRight.pixel(w, h), qRgb(0, 0, 0)) << picture.file;
    EXPECT_EQ(store.Balls256.pixel(w - 1, h - 1), qRgb(0, 0, 0)) << picture.file;
    EXPECT_EQ(store.Balls256.pixel(w, 0), qRgb(255, 255, 255)) << picture.file;
  }
}

TEST_F(SkinLoaderTest, ErrorsStopTheLoadAndKeepWhatWasCopiedBefore) {
  // The listed pictures are read first, then the sections in a fixed order with the icons before
  // balls, balls before lbg and lbg before preview. Where an error strikes therefore decides what
  // has been copied: a bad picture leaves nothing changed, a bad balls section leaves the icons, a
  // bad lbg section the balls as well.
  const struct {
    const char* name;
    std::function<void(SkinsFolder&, IniFile&)> spoil;
    const char* namedInMessage;
    bool iconsCopied;  // the first sections, read before "balls"
    bool ballsCopied;
  } cases[] = {
      {"broken picture",
       [](SkinsFolder& s, IniFile& d) {
         s.Write("blue", "broken.bmp", "BM not really a bitmap");
         Set(d, "files", {"p2", "broken.bmp"});
       },
       "broken.bmp", false, false},
      {"missing picture",
       [](SkinsFolder&, IniFile& d) {
         Set(d, "files", {"p2", "absent.bmp"});
       },
       "absent.bmp", false, false},
      {"unknown kind",
       [](SkinsFolder& s, IniFile& d) {
         s.Write("blue", "pic.tif", Encoded(PicsPicture(), "PNG"));
         Set(d, "files", {"p2", "pic.tif"});
       },
       "pic.tif", false, false},
      {"metafile",
       [](SkinsFolder& s, IniFile& d) {
         s.Write("blue", "pic.wmf", "\xd7\xcd\xc6\x9a");
         Set(d, "files", {"p2", "pic.wmf"});
       },
       "pic.wmf", false, false},
      {"picture outside the skin folder",
       [](SkinsFolder& s, IniFile& d) {
         s.Write("other", "pics.bmp", Encoded(PicsPicture(), "BMP"));
         Set(d, "files", {"p2", "..\\other\\pics.bmp"});
       },
       "..\\other\\pics.bmp\" lies outside the skin's folder", false, false},
      {"picture number out of range",
       [](SkinsFolder&, IniFile& d) {
         Set(d, "balls", {"file", "2"});
       },
       "balls", true, false},
      {"file key missing",
       [](SkinsFolder&, IniFile& d) {
         Set(d, "lbg", {"file", ""});
       },
       "lbg", true, true},
  };
  const BitmapStore original = DefaultBitmapStore();
  for (const auto& c : cases) {
    store = original;
    layout = SkinLayout{};
    IniFile description = FullDescription();
    Set(description, "abouticn", {"dstleft", "250", "dsttop", "10"});
    c.spoil(skins, description);
    try {
      Load(description);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const SkinError& e) {
      EXPECT_TRUE(e.Message().contains(c.namedInMessage)) << c.name << ": " << e.what();
    }
    EXPECT_EQ(layout.IconRects[0], c.iconsCopied ? (Rect{250, 10, 282, 42}) : Rect{}) << c.name;
    EXPECT_EQ(store.about1 != original.about1, c.iconsCopied) << c.name;
    EXPECT_EQ(store.Balls256 != original.Balls256, c.ballsCopied) << c.name;
    // No case gets past lbg, so the tile and, after it, the preview area keep their start values.
    EXPECT_EQ(store.fon1, original.fon1) << c.name;
    EXPECT_EQ(layout.PreviewArea, Rect{}) << c.name;
  }
}

TEST_F(SkinLoaderTest, PictureNamesWrittenOnWindowsFindTheirFiles) {
  // On disk this is Pics/Tile.Bmp, in the description pics\tile.bmp: both letter case and
  // separator have to be bridged. The size equals the lbg block, so its last pixel can be checked.
  skins.Write("blue/Pics", "Tile.Bmp", Encoded(NewImage(128, 128, qRgb(9, 99, 199)), "BMP"));
  IniFile description = FullDescription("[files]\nSkinName=Blue\np1=PICS.BMP\np2=pics\\tile.bmp\n");
  Set(description, "lbg", {"file", "2"});
  Load(description);
  EXPECT_TRUE(StripFromPics(store));
  EXPECT_EQ(store.fon1.pixel(127, 127), qRgb(9, 99, 199));
}

// Names of the description and the file each finds in the skin folder
// "blue".
// The picture for "pics@2x.bmp": colours of its own (blue 250, which
// PicsPicture never has), so a block shows which picture it came from.
QRgb Pics2xPixel(int x, int y) { return qRgb((x / 2) & 255, (y / 2) & 255, 250); }

QImage Pics2xPicture(QSize size) {
  // The size is a parameter so that pictures of the wrong size can be made as well. Halving x and
  // y gives each 2 x 2 block one colour, with the red and green that PicsPixel has at half the
  // position.
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, Pics2xPixel(x, y));
  }
  return image;
}

// At scales 2 and 3 a picture comes from its @2x beside it when that is a
// picture of exactly twice its size, else from itself, resampled smoothly;
// at 1 the @2x is not looked at. Either way every store picture has its
// fixed size at the scale, and blocks are taken at the same logical place.
TEST_F(SkinLoaderTest, APictureDrawnAtTwiceItsSizeIsUsedAtScalesTwoAndUp) {
  enum Source { kPicture, kDoubled };
  const QByteArray doubled = Encoded(Pics2xPicture(PicsPicture().size() * 2), "BMP");
  const struct {
    const char* name;
    const char* file;  // nullptr for none
    QByteArray bytes;
    int scale;
    Source expected;
  } cases[] = {
      {"beside it", "pics@2x.bmp", doubled, 2, kDoubled},
      {"in other letter case", "PICS@2X.BMP", doubled, 2, kDoubled},
      {"beside it, at scale 3", "pics@2x.bmp", doubled, 3, kDoubled},
      {"beside it, at scale 1", "pics@2x.bmp", doubled, 1, kPicture},
      {"missing", nullptr, {}, 2, kPicture},
      {"missing, at scale 3", nullptr, {}, 3, kPicture},
      {"a row short", "pics@2x.bmp", Encoded(Pics2xPicture(QSize(1200, 159)), "BMP"), 2, kPicture},
      {"the picture's own size", "pics@2x.bmp", Encoded(Pics2xPicture(QSize(600, 80)), "BMP"), 2, kPicture},
      {"not a picture", "pics@2x.bmp", "no picture here", 2, kPicture},
  };
  const int src2left = 32;  // of [abouticn]: about2 is the block at (32, 0)
  for (const auto& c : cases) {
    // A folder for each case, so the doubled picture of one case does not lie beside pics.bmp in
    // the next.
    SkinsFolder folder;
    folder.Write("blue", "pics.bmp", Encoded(PicsPicture(), "BMP"));
    if (c.file) folder.Write("blue", c.file, c.bytes);
    folder.WriteDescription("blue", FullDescription());
    const int s = c.scale;
    BitmapStore scaled = DefaultBitmapStore(s);
    // An unusable file beside the picture must not stop the load; the picture itself is taken
    // instead.
    ASSERT_NO_THROW(LoadSkin2(folder.Path(), "blue", scaled, layout, s)) << c.name;

    for (const StorePicture& picture : kStorePictures) {
      const QImage& image = scaled.*picture.field;
      EXPECT_EQ(image.size(), (DefaultBitmapStore().*picture.field).size() * s)
          << c.name << ": " << picture.name;
      EXPECT_EQ(image.devicePixelRatio(), s) << c.name << ": " << picture.name;
    }
    const QImage& about2 = scaled.about2;
    // At scale 2 the doubled picture matches the store pixel for pixel, so the block is copied
    // unchanged from (64, 0). At scale 3 it has to be resampled and is covered by the tolerant
    // samples below.
    if (c.expected == kDoubled && s == 2) {
      EXPECT_TRUE(SameBlock(about2, 0, 0, Pics2xPicture(QSize(1200, 160)), 2 * src2left, 0, 64, 64))
          << c.name;
    }
    // Sampled at the middle of every logical pixel of the icon.
    for (int y = 0; y < kBallSize; y += 5) {
      for (int x = 0; x < kBallSize; x += 5) {
        const QRgb got = about2.pixel(x * s + s / 2, y * s + s / 2);
        // Logical pixel x of the icon lies at 2 * (32 + x) + 1 in the doubled picture. Red and
        // green come out alike in both sources; blue, 250 against 40, tells which was used.
        const QRgb want = c.expected == kDoubled ? Pics2xPixel(2 * (src2left + x) + 1, 2 * y + 1)
                                                 : PicsPixel(src2left + x, y);
        ASSERT_TRUE(Near(got, want)) << c.name << " at " << x << "," << y;
      }
    }
  }
}

// Where a ball strip is resampled, its mask comes out exact, of the same
// shape, and its sprites black around it.
TEST_F(SkinLoaderTest, AResampledBallStripKeepsAnExactMask) {
  // The built-in strip is used because it has real ball shapes and a mask, which PicsPicture
  // lacks.
  skins.Write("blue", "balls.bmp", Encoded(DefaultBitmapStore().Balls256, "BMP"));
  IniFile description = FullDescription("[files]\nSkinName=Test\np1=pics.bmp\np2=balls.bmp\n");
  Set(description, "balls", {"file", "2"});
  skins.WriteDescription("blue", description);
  const int area = SilhouetteArea(DefaultBitmapStore().Balls256);
  for (int s : {2, 3}) {
    BitmapStore scaled = DefaultBitmapStore(s);
    // Gray everywhere, so the mask and the balls checked below must have come from the load.
    scaled.Balls256.fill(Qt::gray);
    LoadSkin2(skins.Path(), "blue", scaled, layout, s);
    EXPECT_TRUE(MaskIsExact(scaled.Balls256)) << "at " << s;
    // Scaling by s multiplies the area by s * s, 4 or 9; rounding along the edges is allowed 3
    // percent.
    EXPECT_NEAR(SilhouetteArea(scaled.Balls256), area * s * s, area * s * s * 0.03) << "at " << s;
    // A ball's centre keeps its colour.
    EXPECT_TRUE(Near(scaled.Balls256.pixel(StripCellX(1) * s + 16 * s, 20 * s),
                     DefaultBitmapStore().Balls256.pixel(StripCellX(1) + 16, 20)))
        << "at " << s;
  }
}

TEST(SkinFilesTest, NamesAreMatchedPartByPartWithinTheSkinFolderOnly) {
  SkinsFolder skins;
  for (const char* file : {"blue/pics/balls.bmp", "blue/PICS/BALLS.BMP", "blue/Tile.BMP",
                           "blue/sub/Deep/X.bmp", "blue/.Hidden.bmp", "outside.bmp", "other/balls.bmp"}) {
    // Any content will do, because the checks compare paths. Both pics and PICS have to exist side
    // by side, which takes a file system that tells letter case apart.
    skins.Write(QFileInfo(file).path(), QFileInfo(file).fileName(), "x");
  }
  const QString folder = QDir(skins.Path()).filePath("blue");
  // Names are taken apart at slashes and backslashes, and each part prefers an exact match over
  // one in other letter case: for pics\BALLS.BMP the folder pics wins over PICS, then balls.bmp
  // matches inside it. The name with a control character is split into two literals because the
  // escape would otherwise swallow the b and a after it as hex digits.
  const struct {
    const char* name;
    const char* found;  // within the skin folder; nullptr when the name leads out of it
  } cases[] = {
      {"pics/balls.bmp", "pics/balls.bmp"},  // exact names win
      {"PICS\\BALLS.BMP", "PICS/BALLS.BMP"},
      {"pics\\BALLS.BMP", "pics/balls.bmp"},  // an exact part wins over a folded one
      {"tile.bmp", "Tile.BMP"},
      {"SUB\\deep\\x.BMP", "sub/Deep/X.bmp"},
      {".\\TILE.bmp", "Tile.BMP"},
      {"sub\\\\DEEP//x.bmp", "sub/Deep/X.bmp"},
      {".hidden.BMP", ".Hidden.bmp"},
      {"absent.bmp", "absent.bmp"},  // nothing matches: the name as written
      {"SUB\\absent\\x.bmp", "SUB/absent/x.bmp"},
      {"..\\outside.bmp", nullptr},
      {"../OTHER/balls.bmp", nullptr},
      {"pics\\..\\..\\outside.bmp", nullptr},
      {"pics/../Tile.BMP", nullptr},  // ".." is refused even where it stays inside
      {"/etc/passwd", nullptr},
      {"\\\\server\\share\\balls.bmp", nullptr},
      {"C:\\pics\\balls.bmp", nullptr},
      {"c:balls.bmp", nullptr},
      {"pics/a=b.bmp", nullptr},
      {"pics/\x01"
       "balls.bmp",
       nullptr},
  };
  SkinFiles files(folder);
  const auto shown = [](const std::optional<QString>& path) {
    return path ? path->toStdString() : "(outside)";
  };
  for (const auto& c : cases) {
    const std::optional<QString> expected =
        c.found ? std::optional(QDir(folder).filePath(c.found)) : std::nullopt;
    EXPECT_EQ(shown(files.Find(c.name)), shown(expected)) << c.name;
  }
  // The absolute path of a file that exists is refused too.
  EXPECT_EQ(shown(files.Find(QDir(skins.Path()).filePath("outside.bmp"))), "(outside)");
}

// A "skins" folder with a main skin, a second one, and one that stops with
// an error after its first sections are copied.
class RememberedSkinTest : public ::testing::Test {
 protected:
  // The three skins start from one description but differ in their pixels: blue is mirrored left
  // to right and also moves the button, broken is mirrored top to bottom and asks for a picture 2
  // it does not list. The skin list is taken once the folders are complete.
  void SetUp() override {
    skins.Write("main", "pics.bmp", Encoded(PicsPicture(), "BMP"));
    skins.WriteDescription("main", FullDescription("[files]\nSkinName=Main\np1=pics.bmp\n"));
    skins.Write("blue", "pics.bmp", Encoded(PicsPicture().mirrored(true, false), "BMP"));
    IniFile blue = FullDescription("[files]\nSkinName=Deep Blue\np1=pics.bmp\n");
    Set(blue, "playbtn", {"dstleft", "30"});
    skins.WriteDescription("blue", blue);
    skins.Write("broken", "pics.bmp", Encoded(PicsPicture().mirrored(false, true), "BMP"));
    IniFile broken = FullDescription("[files]\nSkinName=Broken\np1=pics.bmp\n");
    Set(broken, "balls", {"file", "2"});
    skins.WriteDescription("broken", broken);
    memo = SkinMemoDblClick(skins.Path());
    LoadSkin2(skins.Path(), "main", mainStore, mainLayout);
  }
  SkinsFolder skins;
  QStringList memo;
  BitmapStore mainStore = DefaultBitmapStore();
  SkinLayout mainLayout;
};

TEST_F(RememberedSkinTest, AnInstalledSkinIsLoadedWholeAndAnyOtherLeavesMain) {
  BitmapStore blueStore = mainStore;
  SkinLayout blueLayout = mainLayout;
  LoadSkin2(skins.Path(), "blue", blueStore, blueLayout);
  ASSERT_FALSE(SameStore(blueStore, mainStore));
  ASSERT_NE(blueLayout, mainLayout);
  // Display names are compared with their letter case, so Deep Blue is found and deep blue is not;
  // a folder name works as well. Broken fails at its balls section, when its icons have already
  // been read, and still nothing of it may show in store or layout.
  const struct {
    const char* remembered;
    const char* inUse;
  } cases[] = {
      {"Deep Blue", "blue"}, {"blue", "blue"},  // by display name, or by folder name
      {"Main", "main"},      {"Default", "main"}, {"", "main"}, {"deep blue", "main"},
      {"Broken", "main"},    {"broken", "main"},  // stops with an error: main stays whole
  };
  for (const auto& c : cases) {
    // Main is already in place when the call is made, and the call has to leave it alone unless it
    // can load another skin completely.
    BitmapStore store = mainStore;
    SkinLayout layout = mainLayout;
    EXPECT_EQ(LoadRememberedSkin(skins.Path(), memo, c.remembered, store, layout), c.inUse) << c.remembered;
    const bool blue = QString(c.inUse) == "blue";
    EXPECT_TRUE(SameStore(store, blue ? blueStore : mainStore)) << c.remembered;
    EXPECT_EQ(layout, blue ? blueLayout : mainLayout) << c.remembered;
  }
}

// Writes value(k) into every number of the description but the picture
// numbers, k counting the keys.
void SetEveryNumber(IniFile& description, const std::function<QString(int)>& value) {
  int k = 0;
  for (const QString& section : kAllSections) {
    // The picture numbers stay valid, so a skin with absurd numbers is carried through its
    // sections rather than stopped at the first one. k rises by one per number written, which lets
    // a value depend on its position, as in least and greatest in turn.
    for (const QString& key : description.ReadSection(section)) {
      if (key != "file") description.WriteString(section, key, value(k++));
    }
  }
}

bool WithinPanel(const QImage& image) {
  return image.width() <= kPanelSize.width() && image.height() <= kPanelSize.height();
}

// Skins made to crash, stall or swamp the game: each loads with every picture
// and rectangle within bounds, or stops with an error naming the picture and
// the problem, before any huge picture is made.
TEST_F(SkinLoaderTest, HostileSkinsLoadWithinBoundsOrStopWithAnError) {
  // Returns a case that stores bytes under the name and lists it as picture 2. Name and bytes are
  // captured by value, since the case runs long after the temporary bytes are gone.
  const auto picture2 = [](const char* file, QByteArray bytes) {
    return [file, bytes](SkinsFolder& s, IniFile& d) {
      s.Write("blue", file, bytes);
      Set(d, "files", {"p2", file});
    };
  };
  // A bitmap of half the pixels a skin may hold, listed as half.bmp and as second.
  const auto halfTwice = [](const char* second) {
    return [second](SkinsFolder& s, IniFile& d) {
      // One bit per pixel keeps the file near 1 MB while it counts 4096 x 2048 = 8388608 pixels.
      // Two of them together with the 48000 of pics.bmp go over the limit; the same name listed
      // twice counts once and fits, whereas ./half.bmp counts as a second picture.
      QImage half(4096, 2048, QImage::Format_Mono);
      half.fill(0);
      s.Write("blue", "half.bmp", Encoded(half, "BMP"));
      Set(d, "files", {"p2", "half.bmp", "p3", second});
    };
  };
  const QString intMin = QString::number(std::numeric_limits<std::int32_t>::min());
  const QString intMax = QString::number(std::numeric_limits<std::int32_t>::max());
  // The declared sizes are refused although those files hold just a few bytes of pixels, and a
  // top-down bitmap is reported with its height made positive. Pipes and folders are refused by
  // their kind, the last file by its length, one byte over 64 MB.
  const struct {
    const char* name;
    std::function<void(SkinsFolder&, IniFile&)> spoil;
    const char* error;  // part of the message; nullptr when the skin loads
  } cases[] = {
      {"huge panel background",
       [](SkinsFolder&, IniFile& d) {
         Set(d, "rbg", {"width", "30000", "height", "30000"});
       },
       nullptr},
      {"every number the least",
       [&](SkinsFolder&, IniFile& d) { SetEveryNumber(d, [&](int) { return intMin; }); }, nullptr},
      {"every number the greatest",
       [&](SkinsFolder&, IniFile& d) { SetEveryNumber(d, [&](int) { return intMax; }); }, nullptr},
      {"numbers the least and greatest in turn",
       [&](SkinsFolder&, IniFile& d) { SetEveryNumber(d, [&](int k) { return k % 2 ? intMax : intMin; }); },
       nullptr},
      {"bitmap declaring 5000 x 5000", picture2("big.bmp", BitmapDeclaring(QSize(5000, 5000))),
       "big.bmp\" is too large: 5000 x 5000 pixels"},
      {"JPEG declaring 30000 x 30000", picture2("big.jpg", JpegDeclaring(QSize(30000, 30000))),
       "big.jpg\" is too large: 30000 x 30000 pixels"},
      {"bitmap declaring 30000 x 30000", picture2("big.bmp", BitmapDeclaring(QSize(30000, 30000))),
       "big.bmp\" is too large: 30000 x 30000 pixels"},
      {"bitmap declaring 65535 x 65535", picture2("big.bmp", BitmapDeclaring(QSize(65535, 65535))),
       "big.bmp\" is too large: 65535 x 65535 pixels"},
      {"bitmap declaring 65535 x -65535 (top down)",
       picture2("big.bmp", BitmapDeclaring(QSize(65535, -65535))),
       "big.bmp\" is too large: 65535 x 65535 pixels"},
      {"pictures too large together", halfTwice("./half.bmp"), "half.bmp\" is too large for this skin"},
      {"one large picture listed twice", halfTwice("half.bmp"), nullptr},
      {"named pipe as a picture",
       [](SkinsFolder& s, IniFile& d) {
         s.MakeFifo("blue", "pipe.bmp");
         Set(d, "files", {"p2", "pipe.bmp"});
       },
       "pipe.bmp\" cannot be opened: it is not a regular file"},
      {"folder as a picture",
       [](SkinsFolder& s, IniFile& d) {
         QDir(s.Path()).mkpath("blue/folder.bmp");
         Set(d, "files", {"p2", "folder.bmp"});
       },
       "folder.bmp\" cannot be opened: it is not a regular file"},
      {"picture file over 64 MB",
       [](SkinsFolder& s, IniFile& d) {
         s.Write("blue", "huge.bmp", {});
         QFile(s.FilePath("blue", "huge.bmp")).resize((64 << 20) + 1);  // sparse: costs no disk
         Set(d, "files", {"p2", "huge.bmp"});
       },
       "huge.bmp\" cannot be opened: it is larger than 64 MB"},
  };
  const BitmapStore defaults = DefaultBitmapStore();
  for (const auto& c : cases) {
    store = defaults;
    layout = SkinLayout{};
    IniFile description = FullDescription();
    c.spoil(skins, description);
    try {
      Load(description);
      EXPECT_EQ(c.error, nullptr) << c.name << ": no error";
    } catch (const SkinError& e) {
      EXPECT_TRUE(c.error && e.Message().contains(c.error)) << c.name << ": " << e.what();
      // The game words "too large" in the player's language from the kind and the file.
      EXPECT_EQ(e.GetKind() == SkinError::Kind::TooLarge, QString(c.error).contains("too large")) << c.name;
      // section cuts the expected text at its first quote, which leaves the bare file name such as
      // big.bmp.
      EXPECT_TRUE(c.error && e.File().endsWith(QString(c.error).section('"', 0, 0)))
          << c.name << ": " << e.File().toStdString();
    }
    // Pictures are all read before anything is copied.
    EXPECT_TRUE(c.error == nullptr || SameStore(store, defaults)) << c.name;
    for (const auto image : kStoreImages) {
      const QSize fixed = image == &BitmapStore::BGRight ? kPanelSize : (defaults.*image).size();
      // boundedTo takes the smaller of each side, so the equality holds just when neither side
      // exceeds the fixed size.
      EXPECT_EQ((store.*image).size().boundedTo(fixed), (store.*image).size()) << c.name;
    }
    // The panel then draws only what lands on it.
    BoardPainter painter;
    SidePanel panel(painter);
    panel.Layout = layout;
    panel.CopyStartupLayout();
    panel.LoadSkin(store);
    panel.DrawCounters(123, 45, 6789);
    panel.ShowPreviewBalls({1, 9, 11});
    panel.HidePreview();
    for (game::PlayFace face :
         {game::PlayFace::Play, game::PlayFace::Stop, game::PlayFace::PlayLit, game::PlayFace::StopLit})
      panel.DrawPlayFace(face);
    for (const PanelCapture& capture : panel.Pictures.FieldBackgrounds)
      EXPECT_TRUE(WithinPanel(capture.pixels));
    EXPECT_TRUE(WithinPanel(panel.Pictures.PreviewBackground.pixels)) << c.name;
  }
}

TEST(SkinListTest, ListsNamedSkinsOfVisibleFoldersOnly) {
  // Of these folders two are listed: .svn is hidden, old has no SkinName line, empty has no
  // skin.ini, loose.txt lies in the skins folder itself, and pipe is not a regular file. The
  // spaces around Deep Blue are dropped, and the comment line before the section does no harm.
  SkinsFolder skins;
  skins.Write("main", "skin.ini", "[files]\nSkinName=Main\np1=a.bmp\n");
  skins.Write("blue", "skin.ini", "; blue one\n[files]\n  SkinName =  Deep Blue \np1=a.bmp\n");
  skins.Write(".svn", "skin.ini", "SkinName=Hidden\n");
  skins.Write("old", "skin.ini", "[files]\nName=Old\np1=a.bmp\n");
  skins.Write("empty", "readme.txt", "SkinName=No description\n");
  skins.Write(".", "loose.txt", "SkinName=Loose\n");
  skins.MakeFifo("pipe", "skin.ini");

  const QStringList memo = SkinMemoDblClick(skins.Path());
  EXPECT_EQ(memo, QStringList({"Deep Blue=blue", "Main=main"}));
  EXPECT_EQ(SkinFolderFor(memo, "Deep Blue"), "blue");
  // A skins folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(SkinMemoDblClick(QDir(skins.Path()).filePath("absent")).isEmpty());
}

TEST(SkinListTest, DisplayNameIsTheFirstSkinNameLine) {
  // The line has to begin, after leading spaces, with exactly SkinName and an equals sign;
  // skinname, a missing sign or MySkinName do not count. The first such line decides even when its
  // value is empty, and a value may contain further equals signs.
  const struct {
    QStringList lines;
    const char* expected;
  } cases[] = {
      {{"[files]", "  SkinName =  Blue  ", "p1=a.bmp"}, "Blue"},
      {{"x=1", "SkinName=A", "SkinName=B"}, "A"},
      {{"SkinName=", "SkinName=B"}, ""},
      {{"SkinName=a=b"}, "a=b"},
      {{"skinname=Blue", "SkinName Blue", "MySkinName=Blue"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FindSkinName(c.lines), c.expected) << c.lines.join('|').toStdString();
}

TEST(SkinListTest, FolderForDisplayNameIsTakenFromTheFirstMatchingLine) {
  // Split at the first equals sign, the Red line gives the folder r=ed. Two lines could answer to
  // Blue, and the earlier one does; blue is a name of its own because letter case counts.
  const QStringList memo = {"no equals here", "Blue=blue1", " Blue = blue2 ", "Red=r=ed",
                            "blue=lower",     "Up=../up",   "Root=/",         "Drive=C:"};
  const struct {
    const char* name;
    const char* folder;
  } cases[] = {{"Blue", "blue1"},
               {"blue", "lower"},
               {"Green", ""},
               {"no equals here", ""},
               // a folder that is not a plain name is no folder of the skins folder
               {"Red", ""},
               {"Up", ""},
               {"Root", ""},
               {"Drive", ""}};
  for (const auto& c : cases) EXPECT_EQ(SkinFolderFor(memo, c.name), c.folder) << c.name;
}

// A skins folder inside a scratch folder, with "main", and beside the skins
// folder a complete skin the game must never reach from a name.
class EscapeTest : public ::testing::Test {
 protected:
  // The skins folder is one level inside the scratch folder, so ../evil leads to a real, complete
  // skin. Its picture is mirrored both ways, so that any of it reaching the store would show. The
  // second folder, evil=x, is there for list lines with two equals signs.
  void SetUp() override {
    skins = dir.filePath("skins");
    Write("skins/main/pics.bmp", Encoded(PicsPicture(), "BMP"));
    Write("skins/main/skin.ini", FullDescription("[files]\nSkinName=Main\np1=pics.bmp\n").Text().toLatin1());
    for (const char* outside : {"evil", "evil=x"}) {
      Write(QString(outside) + "/pics.bmp", Encoded(PicsPicture().mirrored(true, true), "BMP"));
      Write(QString(outside) + "/skin.ini",
            FullDescription("[files]\nSkinName=Evil\np1=pics.bmp\n").Text().toLatin1());
    }
    // A skin whose display name makes its list line point out of the skins folder.
    Write("skins/x/skin.ini", "[files]\nSkinName=Trap=../evil\np1=pics.bmp\n");
    LoadSkin2(skins, "main", mainStore, mainLayout);
  }
  void Write(const QString& file, const QByteArray& bytes) {
    QDir(dir.path()).mkpath(QFileInfo(file).path());
    QFile out(dir.filePath(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  QTemporaryDir dir;
  QString skins;
  BitmapStore mainStore = DefaultBitmapStore();
  SkinLayout mainLayout;
};

TEST_F(EscapeTest, NoNameFromTheSettingsOrTheSkinListReachesOutsideTheSkinsFolder) {
  const QStringList memo = SkinMemoDblClick(skins);
  EXPECT_EQ(memo, QStringList{"Main=main"});  // "Trap=../evil" cannot be listed
  // Lists as a hand-edited or older game might have left them.
  const QStringList oldMemo = memo + QStringList{"Trap=../evil=x", "Evil=../evil"};
  // Display names, whole list lines, relative and absolute paths, a drive path and a name with a
  // zero character inside; each has to end at main.
  const QString remembered[] = {"Trap",
                                "Trap=../evil",
                                "Evil",
                                "../evil",
                                "..",
                                "skins/../../evil",
                                dir.filePath("evil"),
                                "C:\\evil",
                                "x=../evil",
                                QString("main") + QChar(0) + "x"};
  // The old list does contain the names Trap and Evil, so there the folder found has to be
  // refused, while in the fresh list the names themselves are not found.
  for (const QStringList& list : {memo, oldMemo}) {
    for (const QString& name : remembered) {
      BitmapStore store = mainStore;
      SkinLayout layout = mainLayout;
      EXPECT_EQ(LoadRememberedSkin(skins, list, name, store, layout), "main") << name.toStdString();
      EXPECT_TRUE(SameStore(store, mainStore)) << name.toStdString();
      EXPECT_EQ(layout, mainLayout) << name.toStdString();
    }
  }
  // Asked directly, the loader refuses every name that is not one folder of the skins folder.
  for (const QString& folder :
       {QString("../evil"), QString("../evil=x"), dir.filePath("evil"), QString("..")}) {
    BitmapStore store = mainStore;
    SkinLayout layout = mainLayout;
    // LoadRememberedSkin falls back quietly, LoadSkin2 throws; in both the store stays as it was.
    EXPECT_THROW(LoadSkin2(skins, folder, store, layout), SkinError) << folder.toStdString();
    EXPECT_TRUE(SameStore(store, mainStore)) << folder.toStdString();
  }
}

// The skin list reads only the start of each description.
TEST(SkinListTest, OnlyTheStartOfADescriptionNamesTheSkin) {
  SkinsFolder skins;
  // 73 bytes of comment a line, which push the name line back without being read as one.
  const QByteArray filler = "; " + QByteArray(70, 'x') + "\n";
  QByteArray late = "[files]\n";
  while (late.size() < kSkinNamePrefix + 10) late += filler;
  // The name line begins at least 10 bytes behind the prefix.
  skins.Write("late", "skin.ini", late + "SkinName=Late\np1=a.bmp\n");
  // Large, but named at the start: listed.
  QByteArray big = "[files]\nSkinName=Big\np1=a.bmp\n";
  while (big.size() < (4 << 20) - 100) big += filler;
  // Just under 4 MB in all: the length of the rest does not count for the list.
  skins.Write("big", "skin.ini", big);
  // The name line cut by the end of the prefix counts as not there.
  QByteArray cut(kSkinNamePrefix - 6, ';');
  // The semicolons and the line break take kSkinNamePrefix - 5 bytes, so just SkinN falls inside
  // the prefix.
  skins.Write("cut", "skin.ini", cut + "\nSkinName=Cut\n");
  // So does one cut after its "=": "Cu" is not the name.
  skins.Write("cutname", "skin.ini", QByteArray(kSkinNamePrefix - 12, ';') + "\nSkinName=Cutoff\n");
  skins.Write("control", "skin.ini", "SkinName=Two\tWords\n");
  EXPECT_EQ(SkinMemoDblClick(skins.Path()), QStringList{"Big=big"});
}

// When "main" cannot be used the game still has its panel: the built-in
// pictures, a panel background with the buttons, and the built-in places.
TEST(StartupSkinTest, ABrokenMainFallsBackToTheBuiltInLookAndNamesTheFile) {
  // Keys are numbered in base 36 to stay distinct and short, at most four digits here. A line then
  // has at most 8 bytes, so a million keys take nearly 8 MB, over the 4 MB cap, and 300000 take
  // about 2.4 MB, under it.
  const auto filesKeys = [](int count) {
    QByteArray text = "[files]\nSkinName=Main\n";
    for (int i = 0; i < count; ++i) text += "p" + QByteArray::number(i, 36) + "=a\n";
    return text;
  };
  const struct {
    const char* name;
    std::function<void(SkinsFolder&)> make;
    const char* file;  // the file the error names
  } cases[] = {
      {"no description", [](SkinsFolder& s) { s.Write("main", "pics.bmp", "x"); }, "skin.ini"},
      {"description over its cap",
       [](SkinsFolder& s) {
         s.Write("main", "skin.ini", {});
         // One byte over 4 MB; resize extends the file without writing its contents.
         QFile(s.FilePath("main", "skin.ini")).resize((4 << 20) + 1);
       },
       "skin.ini"},
      {"description a named pipe", [](SkinsFolder& s) { s.MakeFifo("main", "skin.ini"); }, "skin.ini"},
      {"no picture listed", [](SkinsFolder& s) { s.Write("main", "skin.ini", "[files]\nSkinName=Main\n"); },
       "skin.ini"},
      {"a million keys", [&](SkinsFolder& s) { s.Write("main", "skin.ini", filesKeys(1000000)); },
       "skin.ini"},
      {"300,000 pictures listed, within the cap",
       [&](SkinsFolder& s) { s.Write("main", "skin.ini", filesKeys(300000)); }, "skin.ini"},
      {"a section missing",
       [](SkinsFolder& s) {
         s.Write("main", "pics.bmp", Encoded(PicsPicture(), "BMP"));
         IniFile ini = FullDescription("[files]\nSkinName=Main\np1=pics.bmp\n");
         QString text = ini.Text();
         text.replace("[preview]", "[nopreview]");
         s.Write("main", "skin.ini", text.toLatin1());
       },
       "skin.ini"},
      {"a picture missing",
       [](SkinsFolder& s) {
         s.WriteDescription("main", FullDescription("[files]\nSkinName=M\np1=gone.bmp\n"));
       },
       "gone.bmp"},
  };
  for (int scale : {1, 2}) {
    BitmapStore builtin;
    SkinLayout builtinLayout;
    UseBuiltinLook(builtin, builtinLayout, scale);
    EXPECT_EQ(builtinLayout, BuiltinLayout());
    for (const auto& c : cases) {
      SkinsFolder skins;
      c.make(skins);
      BitmapStore store = DefaultBitmapStore(scale);
      SkinLayout layout;
      // The error is returned and not thrown, and by then store and layout must already hold the
      // fallback. With the preview section missing, main's pictures had been readable, so this
      // also shows that none of them stays behind.
      const std::optional<SkinError> error = LoadStartupSkin(skins.Path(), store, layout, scale);
      ASSERT_TRUE(error) << c.name;
      EXPECT_TRUE(error->File().endsWith(QString("main/") + c.file))
          << c.name << ": " << error->File().toStdString();
      EXPECT_TRUE(error->Message().contains(c.file)) << c.name << ": " << error->what();
      EXPECT_TRUE(SameStore(store, builtin)) << c.name;
      EXPECT_EQ(layout, BuiltinLayout()) << c.name;
    }
  }
  // The built-in places: every button and field on the visible panel, apart.
  const SkinLayout l = BuiltinLayout();
  std::vector<Rect> parts(l.IconRects.begin(), l.IconRects.end());
  parts.insert(parts.end(), l.FieldRects.begin(), l.FieldRects.end());
  parts.push_back(l.PlayRect);
  parts.push_back(l.PreviewArea);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_GT(parts[i].width(), 0);
    EXPECT_GT(parts[i].height(), 0);
    EXPECT_LE(parts[i].right, 255);
    EXPECT_LE(parts[i].bottom, 551);
    // Each pair is looked at once, with j below i. Rectangles whose edges just touch count as
    // apart, since right and bottom lie outside the rectangle.
    for (std::size_t j = 0; j < i; ++j) {
      const bool apart = parts[i].right <= parts[j].left || parts[j].right <= parts[i].left ||
                         parts[i].bottom <= parts[j].top || parts[j].bottom <= parts[i].top;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  // The panel background shows the play button's normal face at its place.
  BitmapStore builtin;
  SkinLayout layout;
  UseBuiltinLook(builtin, layout, 1);
  EXPECT_TRUE(SameBlock(builtin.BGRight, l.PlayRect.left, l.PlayRect.top, builtin.play1, 0, 0,
                        kButtonSize.width(), kButtonSize.height()));
  EXPECT_TRUE(SameBlock(builtin.BGRight, l.IconRects[4].left, l.IconRects[4].top, builtin.exit1, 0, 0,
                        kIconSize.width(), kIconSize.height()));
}

TEST(StartupSkinTest, WithoutAFolderMainTheBuiltInLookIsUsedSilently) {
  SkinsFolder skins;
  BitmapStore store = DefaultBitmapStore();
  SkinLayout layout;
  // An absent folder main is no error: the result is empty, unlike for a folder that is there but
  // has no usable description.
  EXPECT_FALSE(LoadStartupSkin(skins.Path(), store, layout));
  BitmapStore builtin;
  SkinLayout builtinLayout;
  UseBuiltinLook(builtin, builtinLayout);
  EXPECT_TRUE(SameStore(store, builtin));
  EXPECT_EQ(layout, BuiltinLayout());
}

TEST(StartupSkinTest, AGoodMainIsLoadedAsItIs) {
  SkinsFolder skins;
  skins.Write("main", "pics.bmp", Encoded(PicsPicture(), "BMP"));
  skins.WriteDescription("main", FullDescription("[files]\nSkinName=Main\np1=pics.bmp\n"));
  BitmapStore expected = DefaultBitmapStore();
  SkinLayout expectedLayout;
  // The plain loader gives the expected result, so the startup path may add nothing to a skin that
  // loads.
  LoadSkin2(skins.Path(), "main", expected, expectedLayout);
  BitmapStore store = DefaultBitmapStore();
  SkinLayout layout;
  EXPECT_FALSE(LoadStartupSkin(skins.Path(), store, layout));
  EXPECT_TRUE(SameStore(store, expected));
  EXPECT_EQ(layout, expectedLayout);
}

}  // namespace
}  // namespace quendrel::render
