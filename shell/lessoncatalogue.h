#ifndef KAVELU_LESSONCATALOGUE_H
#define KAVELU_LESSONCATALOGUE_H

#include <QByteArray>
#include <QTranslator>

// A translation catalogue of the lessons folder. Its texts reach labels,
// boxes and tool tips that show rich text when a text looks like markup,
// and windows put them into markup of their own; a lessons folder can come
// from anyone. So a translation that holds a tag of the toolkit's rich text
// comes out through inertMarkup(), with its formatting but nothing that
// loads a file or costs more than a label needs, and still reads as rich
// text where it did; every other translation comes out as it is. Every
// translation keeps at most maxCharacters characters, and of a run of
// combining marks as many as a lesson text does.
class LessonCatalogue : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    // The most characters of one translation that are shown. The program's
    // longest text has a few hundred; a text of many thousands costs a
    // label seconds to lay out.
    static constexpr int maxCharacters = 2000;

    // Replaces what the catalogue holds with the catalogue in the file at
    // `path`, which is read whole as a lesson file (a regular file of at
    // most LessonFile::maxCatalogueBytes) and kept. An empty path, a file that cannot
    // be read or holds no catalogue leave the catalogue empty and give false.
    bool loadFile(const QString &path);

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;

private:
    QByteArray contents;
};

#endif
