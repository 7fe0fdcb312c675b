/*
 * Creates a pipe named "pipe" in folder and makes folder the working folder, restoring the
 * previous one on destruction.
 */
#include "pipetag.h"

#include <QDir>

const QString PipeTag::tag = QStringLiteral("<img src=\"pipe\">");
const QString PipeTag::shown = QStringLiteral("&lt;img src=&quot;pipe&quot;&gt;");

PipeTag::PipeTag(const QString &folder, int patienceMs)
    : pipe(QDir(folder).filePath(QStringLiteral("pipe")), patienceMs),
      previousFolder(QDir::currentPath()), inFolder(QDir::setCurrent(folder))
{
}

PipeTag::~PipeTag()
{
    QDir::setCurrent(previousFolder);
}
