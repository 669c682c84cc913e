/*
 * DoTask searches each requested channel for recordings of all types within the request's time
 * span, one service call each. Failed or empty searches are skipped. m_nFound becomes 1 once any
 * channel has recordings. The tag and lock maps are only cleared here.
 */
#include "download_search_record_thread.h"

SearchRecordThread::SearchRecordThread(QList<CRecordBean>& requests) : TaskThread(nullptr), m_requests(requests) {}

SearchRecordThread::~SearchRecordThread() = default;

int SearchRecordThread::DoTask()
{
    m_records.clear();
    m_tags.clear();
    m_locks.clear();
    for (const CRecordBean& req : m_requests) {
        RECORD_LIST found;
        if (CServiceManager::GetInstance()->AvSearchRecord(req.chnId, tagRecordSrc(req.source), RECORD_TYPE_ALL,
                                                            req.beginTime, req.endTime, found)
            != 0)
            continue;
        if (found.empty())
            continue;
        m_nFound = 1;
        m_records.emplace(req.chnId, found);   // a channel asked twice keeps its first result
    }
    return 0;
}
