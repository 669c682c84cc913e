#pragma once
// Model of the device status table: name, type, address, online, recording and disk state of
// the window's rows.
#include "device_status_bean.h"
#include "modelex.h"
#include <QList>
#include <QTableView>

class EncodeDevStatusModelEx : public ModelEx
{
    Q_OBJECT
public:
    // Role: true for a device row.
    static constexpr int kDeviceRole = 255;
    // Role of column 0: 0 no fold icon, 1 folded, 2 unfolded.
    static constexpr int kFoldRole = 256;

    EncodeDevStatusModelEx(QTableView* view, QList<CDevStatusBean>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static bool IsNvr(int kind) { return kind == 1 || kind == 36869; }
    static bool IsOnline(int status) { return status == 0 || status == 2014 || status == 5095; }
    // "Normal(3GB/4GB)" and the like for a recorder's disks.
    static QString DiskText(const CDiskListInfo& info);

private:
    QList<CDevStatusBean>* m_pListBean = nullptr;
};
