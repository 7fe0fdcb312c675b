#include "lessoncatalogue.h"

#include "inertmarkup.h"
#include "lessonfile.h"

#include <QTextDocument>

namespace
{

// Whether the text holds a tag, opening or closing, of an element of the
// toolkit's rich text. Any other "<", as in "Tryk <Næste ord>", loads nothing
// and costs nothing either way, and a label shows such a text as it is.
bool holdsMarkup(const QString &text)
{
    const int size = text.size();
    for (int at = text.indexOf(QLatin1Char('<')); at >= 0;
         at = text.indexOf(QLatin1Char('<'), at + 1)) {
        int i = at + 1;
        while (i < size && text.at(i).isSpace())
            ++i;
        if (i < size && text.at(i) == QLatin1Char('/'))
            ++i;
        const int name = i;
        while (i < size && i - name <= 10 && text.at(i).unicode() < 128 &&
               text.at(i).isLetterOrNumber())
            ++i;
        if (i == name || (i < size && text.at(i).isLetterOrNumber()))
            continue;
        if (Qt::mightBeRichText(QLatin1Char('<') + text.mid(name, i - name) + QLatin1Char('>')))
            return true;
    }
    return false;
}

} // namespace

bool LessonCatalogue::loadFile(const QString &path)
{
    // The old contents stay until nothing refers to them any more.
    load(static_cast<const uchar *>(nullptr), 0);
    QByteArray bytes;
    if (!LessonFile::read(path, &bytes, LessonFile::maxCatalogueBytes) || bytes.isEmpty()) {
        contents.clear();
        return false;
    }
    contents = bytes;
    if (!load(reinterpret_cast<const uchar *>(contents.constData()), contents.size())) {
        contents.clear();
        return false;
    }
    return true;
}

QString LessonCatalogue::translate(const char *context, const char *sourceText,
                                   const char *disambiguation, int n) const
{
    QString text =
        LessonFile::keepMarks(QTranslator::translate(context, sourceText, disambiguation, n));
    if (text.size() > maxCharacters) {
        int keep = maxCharacters;
        if (text.at(keep - 1).isHighSurrogate())
            --keep;
        text.truncate(keep);
    }
    // What inertMarkup() writes begins with a tag of its own, so a label or
    // box that took the text for rich text takes this for it too.
    return holdsMarkup(text) ? inertMarkup(text) : text;
}
