/*
 * Runs a batch of row changes and sets a result code on each row, with a test hook that forces a
 * chosen code for chosen ids. The forced ids and code are shared under one mutex, and apply checks
 * them for each row before it calls the existence and change callbacks.
 */
#include "svc_alarm_rows.h"
#include "svc_errors.h"
#include <QMutexLocker>
#include <QStringList>

namespace svc {

void AlarmRows::failRows(const std::set<long long>& ids, int code)
{
    QMutexLocker lock(&m_mutex);
    // Replaces the previous set, so only the ids in the last call fail, all with this one code.
    m_ids = ids;
    m_code = code;
}

int AlarmRows::injectedCode(long long id) const
{
    QMutexLocker lock(&m_mutex);
    return m_ids.count(id) ? m_code : 0;
}

bool AlarmRows::apply(std::list<CBatchTaskResult>& rows, const std::function<bool(long long)>& exists,
                      const std::function<bool(long long)>& change) const
{
    bool changed = false;
    for (CBatchTaskResult& row : rows) {
        // A forced row runs neither callback and does not count as changed.
        if (const int code = injectedCode(row.id)) {
            row.result = code;
            continue;
        }
        if (!exists(row.id)) {
            row.result = SVC_ERR_NOT_FOUND;
            continue;
        }
        const bool ok = change(row.id);
        row.result = ok ? SVC_OK : SVC_ERR_DB_OPERATE;
        // One failed change leaves the result true if any other row changed.
        changed = changed || ok;
    }
    return changed;
}

QString AlarmRows::args(const std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    return ids.join(QLatin1Char(' '));
}

} // namespace svc
