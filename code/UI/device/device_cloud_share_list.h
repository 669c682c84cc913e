#pragma once
// "My Sharing Records": the shares the cloud account made, each withdrawn with one click.
#include "dialog_ex.h"
#include "svc_rec_cloud.h"
#include <QList>

class QPushButton;
class QTableWidget;

class DevCloudShareList : public DialogEx
{
    Q_OBJECT
public:
    explicit DevCloudShareList(QWidget* parent = nullptr);

    void RefreshList();

    QTableWidget* Table() const { return m_pTable; }

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_btnClose_clicked();

private:
    QTableWidget* m_pTable = nullptr;
    QPushButton* m_pClose = nullptr;
    QList<CShareDevInfo> m_listShare;
};
