#ifndef KAVELU_XVIDTEST_H
#define KAVELU_XVIDTEST_H

#include <QDialog>
#include <QString>

class VideoPane;

// The codec test: plays a short video for six seconds, then asks whether
// both picture and sound came through. A yes is remembered as "has_xvid".
class XvidTest : public QDialog
{
    Q_OBJECT

public:
    explicit XvidTest(const QString &path);
    ~XvidTest() override;

public slots:
    void finished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    VideoPane *mediaPlayer;
};

#endif
