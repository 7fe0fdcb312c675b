/*
 * Starts Xvfb and lets it choose a free display. The number it writes on its standard output is
 * read and kept as ":N" in name. The destructor asks the server to stop and kills it if it does
 * not stop within ten seconds.
 */
#include "xserver.h"

#include <QElapsedTimer>

XServer::XServer(const QSize &screen)
{
    // The server writes its display number on its output once it takes
    // connections.
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // "-displayfd 1" makes the server write its chosen display number to file descriptor 1, its
    // standard output, which QProcess reads here. "-nolisten tcp" keeps it off the network.
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"),
                  QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // A server that has not started within 10 s leaves name empty, so isRunning is false.
    if (!server.waitForStarted(10000))
        return;
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // Reading stops at a full line, after 30 s in all, or when the server exits.
    while (!number.endsWith('\n') && clock.elapsed() < 30000 &&
           server.state() == QProcess::Running) {
        server.waitForReadyRead(1000);
        number += server.readAllStandardOutput();
    }
    bool ok = false;
    // Output such as "99\n" trims to 99 and gives ":99"; anything unparsable leaves name empty.
    const int display = number.trimmed().toInt(&ok);
    if (ok)
        name = QStringLiteral(":%1").arg(display);
}

XServer::~XServer()
{
    if (server.state() == QProcess::NotRunning)
        return;
    server.terminate();
    // terminate sends SIGTERM; after 10 s without an exit the server is killed and awaited.
    if (!server.waitForFinished(10000)) {
        server.kill();
        server.waitForFinished();
    }
}
