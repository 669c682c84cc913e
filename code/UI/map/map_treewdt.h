#pragma once
// Channel tree of the map page (drag source of hot spots); the tree itself is still to come.
#include "svc_enums.h"
#include <QList>
#include <QWidget>

typedef tagChannelType CHN_TYPE_E;

class MapTreeWdt : public QWidget
{
    Q_OBJECT
public:
    explicit MapTreeWdt(QWidget* parent = nullptr);

    void SetDragEnable(bool enable);
    bool DragEnabled() const { return m_dragEnabled; }

signals:
    void filter_map(QList<CHN_TYPE_E>& types);

private:
    bool m_dragEnabled = false;
};
