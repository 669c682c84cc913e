#pragma once
// Worker of the multi-channel download window: searches the recordings of each requested
// channel in turn; the window reads the maps after the thread has finished.
#include "task_thread.h"
#include "CServiceManager.h"
#include <QList>
#include <map>

class SearchRecordThread : public TaskThread
{
    Q_OBJECT
public:
    explicit SearchRecordThread(QList<CRecordBean>& requests);
    ~SearchRecordThread() override;

    QList<CRecordBean> m_requests;
    int m_nFound = 0;
    std::map<CHN_ID, RECORD_LIST> m_records;
    std::map<CHN_ID, RECORDTAG_LIST> m_tags;
    std::map<CHN_ID, RECORDLOCK_LIST> m_locks;

protected:
    int DoTask() override;
};
