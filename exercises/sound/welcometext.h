#ifndef KAVELU_WELCOMETEXT_H
#define KAVELU_WELCOMETEXT_H

#include "lessonpathset.h"

#include <QByteArray>
#include <QString>

// The lesson folder of the two welcome-text drills, found by its "input.txt",
// and the texts in it. Missing data show their box and throw
// LessonDataFailure.
namespace WelcomeText
{

// The folder that holds "./welcome/input.txt".
QString folder(const LessonPathSet &paths);

// The whole file `name` of that folder, decoded as a lesson text
// (LessonFile::text) and otherwise exactly as it stands: line ends are not
// translated.
QString read(const QString &folder, const QString &name);

// A file's bytes as the text that read() gives.
QString textOf(const QByteArray &bytes);

} // namespace WelcomeText

#endif
