/*
 * Finds the running executable's folder by following the /proc/self/exe link, and tests whether a
 * path names an existing file that is not a folder.
 */
#include "platform/runtime/Files.h"
#include <QFileInfo>

namespace runtime {

QString programFolder()
{
    // /proc/self/exe works before (and without) an application object.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    QString folder = QFileInfo(exe.symLinkTarget()).absolutePath();
    // Trims trailing slashes but keeps a lone "/", so the root folder stays "/".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace runtime
