/*
 * Stands in for a label's rich-text document and records what loading the markup would have
 * fetched. loadResource overrides the document's loader: it notes each request as "kind name" and
 * returns an empty QVariant, so nothing is read. loadsOf clears that record, reads the markup,
 * sets the width and forces a layout, then adds entries for every format that could load or open
 * something later. tableDepth walks the frame tree of the document last read.
 */
#include "resourcerecorder.h"

#include <QAbstractTextDocumentLayout>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace
{

// Only frames that are tables add a level; a plain frame adds 0. Example: root, then a table, then
// a table in one of its cells gives depth 2.
int depthBelow(QTextFrame *frame)
{
    int deepest = 0;
    for (QTextFrame *child : frame->childFrames())
        deepest =
            std::max(deepest, depthBelow(child) + (qobject_cast<QTextTable *>(child) ? 1 : 0));
    return deepest;
}

} // namespace

QStringList ResourceRecorder::loadsOf(const QString &markup, int width)
{
    // Requests from earlier markup are dropped, so each call reports only its own markup.
    asked.clear();
    setHtml(markup);
    setTextWidth(width);
    // Laying out asks for every picture; backgrounds and style sheets are
    // asked for while the markup is read.
    documentLayout()->documentSize();

    // Requests come first, then format entries. A picture asked for during layout therefore
    // appears twice: once as a request, and once from its image format.
    QStringList loads = asked;
    for (const QTextFormat &format : allFormats()) {
        if (format.isImageFormat())
            loads.append(QStringLiteral("picture ") + format.toImageFormat().name());
        if (format.hasProperty(QTextFormat::BackgroundImageUrl))
            loads.append(QStringLiteral("background ") +
                         format.stringProperty(QTextFormat::BackgroundImageUrl));
        if (format.isCharFormat() && !format.toCharFormat().anchorHref().isEmpty())
            loads.append(QStringLiteral("link ") + format.toCharFormat().anchorHref());
        // A tool tip is rich text of its own, read when it shows.
        if (format.isCharFormat() && !format.toCharFormat().toolTip().isEmpty())
            loads.append(QStringLiteral("tool tip ") + format.toCharFormat().toolTip());
    }
    return loads;
}

int ResourceRecorder::tableDepth() const
{
    return depthBelow(rootFrame());
}

QVariant ResourceRecorder::loadResource(int type, const QUrl &name)
{
    const char *kind = type == QTextDocument::ImageResource        ? "picture "
                       : type == QTextDocument::StyleSheetResource ? "style sheet "
                                                                   : "resource ";
    asked.append(QLatin1String(kind) + name.toString());
    // An empty QVariant gives the document no data, so nothing is shown or loaded.
    return QVariant();
}
