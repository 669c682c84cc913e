#pragma once
// Table of the chosen alarm sub-types: a check column, the name and the category.
#include "modelex.h"
#include <QList>
#include <vector>
#include <QTableView>

class AlarmSubTypeModel : public ModelEx
{
    Q_OBJECT
public:
    AlarmSubTypeModel(QTableView* view, QList<qint64>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Checks every visible row, or clears all checks when every row was checked.
    void ToggleAllChecked();

    QList<qint64>& CheckedList() { return m_listChecked; }
    // "Door Access Control" for 100400-100999, else "Alarm Control Panel".
    static bool IsDoorAccess(qint64 id) { return id >= 100400 && id <= 100999; }

private slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<qint64> m_listChecked;
    QTableView* m_pTable = nullptr;
    QList<qint64>* m_pRows = nullptr;
};
