#pragma once
// Table model of the users page: check, user name and user level of the page's user list.
#include <QList>
#include "modelex.h"
#include "svc_rec_session.h"
#include <vector>
#include <QTableView>

class UserModel : public ModelEx
{
    Q_OBJECT
public:
    UserModel(QTableView* view, QList<CUserBean>* users, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Unchecks everything when every shown row is checked, else checks exactly the shown rows.
    void ToggleCheckAll();
    // Ids of the checked users, in the order they were checked.
    QList<qint64>& CheckedIds() { return m_checked; }

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<CUserBean>* m_pUsers = nullptr;
    QList<qint64> m_checked;
    QTableView* m_pTableView = nullptr;
};
