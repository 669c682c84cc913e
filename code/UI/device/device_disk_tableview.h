#pragma once
// Table of disk rows whose capacity bar sets a row's assigned share when dragged.
#include "device_disk_distribute_row.h"
#include <QList>
#include <QTableView>

class DiskDistributeDelegate;

class DevDiskTableView : public QTableView
{
    Q_OBJECT
public:
    explicit DevDiskTableView(QWidget* parent = nullptr);

    // The lists belong to the caller and must outlive the view.
    void SetDiskData(QList<DiskDistributeRow>* rows, QList<int>* assigned);
    DiskDistributeDelegate* Delegate() const { return m_pDelegate; }

signals:
    void data_changed(QModelIndex index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QList<DiskDistributeRow>* m_pRows = nullptr;
    DiskDistributeDelegate* m_pDelegate = nullptr;
    QList<int>* m_pAssigned = nullptr;
};
