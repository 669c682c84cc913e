#pragma once
// Devices of one device group, beside the group tree of the Group tab.
#include "svc_types.h"
#include <QWidget>

class CustomIconBtn;
class QTableWidget;

class GroupShowDev : public QWidget
{
    Q_OBJECT
public:
    explicit GroupShowDev(QWidget* parent = nullptr);

    // Permission 28 enables the tool bar.
    void RefreshPage();
    void RefreshRights() { RefreshPage(); }
    ORG_ID CurrentGroup() const { return m_lGroupId; }
    QTableWidget* Table() const { return m_table; }

public slots:
    void showCamera(ORG_ID groupId);

private:
    QList<CustomIconBtn*> m_buttons;
    QTableWidget* m_table = nullptr;
    ORG_ID m_lGroupId = 1;
};
