// Language files: any file in the folder "lang" is read without a crash; a
// file the game offers can be applied, and then every window text its table
// gives shows that text.
#include "fuzz_support.h"

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/language_windows.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/splash_window.h"
#include "i18n/languages.h"
#include "i18n/lookup.h"
#include "i18n/string_table.h"
#include "i18n/window_texts.h"
#include "settings/program_dir.h"

#include <QDir>
#include <QHash>

namespace quendrel::fuzz {
namespace {

// The game's windows, made once: making them for every input would leave
// little time for the reader.
const QList<QWidget*>& Windows() {
  // Never destroyed, like the Qt application they belong to.
  static const auto* game = new app::Application();
  static const QList<QWidget*> windows{game->Form1.get(), game->Form2.get(), game->Form3.get(),
                                       game->Form4.get(), game->bmpForm.get()};
  return windows;
}

// The text of each key of "key=value" lines as LookupValue finds it: the
// first line of the key counts.
QHash<QString, QString> ValuesByKey(const QStringList& lines) {
  QHash<QString, QString> values;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const qsizetype equals = it->indexOf('=');
    if (equals >= 0) values[i18n::TrimBlanks(it->left(equals))] = i18n::TrimBlanks(it->mid(equals + 1));
  }
  return values;
}

// Every mapped text of the windows that the table gives a text shows it.
bool ShowsTable(const QStringList& table) {
  static const QHash<QString, QString> mapping = ValuesByKey(i18n::MappingTable());
  const QHash<QString, QString> texts = ValuesByKey(table);
  for (QWidget* window : Windows()) {
    for (const i18n::WindowText& text : i18n::WindowTexts(window)) {
      const QString id = mapping.value(text.key);
      const QString wanted = id.isEmpty() ? QString() : texts.value(id);
      if (!wanted.isEmpty() && text.text != wanted) return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace quendrel::fuzz

using namespace quendrel::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartQt(QtKind::Widgets);
  Check(QDir().mkpath(ScratchDir() + "lang"), "the language folder can be made");
  quendrel::settings::SetProgramDir(ScratchDir());
  Windows();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace i18n = quendrel::i18n;
  WriteScratchFile(ScratchDir() + "lang/fuzz.lng", Bytes(data, size));
  const QStringList found = i18n::FindLanguages(ScratchDir());
  if (found.size() < 2) return 0;

  try {
    const QStringList table = i18n::ApplyLanguage(1, found, Windows(), ScratchDir());
    Check(ShowsTable(table), "the windows show the texts of the language applied");
  } catch (const i18n::LanguageError&) {
    // A name holding "=" is offered as "name=file" and split again at its
    // first "=", so its file is not found: the game reports it by name.
    Check(i18n::DisplayName(found[1]) != found[1].section('=', 0, -2),
          "a language the game offers can be applied");
  }
  return 0;
}
