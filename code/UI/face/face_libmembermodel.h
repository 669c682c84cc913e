#pragma once
// Table model over the face library page's members: personal data, custom attribute values
// and the check marks kept by member id.
#include "modelex.h"
#include "svc_rec_face.h"
#include <QList>
#include <vector>
#include <QTableView>

class FaceLibMemeberModel : public ModelEx
{
    Q_OBJECT
public:
    FaceLibMemeberModel(QTableView* view, QList<CFaceInfo>* members, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Checks every shown row, or unchecks all when every row was checked.
    void ToggleAllChecked();
    // Replaces the header texts (the page knows the attribute names).
    void SetHeader(const QList<QString>& header) { m_listHeader = header; }
    const QList<QString>& Header() const { return m_listHeader; }

    QList<qint64> m_checkedIds; // member ids of the checked rows, in check order

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<CFaceInfo>* m_pMembers = nullptr;
};
