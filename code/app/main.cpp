// Entry point of the client.
#include <QApplication>
#include <QStyleFactory>
#include "shell_singleapp.h"
#include "shell_startup.h"

int main(int argc, char* argv[])
{
    ShellStartup::BlockSignals();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ShellStartup::RegisterTypes();
    SingleApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (app.IsRunning())
        return 0;
    return ShellStartup::Run(&app);
}
