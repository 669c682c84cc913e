#pragma once
// Confirms which of the selected map elements to open, live or in playback.
#include "dialog_ex.h"
#include "svc_rec_emap.h"
#include <QList>

class QListWidget;
class QPushButton;

class MapSelList : public DialogEx
{
    Q_OBJECT
public:
    MapSelList(QList<CEmapPointBean>& elements, QWidget* parent = nullptr);

    // Ticked element ids (low 32 bits) in the order handed in.
    QList<int> m_ids;
    // 2 nothing chosen, 0 live view, 1 playback.
    int m_action = 2;

    QListWidget* List() const { return m_list; }

private slots:
    void on_btnLive_clicked();
    void on_btnPlayback_clicked();

private:
    void CollectCheckedIds();

    QListWidget* m_list = nullptr;
    QPushButton* m_btnLive = nullptr;
    QPushButton* m_btnPlayback = nullptr;
};
