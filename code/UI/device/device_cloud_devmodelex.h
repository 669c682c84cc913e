#pragma once
// Table model of the managed own cloud devices: eight columns over the widget's rows, with the
// ticked devices kept by identifier in the order they were ticked.
#include "modelex.h"
#include "svc_rec_org.h"
#include <QList>
#include <vector>
#include <QTableView>

class CloudDevModelEx : public ModelEx
{
    Q_OBJECT
public:
    CloudDevModelEx(QTableView* view, QList<CDeviceBean>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void ToggleAllChecked();

    QList<qint64> m_listChecked;

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<CDeviceBean>* m_pListDevice = nullptr;
};
