#pragma once
// Model of the person table: one row per person, a check box in column 0 that follows the
// person (checks are kept by id), sorting and the keyword filter of ModelEx.
#include "modelex.h"
#include "CServiceManager.h"
#include <QList>
#include <vector>
#include <QTableView>

class AcsPersonModelEx : public ModelEx
{
    Q_OBJECT
public:
    AcsPersonModelEx(QTableView* view, const QList<CAcsPerson>& persons, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void SetPersons(const QList<CAcsPerson>& persons);
    // Every visible person checked, or none when every person already is.
    void ToggleCheckAll();
    // Filters the rows; hidden persons lose their check and nobody stays selected.
    void SetFilter(const QString& text);
    const QList<CAcsPerson>& Rows() const { return rows; }

    // "Male" for a non-zero gender, else "Female".
    static QString GetGenderText(int gender);

    QList<COMMON_ID> checkedIds;

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    void InitHeader();

    QTableView* view = nullptr;
    QList<CAcsPerson> rows;
};
