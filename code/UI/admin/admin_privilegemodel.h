#pragma once
// Model of the user editor's permission table: one row per offered permission with its tick.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

class QTableView;

// One row of the permission table: the administration code and its text.
struct PermissionRow
{
    int code = 0;
    QString text;
};

class PrivilegeModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    PrivilegeModel(QTableView* view, QList<PermissionRow>* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Unticks every row when all are ticked, else ticks every row the view shows.
    void ToggleCheckAll();
    void SetHoverRow(int row);
    // Begin and end of a reset (after the rows or the ticks were rebuilt).
    void Reset();

    QList<PermissionRow>* rows = nullptr;
    bool allChecked = false;
    // Codes of the ticked rows, each once.
    QList<int> checkedCodes;
    QTableView* view = nullptr;
    int hoverRow = -1;

private:
    QStringList m_header;
};
