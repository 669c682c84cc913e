#pragma once
// Table model of the encoding devices: eight columns over the page's device list, with the
// checked devices kept by identifier.
#include "modelex.h"
#include "svc_rec_org.h"
#include <QList>
#include <vector>
#include <QTableView>

class EncodeDevModelEx : public ModelEx
{
    Q_OBJECT
public:
    EncodeDevModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Header press on column 0: checks every shown row, or clears all when all were checked.
    void ToggleAllChecked();
    // The status text of the encoding device table.
    static QString StatusText(int status);

    QList<qint64> m_listChecked;

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<CDeviceBean>* m_pListDevice = nullptr;
};
