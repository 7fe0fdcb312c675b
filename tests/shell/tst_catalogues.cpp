// The translation catalogues against the code: every text that the code
// passes through tr() or marks with QT_TRANSLATE_NOOP has its English and
// its Danish wording, so that an English student never meets a Danish text
// because a new one was forgotten.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace
{

struct Message {
    QString context;
    QString source;
    QString translation;
    // Neither marked unfinished nor left out of the catalogue.
    bool finished = false;
};

QList<Message> readCatalogue(const QString &path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            messages.append(message);
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, QString(), QString(), false};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool marked = xml.attributes().hasAttribute(QLatin1String("type"));
            message.translation = xml.readElementText();
            message.finished = !marked && !message.translation.isEmpty();
        }
    }
    return messages;
}

QString keyOf(const Message &m)
{
    return m.context + QLatin1String(": ") + m.source;
}

QMap<QString, Message> byKey(const QList<Message> &messages)
{
    QMap<QString, Message> map;
    for (const Message &m : messages)
        map.insert(keyOf(m), m);
    return map;
}

const QString sourceDir = QStringLiteral(KAVELU_SOURCE_DIR);

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void everyTextTranslated();
    void oneEnglishWordingForEachText();
};

void TestCatalogues::everyTextTranslated()
{
    // The texts of the code, as lupdate finds them, in a catalogue of their own.
    QTemporaryDir tmp;
    const QString extracted = tmp.filePath("code.ts");
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::ForwardedChannels);
    lupdate.start(QStringLiteral(KAVELU_LUPDATE),
                  {"-silent", "-locations", "none", sourceDir + "/shell", sourceDir + "/exercises",
                   sourceDir + "/video", "-ts", extracted});
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);
    const QList<Message> code = readCatalogue(extracted);
    QVERIFY(byKey(code).contains("TaskChooser: Xvid og MP3?"));

    const QMap<QString, Message> english = byKey(readCatalogue(sourceDir + "/i18n/texts_en.ts"));
    const QMap<QString, Message> danish = byKey(readCatalogue(sourceDir + "/i18n/texts_da.ts"));
    QStringList missing;
    for (const Message &m : code) {
        const QString key = keyOf(m);
        if (!english.value(key).finished)
            missing.append("no English: " + key);
        if (!danish.value(key).finished)
            missing.append("no Danish: " + key);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
}

void TestCatalogues::oneEnglishWordingForEachText()
{
    // A Danish text reads the same in English in whichever window it stands.
    QMap<QString, QSet<QString>> wordings;
    for (const Message &m : readCatalogue(sourceDir + "/i18n/texts_en.ts"))
        if (m.finished)
            wordings[m.source].insert(m.translation);
    QStringList twice;
    for (auto it = wordings.begin(); it != wordings.end(); ++it)
        if (it.value().size() > 1) {
            QStringList english = it.value().values();
            english.sort();
            twice.append(it.key() + " -> " + english.join(" / "));
        }
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join('\n')));
}

QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
