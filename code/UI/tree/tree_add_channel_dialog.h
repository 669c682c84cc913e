/*
 * Declares the channel picker dialog; its user connects add_channels and runs it, and Panel()
 * exposes the CollChnPanel for further setup.
 */
#pragma once
// "Select Channels": checks up to 1024 video channels for a favourites folder.
#include "CServiceManager.h"
#include "dialog_ex.h"

class CollChnPanel;
struct TreeDialogForm;

class AddChannelDialog : public DialogEx
{
    Q_OBJECT
public:
    AddChannelDialog(ORG_ID folder, int useType, QWidget* parent = nullptr);
    ~AddChannelDialog() override;

    CollChnPanel* Panel() const { return m_pPanel; }
    // Upper bound tested by OnAddItem.
    static constexpr int kMaxChannels = 1024;

signals:
    void add_channels(ORG_ID lOrgId, QList<CHN_ID> channels);

public slots:
    void OnCancel();
    void OnAddItem();

private:
    TreeDialogForm* ui = nullptr;
    CollChnPanel* m_pPanel = nullptr;   // "oChannel"
    ORG_ID m_lOrgId = 0;
};
