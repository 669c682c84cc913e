/*
 * Declares the favourites-folder picker for one channel; m_lChnId keeps the channel from the
 * constructor, the one OK sends.
 */
#pragma once
// "Select Favorites": picks the favourites folder for one channel.
#include "CServiceManager.h"
#include "dialog_ex.h"

class CollectPanel;
struct TreeDialogForm;

class ChannelCollectDialog : public DialogEx
{
    Q_OBJECT
public:
    ChannelCollectDialog(CHN_ID chn, int caller, QWidget* parent = nullptr);
    ~ChannelCollectDialog() override;

    CollectPanel* Panel() const { return m_pCollect; }

signals:
    void add_one_chn(CHN_ID lChnId);

public slots:
    void OnCancel();
    void OnAddItem();

private:
    TreeDialogForm* ui = nullptr;
    CollectPanel* m_pCollect = nullptr;   // "oCollect"
    CHN_ID m_lChnId = -1;
};
