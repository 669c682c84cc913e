#pragma once
// Table model of the alarm history page: the page's records in eleven columns with a check
// column; the checked identifiers survive paging.
#include "modelex.h"
#include "svc_rec_alarm.h"
#include "svc_types.h"
#include <QList>
#include <vector>
#include <QTableView>

class ALarmHistoryModelEx : public ModelEx
{
    Q_OBJECT
public:
    enum Column
    {
        ColCheck = 0,
        ColTime,
        ColSource,
        ColType,
        ColLevel,
        ColRemarksHidden,
        ColStatus,
        ColAckUser,
        ColAckTime,
        ColRemarks,
        ColPreview,
        ColCount
    };

    ALarmHistoryModelEx(QTableView* view, QList<CAlarmBean>* records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // A press on the check column's header: checks every shown row, or none when all were.
    void CheckAll();
    void ToggleAllChecked() { CheckAll(); }

    const QList<long long>& CheckedIds() const { return m_checked; }
    void SetCheckedIds(const QList<long long>& ids) { m_checked = ids; }
    void ClearChecked() { m_checked.clear(); }

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

public slots:
    void getAlarmInfoSlot(int row);
    void openPictureResultSlot(int source, N_TIME_T time, ALARM_TYPE_E type, bool hasPicture);

signals:
    void openPictureSignal(int source, N_TIME_T time, ALARM_TYPE_E type);

private:
    QList<long long> m_checked;
    QList<long long> m_noPicture;
    QList<CAlarmBean>* m_pRecords = nullptr;
};
