#pragma once
// The settings files of the wizard and the terminal tool, in the INI form Qt writes: a [General] section
// whose keys are the long options without their dashes (server, probe-url, port, http-timeout, journal,
// language)
// plus query-key. Lines starting with ';' or '#' are comments; port takes a comma-separated list.
// Precedence, highest first: command line, environment, the user's file, the system's files, defaults;
// so the files are applied before the environment and the command line.

#include "common/settings.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quorrin {

// The files in the order they are applied, lowest precedence first. Each platform keeps them where its
// programs keep theirs (settings_locations_*.cpp):
//   Linux    each $XDG_CONFIG_DIRS entry (default /etc/xdg) from last to first, then $XDG_CONFIG_HOME
//            (default ~/.config); each + /quorrin/quorrin.conf
//   Windows  %PROGRAMDATA%\Quorrin\quorrin.conf, then %APPDATA%\Quorrin\quorrin.conf
QStringList settingsFilePaths(const QProcessEnvironment& env);

// Applies one file's settings; a missing file is no error. False with "FILE:LINE: SETTING: problem" (or
// "FILE: problem" when it cannot be read) in *error; the settings are then not to be used.
bool applySettingsFile(const QString& path, Settings& settings, QString* error);

// applySettingsFile for each of settingsFilePaths(env), stopping at the first error.
bool applySettingsFiles(const QProcessEnvironment& env, Settings& settings, QString* error);

// The help texts' lines naming the files.
QString settingsFilesHelp();

// The user's file, then the system's, as the help names them (settings_locations_*.cpp).
QStringList settingsFileNamesForHelp();

// Where the calibration journal is kept unless told otherwise, as the help texts name it.
QString journalLocationHelp();

// A serial port's name as the user would give it to --port here: /dev/ttyUSB0, or COM3 on Windows.
QString examplePortName();

} // namespace quorrin
