#pragma once
// The program folder: every data file of the game is found in or below it.

#include <QString>

namespace quendrel::settings {

// The folder of the executable, with a trailing separator.
QString ProgramDir();
// Points the game at another folder (tests use a scratch folder).
void SetProgramDir(const QString& folder);

// A stored path relative to the program folder, with "\" as its separator,
// as a path of this system.
QString ProgramPath(const QString& storedPath);

}  // namespace quendrel::settings
