#pragma once
// Table model of the alarm-to-wall tasks: tick, name, the task's wall.
#include "CServiceManager.h"
#include "modelex.h"
#include <QList>

class QTableView;

class AlarmConfigWallModel : public ModelEx
{
    Q_OBJECT
public:
    AlarmConfigWallModel(QTableView* view, QList<CVideoWallSceneInfo>* tasks, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Ticks every row the view shows, or unticks all when every task is ticked.
    void CheckAll();

    QList<qint64> m_listChecked;   // task ids of the ticked rows, in the order ticked

public slots:
    void OnChangePos(int a, int b);

private:
    QList<CVideoWallSceneInfo>* m_pTasks = nullptr;
};
