#pragma once
// Table model of every device shared with the cloud account (details window): eight columns, the
// ticked devices kept by identifier, and a filter on the Status column.
#include "modelex.h"
#include "device_cloud_share_item.h"
#include <QList>
#include <vector>
#include <QTableView>

class CloudShareDevManageModelEx : public ModelEx
{
    Q_OBJECT
public:
    CloudShareDevManageModelEx(QTableView* view, QList<CloudShareDevItem>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Shows the rows whose Status text contains the text (all rows for an empty text).
    void FilterRows(const QString& text) override;

    void ToggleAllChecked();

    QList<qint64> m_listChecked;

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<CloudShareDevItem>* m_pListDevice = nullptr;
};
