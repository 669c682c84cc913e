#pragma once
// "Playback" dialog of the map: hosts a playback page (built on first use) for channels
// picked on the map.
#include "dialog_ex.h"
#include "page_form.h"
#include "svc_types.h"
#include <QList>

class PlayBackForm;
class QVBoxLayout;

class MapPlaybackDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit MapPlaybackDlg(QWidget* parent = nullptr);
    ~MapPlaybackDlg() override;

    void CheckChannels(QList<CHN_ID>& channels);
    void ClosePage();
    // The hosted page; null until the first request.
    PlayBackForm* Page() const { return m_page; }

public slots:
    void OnCloseWindow() override;
    void OnVideoFullScreen(TAB_PAGE_E nFormId, bool bFullScreen);

private:
    PlayBackForm* EnsurePage();

    QVBoxLayout* m_layout = nullptr;
    PlayBackForm* m_page = nullptr;
};
