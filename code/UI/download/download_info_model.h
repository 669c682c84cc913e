#pragma once
// Model of the download task table: rows read live from the task window's list, check marks
// kept by task id. The cells are drawn by RecordDownloadDelegate.
#include "modelex.h"
#include "download_task_row.h"
#include <QList>
#include <QTableView>

class RecordDownloadDelegate;

class DownloadInfoModel : public ModelEx
{
    Q_OBJECT
public:
    DownloadInfoModel(QTableView* view, QList<DownloadTaskRow*>* rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QList<int>& CheckedList() { return m_listChecked; }

public slots:
    // Unticks everything when as many ids are ticked as there are rows, else ticks every shown row.
    void CheckAll();

private:
    QList<DownloadTaskRow*>* m_pRows = nullptr;
    QTableView* m_pTable = nullptr;
    RecordDownloadDelegate* m_pDelegate = nullptr;
    QList<int> m_listChecked;
};
