#pragma once
// The application object that keeps the client to one running instance per executable and user.
#include <QApplication>
#include <QPointer>
#include <QWidget>

class QLocalServer;

class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    SingleApplication(int& argc, char** argv);

    bool IsRunning() const { return m_bRunning; }
    void SetMainWindow(QWidget* w) { m_mainWindow = w; }
    QString ServerName() const { return m_serverName; }

    // Name of the local server: the executable's file name and the current user.
    static QString ServerNameFor(const QString& executablePath);

private slots:
    void newLocalConnection();

private:
    void InitLocalConnection();

    QPointer<QWidget> m_mainWindow;
    bool m_bRunning = false;
    QLocalServer* m_localServer = nullptr;
    QString m_serverName;
};
