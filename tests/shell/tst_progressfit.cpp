/*
 * Checks that fitProgressLabels prepares a progress dialog for a list of labels it will show
 * later. After the call the dialog still shows its own first label. Once the dialog is on screen,
 * setting each label in turn leaves the window's size unchanged. Its size hint also never grows
 * wider than the window.
 */
#include "progressfit.h"

#include <QProgressDialog>
#include <QtTest>

class TestProgressFit : public QObject
{
    Q_OBJECT

private slots:
    void fitsEveryLabel_data();
    void fitsEveryLabel();
};

void TestProgressFit::fitsEveryLabel_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("none") << QStringList();
    QTest::newRow("shorter than its own") << QStringList{"a", "b"};
    QTest::newRow("growing") << QStringList{"Verifying ./1/danish/lecture.dat ...",
                                            "Verifying ./dialogue/greenlandic.txt ...",
                                            "Verifying ./welcome.txt ..."};
    QTest::newRow("one very long")
        << QStringList{"Trying to read " + QString(300, 'x') + "/lessons/revision.txt ..."};
}

void TestProgressFit::fitsEveryLabel()
{
    QFETCH(QStringList, labels);
    // The range of 0 to 26 leaves room for each row's labels to advance the value by one. With no
    // cancel button and a minimum duration of 0, nothing delays or adds to the dialog.
    QProgressDialog dialog("Checking all drives for KV1 data...", QString(), 0, 26, nullptr);
    dialog.setCancelButton(nullptr);
    dialog.setMinimumDuration(0);
    fitProgressLabels(dialog, labels);
    QCOMPARE(dialog.labelText(), QString("Checking all drives for KV1 data..."));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The size taken after the window is exposed is the reference that every later label must
    // keep.
    const QSize shown = dialog.size();
    // The window stands still while its label changes.
    for (const QString &label : labels) {
        dialog.setLabelText(label);
        dialog.setValue(dialog.value() + 1);
        QCOMPARE(dialog.labelText(), label);
        QCOMPARE(dialog.size(), shown);
        // A hint within the shown width means the new label asks for no more room than the earlier
        // fitting already gave.
        QVERIFY(dialog.sizeHint().width() <= shown.width());
    }
}

QTEST_MAIN(TestProgressFit)
#include "tst_progressfit.moc"
