#pragma once
// One screen of the wall set-up grid: the decoding output bound to it, shown by device and output
// name; outputs are dropped on it from the decoder tree and unbound with its close button.
#include <QList>
#include <QWidget>
#include "CServiceManager.h"
#include "IObserver.h"
#include "common_queued_parcels.h"

class QLabel;
class WallGrid;
class WallPaneStatus;

class WallCfgPane : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    WallCfgPane(int row, int column, QWidget* parent = nullptr);
    ~WallCfgPane() override;

    void Update(CEventBean* data) override;

    // Binds chn to this screen (refused without a resolution or when chn is bound already), or
    // unbinds it when it is this screen's output.
    void BindChannel(bool bind, CHN_ID chn);
    void SetChannel(bool bind, CHN_ID chn) { BindChannel(bind, chn); }
    // "Not Bound", "Channel Offline", or "device:output" with the texts of the spliced screens.
    QString GetBindText();
    QString GetLabelText() { return GetBindText(); }
    void RefreshStyle();
    void HideCloseButton();

    QLabel* Label() const { return m_pLabel; }
    WallGrid* Frame() const { return m_pFrame; }
    WallPaneStatus* Status() const { return m_pStatus; }

    WallPaneStatus* m_pStatus = nullptr;
    bool m_bSelected = false;
    bool m_bBound = false;
    QString m_strText;
    qint64 m_lScreenNo = 0;
    CHN_ID m_lChnId = -1;
    int m_nResolution = 27;
    int m_nRow = 0;
    int m_nCol = 0;
    int m_nColSpan = 1;
    int m_nRowSpan = 1;
    QList<WallCfgPane*> m_lstSplicedPane;

signals:
    void pane_selected(WallCfgPane* pScreen, bool bMultiSel);
    void bind_status_changed();
    void report_event(CEventBean* pEvent);
    void unsplice_window(WallCfgPane* pScreen);
    void sig_startpos(int row, int column);
    void sig_endpos(int row, int column);

public slots:
    void OnClose();
    void OnReportEvent(CEventBean* pEvent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void PlaceStatus();
    void FinishBinding(bool bind);

    WallGrid* m_pFrame = nullptr;
    QLabel* m_pLabel = nullptr;
    QueuedParcels m_parcels;
};
