#pragma once
// Log line through the service library with process, thread, level, source and line.
#include <QCoreApplication>
#include <QThread>
#include "CServiceManager.h"

#define QV_LOG(level, text)                                                                              \
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),                           \
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), \
                                           (level), __FILE__, __LINE__, (text))
