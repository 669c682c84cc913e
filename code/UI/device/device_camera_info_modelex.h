#pragma once
// Table model of the keyboard's camera entries: reads the panel's entry list in place and keeps
// the ticked rows by keyboard number.
#include "modelex.h"
#include "svc_rec_keyboard.h"
#include <QList>
#include <QMap>

class CameraInfoModelEx : public ModelEx
{
    Q_OBJECT
public:
    CameraInfoModelEx(QTableView* view, QList<CNetKBCameraInfo>* entries, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Header press on column 0: ticks every shown row, or none when every entry was ticked.
    void ToggleAllChecked();

    QList<int> m_listChecked;   // ticked keyboard numbers, in ticking order

public slots:
    void OnChangePos(int a, int b);

private:
    QTableView* m_pTableView = nullptr;
    QList<CNetKBCameraInfo>* m_pList = nullptr;
    QMap<int, QString> m_mapStream;
};
