#pragma once
// Table model of a group's member devices: tick, name, address and status.
#include "device_group_dev_bean.h"
#include "modelex.h"
#include <QList>
#include <vector>
#include <QTableView>

class GroupDevModelEx : public ModelEx
{
    Q_OBJECT
public:
    GroupDevModelEx(QTableView* view, QList<CGroupDevBean>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static bool IsOnline(int status) { return status == 0 || status == 2014 || status == 5095; }

    // Ticked device ids in the order of ticking.
    QList<qint64> m_listChecked;

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<CGroupDevBean>* m_pRows = nullptr;
};
