// Where the program finds its data files: beside the executable (a build
// tree or a portable copy), else in the installed data directory.
#pragma once

#include "langdata/table_file.h"

namespace lorvex {

// The first of these that holds the data files: executableDir; the data
// directory of an installation relative to it (prefix/bin/lorvex reads
// prefix/share/lorvex); installedDir, the data directory the build was
// configured to install to. executableDir when none does.
DataDir locateDataDirectory(const DataDir& executableDir, const DataDir& installedDir);

// The data directory of the running program.
DataDir programDataDirectory();

}  // namespace lorvex
