/*
 * Sets up isolated settings, lesson files and translation catalogues for the drill tests. Settings
 * are sent to a given folder and can be emptied between tests. The lesson files are written
 * through LessonFixture. Catalogues are held in static translators, so they stay installed between
 * calls until they are removed.
 */
#include "structurefixture.h"

#include "lessonfixture.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

namespace StructureFixture
{

void isolateSettings(const QString &folder)
{
    // Both formats are pointed at the folder, so settings land there whichever format a QSettings
    // object uses.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

void resetSettings(const QString &language)
{
    QSettings settings;
    // A default-constructed QSettings opens the application's settings; clear removes every key in
    // them.
    settings.clear();
    // The test is for null, not empty, so an empty string is still written as the language.
    if (!language.isNull())
        settings.setValue(QStringLiteral("language"), language);
}

bool writeUpdown(const QString &lessons, const QByteArray &words, const QByteArray &danish,
                 const QByteArray &english)
{
    const QString folder = lessons + QStringLiteral("/updown/");
    return LessonFixture::writeFile(folder + QStringLiteral("updown.txt"), words) &&
           LessonFixture::writeFile(folder + QStringLiteral("danish_gloss.txt"), danish) &&
           LessonFixture::writeFile(folder + QStringLiteral("english_gloss.txt"), english);
}

bool writeSet(const QString &lessons, const QString &set, const QByteArray &pairs,
              const QStringList &recordings, int milliseconds)
{
    // No slash is added before the names, so set must end in one: "./1/" gives
    // ".../structure/./1/pairs.txt".
    const QString folder = lessons + QStringLiteral("/structure/") + set;
    if (!LessonFixture::writeFile(folder + QStringLiteral("pairs.txt"), pairs))
        return false;
    // The first recording that fails to write stops the loop and makes the whole call fail.
    for (const QString &name : recordings)
        if (!LessonFixture::writeWav(folder + name + QStringLiteral(".wav"), milliseconds))
            return false;
    return true;
}

void useCatalogues(const QString &lessons, const QString &language)
{
    // These are static so that they outlive the call. Removing them first means a repeated call
    // replaces the catalogues and does not stack them.
    static QTranslator base, chosen;
    QCoreApplication::removeTranslator(&chosen);
    QCoreApplication::removeTranslator(&base);
    if (language.isNull())
        return;
    const QString folder = lessons + QStringLiteral("/i18n/");
    // Any language other than "english" puts the Danish catalogue on top as well. A missing file
    // aborts the whole test program through qFatal.
    if (!base.load(folder + QStringLiteral("texts_da.qm")) ||
        !chosen.load(folder + (language == QLatin1String("english")
                                   ? QStringLiteral("texts_en.qm")
                                   : QStringLiteral("texts_da.qm"))))
        qFatal("the catalogues of %s are missing", qPrintable(lessons));
    // The translator installed last is searched first, so the chosen language wins over the Danish
    // base.
    QCoreApplication::installTranslator(&base);
    QCoreApplication::installTranslator(&chosen);
}

} // namespace StructureFixture
