#pragma once
// Map resources tree (maps and hot spots); the tree itself is still to come.
#include "svc_rec_emap.h"
#include <QWidget>

class MapRelation : public QWidget
{
    Q_OBJECT
public:
    explicit MapRelation(QWidget* parent = nullptr);

    void SetReviewMode(bool review);
    void RefreshTreeLater();
    bool ReviewMode() const { return m_review; }

public slots:
    void OnSetCurrentMap(CEmapBean& map);

signals:
    void sel_map(COMMON_ID id);
    void find_point(COMMON_ID id);

private:
    bool m_review = false;
};
