/*
 * Adapts a caller-owned list of wall tasks to the base check model by answering its row count, row
 * id, row swap and cell text hooks; the list must outlive the model and is reordered in place on
 * swaps.
 */
#pragma once
// Table model of the alarm-to-wall tasks: tick, name, the task's wall.
#include "CServiceManager.h"
#include "alarmconfig_checkmodel.h"
#include <QList>

class QTableView;

class AlarmConfigWallModel : public AlarmConfigCheckModel
{
    Q_OBJECT
public:
    AlarmConfigWallModel(QTableView* view, QList<CVideoWallSceneInfo>* tasks, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

protected:
    int Rows() const override { return m_pTasks->size(); }
    qint64 IdAt(int row) const override { return m_pTasks->at(row).sceneId; }
    void SwapRows(int a, int b) override { m_pTasks->swapItemsAt(a, b); }
    QVariant Text(int row, int column) const override;

private:
    QList<CVideoWallSceneInfo>* m_pTasks = nullptr;
};
