/*
 * Installs a loaded QTranslator for as long as the object lives; the destructor removes it even
 * when nothing was installed.
 */
#include "scopedcatalogue.h"

#include <QCoreApplication>

ScopedCatalogue::ScopedCatalogue(const QString &file) : valid(true)
{
    if (file.isEmpty())
        return;
    // Because of &&, installation is not tried when loading fails, and valid becomes false.
    valid = translator.load(file) && QCoreApplication::installTranslator(&translator);
}

ScopedCatalogue::~ScopedCatalogue()
{
    QCoreApplication::removeTranslator(&translator);
}
