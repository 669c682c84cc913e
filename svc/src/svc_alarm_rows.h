#pragma once
// Batch row calls of the alarm configuration stores: rows that tests make fail, the row loop
// and the rows' ids for the journal.
#include "svc_rec_common.h"
#include <QMutex>
#include <QString>
#include <functional>
#include <list>
#include <set>

namespace svc {

class AlarmRows
{
public:
    // Test control: rows of these ids answer code (an empty set: none).
    void failRows(const std::set<long long>& ids, int code);

    // Gives every row its result: the injected code, not found for an unknown id, else the
    // change's outcome. True when some row changed.
    bool apply(std::list<CBatchTaskResult>& rows, const std::function<bool(long long)>& exists,
               const std::function<bool(long long)>& change) const;

    // The rows' ids, space separated.
    static QString args(const std::list<CBatchTaskResult>& rows);

private:
    int injectedCode(long long id) const;

    mutable QMutex m_mutex;
    std::set<long long> m_ids;
    int m_code = 0;
};

} // namespace svc
