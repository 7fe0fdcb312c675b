#ifndef KAVELU_SCOPEDCATALOGUE_H
#define KAVELU_SCOPEDCATALOGUE_H

#include <QString>
#include <QTranslator>

// A translation catalogue installed in the application for as long as the
// object lives; an empty file name installs nothing (the Danish source texts).
class ScopedCatalogue
{
public:
    explicit ScopedCatalogue(const QString &file);
    ~ScopedCatalogue();
    ScopedCatalogue(const ScopedCatalogue &) = delete;
    ScopedCatalogue &operator=(const ScopedCatalogue &) = delete;

    // False when a file was named but could not be loaded.
    bool isValid() const { return valid; }

private:
    QTranslator translator;
    bool valid;
};

#endif
