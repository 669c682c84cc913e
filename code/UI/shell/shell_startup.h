#pragma once
// The start-up of the client, from the single-instance test to the shutdown.
#include <QFont>
#include <QString>
#include <string>

class SingleApplication;

namespace ShellStartup {
// Ignores SIGPIPE and blocks every signal but the fault signals (SEGV, BUS, FPE, ILL, ABRT)
// for this thread and every thread started later; Run lets the GUI thread take SIGTERM,
// SIGINT and SIGHUP again and ends on them as the exit command does.
void BlockSignals();
// After a failed start: the message naming the data folder and the store's trouble, when the
// store was the cause. After a start: the message about a damaged store or write-ahead log that
// was kept aside, or about a store that cannot be written.
void ReportStoreCondition();
// Type names carried by queued signals.
void RegisterTypes();
// Application font for a language code ("Chs": 微软雅黑, else Arial; 12 points, CJK fallback).
QFont ChooseFont(const std::string& code);
// Applies modulePath + "res/style_quorvex.qss"; false (and the default style) when it cannot be read.
bool ApplyStyleSheet(const QString& modulePath);
// Everything after the application object: service, main window, login, event loop, shutdown.
// app may be null (no single-instance server to hand the main window to).
int Run(SingleApplication* app);
} // namespace ShellStartup
