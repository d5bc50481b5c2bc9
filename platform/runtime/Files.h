#pragma once
// The program's folder and the file-existence test.
#include <QString>

namespace runtime {

// Folder of the running executable, without a trailing separator ("/opt/tabloom/bin").
QString programFolder();

// True when path names an existing file (not a folder); false for "" and for folders.
bool fileExists(const QString& path);

} // namespace runtime
