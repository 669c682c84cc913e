#pragma once
// Table model of the selected alarm sources: tick, number, source text, alarm type text.
#include "CServiceManager.h"
#include "modelex.h"
#include <QList>
#include <vector>

class QTableView;

// One row of the selected alarm sources: a key unique within the list and the source.
struct AlarmSrcRow
{
    int key = 0;
    CAlarmSrcBean src;
};

class AlarmSrcModel : public ModelEx
{
    Q_OBJECT
public:
    AlarmSrcModel(QTableView* view, QList<AlarmSrcRow*>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Rows of the wanted alarm types (every type when empty) whose texts hold the keyword. The
    // filter is kept, so a refresh or a sort shows the same rows.
    void SetFilter(const QList<long long>& types, const QString& keyword);
    void FilterRows(const QString& keyword) override;

    QList<int> m_listChecked;   // ticked keys, in the order ticked

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<AlarmSrcRow*>* m_pRows = nullptr;
    QList<long long> m_listTypes;
};
