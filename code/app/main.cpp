// Entry point of the client.
#include <QApplication>
#include <QStyleFactory>
#include "shell_singleapp.h"
#include "shell_startup.h"

int main(int argc, char* argv[])
{
    // The client draws nothing with OpenGL: on X11 Qt need not load the GL stack at start-up.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    ShellStartup::BlockSignals();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ShellStartup::RegisterTypes();
    SingleApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (app.IsRunning())
        return 0;
    return ShellStartup::Run(&app);
}
