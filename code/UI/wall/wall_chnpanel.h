#pragma once
// Side panel of video channels with "Play on Screen" and "Play on Wall".
#include <QWidget>
#include "svc_types.h"

class QPushButton;
class WallChannelPanel;

class WallChnPanel : public QWidget
{
    Q_OBJECT
public:
    explicit WallChnPanel(QWidget* parent = nullptr);
    ~WallChnPanel() override;

    WallChannelPanel* GetChannelPanel() const { return m_pTree; }

signals:
    void WallToSel();
    void WallToAll();
    void open_collect_dialog(CHN_ID lChnId);
    void del_collect_chn(CHN_ID lChnId);
    void hide_chn_col_btn(bool bHide);

private:
    QPushButton* m_pToSel = nullptr;
    QPushButton* m_pToAll = nullptr;
    WallChannelPanel* m_pTree = nullptr;
};
