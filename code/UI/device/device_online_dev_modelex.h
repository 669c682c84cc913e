#pragma once
// Table model of the online device search over the panel's shown rows.
#include "device_online_dev_bean.h"
#include "modelex.h"
#include <QList>
#include <vector>
#include <QTableView>

class OnLineDevModelEx : public ModelEx
{
    Q_OBJECT
public:
    OnLineDevModelEx(QTableView* view, QList<COnlineDevBean*>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Checks every visible row (hidden ones unchecked), or unchecks all when none is left.
    void ToggleCheckAll();

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<COnlineDevBean*>* m_pRows = nullptr;
};
