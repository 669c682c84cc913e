#pragma once
// "Signal Source": the local inputs of the current wall's decoders.
#include <QWidget>
#include "svc_types.h"

class WallLocalChn : public QWidget
{
    Q_OBJECT
public:
    explicit WallLocalChn(QWidget* parent = nullptr);
    ~WallLocalChn() override;

    void SetWall(WALL_ID wallId);
    WALL_ID GetWall() const { return m_lWallId; }

private:
    WALL_ID m_lWallId = -1;
};
