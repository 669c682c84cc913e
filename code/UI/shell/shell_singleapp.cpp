/*
 * Decides at start-up whether another instance of this executable already runs for the same user.
 * The constructor derives a per-user server name and first tries to connect to it. If that works,
 * IsRunning() reports true and no server is made. Otherwise this instance listens under the name,
 * and each later start that connects makes it raise the window handed over with SetMainWindow.
 */
#include "shell_singleapp.h"
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

SingleApplication::SingleApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    m_serverName = ServerNameFor(QCoreApplication::applicationFilePath());
    InitLocalConnection();
}

QString SingleApplication::ServerNameFor(const QString& executablePath)
{
    // Per user, so that one user's instance never answers (or blocks) another user's start.
    return QFileInfo(executablePath).fileName() + QStringLiteral("-") + QString::number(getuid());
}

void SingleApplication::InitLocalConnection()
{
    {
        QLocalSocket socket;
        socket.connectToServer(m_serverName, QIODevice::ReadWrite);
        if (socket.waitForConnected(500)) {
            m_bRunning = true;
            return;
        }
    }
    m_localServer = new QLocalServer(this);
    m_localServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_localServer, &QLocalServer::newConnection, this, &SingleApplication::newLocalConnection);
    // AddressInUseError here means the name is held although the connect attempt above got no
    // answer, so the name is removed and listening is tried once more.
    if (!m_localServer->listen(m_serverName) && m_localServer->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_serverName);
        m_localServer->listen(m_serverName);
    }
}

void SingleApplication::newLocalConnection()
{
    QLocalSocket* socket = m_localServer->nextPendingConnection();
    if (!socket)
        return;
    socket->waitForReadyRead(1000);
    delete socket;
    if (m_mainWindow)
        m_mainWindow->activateWindow();
}
