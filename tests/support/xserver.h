#ifndef KAVELU_XSERVER_H
#define KAVELU_XSERVER_H

#include <QProcess>
#include <QSize>
#include <QString>

// An X server of the test's own (Xvfb, no window manager) on a display
// number that it picks itself, for a run of the real program on an X
// desktop; stopped when the object goes.
class XServer
{
public:
    explicit XServer(const QSize &screen = QSize(1280, 1024));
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool isRunning() const { return !name.isEmpty(); }
    // ":N", for DISPLAY; empty when the server did not start.
    QString display() const { return name; }

private:
    QProcess server;
    QString name;
};

#endif
