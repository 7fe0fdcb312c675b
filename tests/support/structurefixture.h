#ifndef KAVELU_STRUCTUREFIXTURE_H
#define KAVELU_STRUCTUREFIXTURE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Lesson data of the word-building and structure drills, settings and
// catalogues for their tests.
namespace StructureFixture
{

// Settings of this test program live in `folder` (a temporary folder).
void isolateSettings(const QString &folder);

// Empties the settings; writes "language" unless it is null.
void resetSettings(const QString &language = QString());

// "./updown/" of a lessons folder: the word list and both gloss files.
bool writeUpdown(const QString &lessons, const QByteArray &words, const QByteArray &danish,
                 const QByteArray &english);

// "./structure/<set>" of a lessons folder ("./1/" and so on): its
// "pairs.txt" and a short recording for each name in `recordings`
// (".wav" is added).
bool writeSet(const QString &lessons, const QString &set, const QByteArray &pairs,
              const QStringList &recordings, int milliseconds = 300);

// Installs the catalogues of a lessons folder as start-up does: the Danish
// one first, then the one of `language` ("english" or "danish") on top. A
// null language removes them again.
void useCatalogues(const QString &lessons, const QString &language);

} // namespace StructureFixture

#endif
