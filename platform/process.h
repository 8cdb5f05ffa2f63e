#pragma once

#include <QString>

namespace platform {

// Full path of the running program file, in the platform's native form
// (backslashes on Windows). Empty when it cannot be read.
QString programFilePath();

// The folder part of a file path: everything before its last separator
// ('\\' or '/'). A null text when the path holds no separator.
QString folderOf(const QString &filePath);

// Makes `folder` the process's working directory. Returns false on failure.
bool setWorkingDirectory(const QString &folder);

} // namespace platform
