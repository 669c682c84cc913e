#pragma once
// Live view page: the channel, favourites, view and sequence panels beside a live grid and its
// control bar. Four pages exist, one per live screen (0, 2, 3, 4).
#include "common_queued_parcels.h"
#include "page_form.h"
#include "CServiceManager.h"
#include "IObserver.h"
#include "svc_rec_view.h"
#include "svc_video_enums.h"
#include <list>

class PanelCtrlBtnGroupPanel;
class VideoSeqDisplay;
struct LiveFormUi;

class LiveForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit LiveForm(int screen, QWidget* parent = nullptr);
    ~LiveForm() override;

    void RefreshPage() override;
    void ClosePage() override;
    // Service thread: copies a live-recording event and hands it to the GUI thread.
    void Update(CEventBean* event) override;

    int Screen() const { return m_screen; }
    COMMON_ID CurrentView() const { return m_curView; }
    bool IsFullScreen() const { return m_bFullScreen; }
    void RecoverHistory(std::list<CHN_ID>& history) { emit recover_history(history); }
    // The grid's layout and the resource of every pane.
    void GetCurrentView(CViewBean& view);
    // Makes the grid's panes now when a view waits for them; true when it did.
    bool PlayPendingView();
    bool HasPendingPlay() const;
    // The login dialog's favourites signals (it belongs to the shell, which hands it over).
    void ConnectLoginSignals(QObject* loginDlg);

public slots:
    void OnFullScreen();
    void onSaveAsView();
    void OnPrev();
    void OnNext();
    void OnPause();
    void OnResume();
    // Makes the view current and plays it in the grid.
    void OnPlayView(CViewBean& oView);
    void updatePlayCtrl();

signals:
    void report_event(CEventBean* pEvent);
    void recover_history(std::list<CHN_ID>& history);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private slots:
    void on_btnView_clicked();
    void on_btnGroup_clicked();
    void OnFullScreenTimeout();
    void OnReportEvent(CEventBean* pEvent);
    void OnDeleteView(int id);
    void OnOpenCollectDialog(CHN_ID lChnId);
    void OnHideShowCollectPanel(bool show);
    void OnRefreshDeviceChn(DEV_ID lDevId);

private:
    QueuedParcels m_parcels;
    void BuildForm();
    // Camera sequence of the selected pane; null without a selected pane.
    VideoSeqDisplay* SelectedSequence() const;
    void RestoreScreenState();

    LiveFormUi* ui = nullptr;
    bool m_bFullScreen = false;
    COMMON_ID m_curView = -1;
    int m_screen = 0;
    PanelCtrlBtnGroupPanel* m_sections = nullptr;
    Qt::WindowFlags m_ctrlFlags;
};
