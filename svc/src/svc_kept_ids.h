#pragma once
#include "svc_prepared.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QString>
#include <algorithm>
#include <climits>
#include <list>
#include <vector>

// A search's record ids kept in result order, one list per slot, read back a page at a time.
// The lists belong to the session that searched: a login or logout forgets them.
template <int Slots>
class KeptIds
{
public:
    // Keeps the ids in the first column of q's rows; returns their count.
    int Keep(int slot, QSqlQuery& q)
    {
        std::vector<long long> ids;
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
        const int count = static_cast<int>(std::min<size_t>(ids.size(), size_t(INT_MAX)));
        QMutexLocker lock(&m_mutex);
        syncSession();
        m_ids[slot] = std::move(ids);
        ++m_generation;
        return count;
    }

    void Clear()
    {
        QMutexLocker lock(&m_mutex);
        for (auto& ids : m_ids)
            ids.clear();
        ++m_generation;
    }

    // Ids [start, start + count) of a slot's list, and the number of the list they come from
    // (it changes whenever any list is replaced or cleared).
    std::vector<long long> Ids(int slot, int start, int count, quint64* generation)
    {
        QMutexLocker lock(&m_mutex);
        syncSession();
        const std::vector<long long>& ids = m_ids[slot];
        const size_t from = std::min(size_t(start), ids.size());
        const size_t to = std::min(from + size_t(count), ids.size());
        *generation = m_generation;
        return std::vector<long long>(ids.begin() + from, ids.begin() + to);
    }

    quint64 Generation()
    {
        QMutexLocker lock(&m_mutex);
        syncSession();
        return m_generation;
    }

    // Reads rows [start, start + count) of the kept list with selectById (one bound id); a record
    // removed since the search is left out. False on a store error.
    template <class T, class ReadRow>
    bool ReadPage(int slot, int start, int count, const QString& selectById, std::list<T>& out,
                  ReadRow readRow)
    {
        std::vector<long long> page;
        {
            QMutexLocker lock(&m_mutex);
            syncSession();
            const std::vector<long long>& ids = m_ids[slot];
            const size_t from = std::min(size_t(start), ids.size());
            const size_t to = std::min(from + size_t(count), ids.size());
            page.assign(ids.begin() + from, ids.begin() + to);
        }
        QSqlQuery* q = svc::preparedStatement(selectById);
        if (!q)
            return false;
        for (long long id : page) {
            q->bindValue(0, id);
            if (!q->exec()) {
                q->finish();
                return false;
            }
            if (q->next())
                out.push_back(readRow(*q));
            q->finish();
        }
        return true;
    }

private:
    // With m_mutex held.
    void syncSession()
    {
        const long long serial = svc::sessionSerial();
        if (serial == m_serial)
            return;
        for (auto& ids : m_ids)
            ids.clear();
        m_serial = serial;
        ++m_generation;
    }

    QMutex m_mutex;
    std::vector<long long> m_ids[Slots];
    quint64 m_generation = 0;
    long long m_serial = -1;
};
