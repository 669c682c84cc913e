#pragma once
// Screen grid of a wall being set up: one WallCfgPane per screen in the wall's rows and columns,
// the selection, the bindings of decoding outputs, and the wall's windows derived from them.
#include <QList>
#include <list>
#include <map>
#include "CServiceManager.h"
#include "wait_taskwidget.h"

class QGridLayout;
class WallCfgPane;

class WallWnd : public WaitTaskWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxLines = 36;

    explicit WallWnd(QWidget* parent = nullptr);
    ~WallWnd() override;

    // Rebuilds every cell from the record (screen numbers, bound outputs, own formats).
    void SetWallInfo(const CVideoWallInfo& wall);
    CVideoWallInfo GetWallInfo() const { return m_oWallInfo; }
    const CPMRCapability& GetCapability() const { return m_oCap; }
    // true: cells keep their close (unbind) button; false hides it on every cell.
    void SetSwapMode(bool swap);
    void SetCloseEnabled(bool enabled) { SetSwapMode(enabled); }
    // The wall's format, taken by a cell without one of its own when it binds (27 none).
    void SetResolution(int fmt) { m_oWallInfo.videoFormat = fmt; }
    int GetResolution() const { return m_oWallInfo.videoFormat; }

    void BindChannel(bool bind, CHN_ID chn);
    // Binds the outputs free of other walls to the screens in row order.
    void BindAll(std::list<CHN_ID>& outputs);
    void AutoBind(const std::list<qint64>& outputs);
    void UnbindAll();
    void GetBindInfo(std::map<long long, CVideoWallBindInfo>& binds) const;
    void GetResolutionInfo(std::map<long long, int32_t>& formats) const;
    void GetBindMap(std::map<long long, CVideoWallBindInfo>& binds) const { GetBindInfo(binds); }
    void GetResolutionMap(std::map<long long, int32_t>& formats) const { GetResolutionInfo(formats); }

    // Reads the wall's windows (those of kind 0 on walls of kind 1 and 2); a failure keeps them.
    void ReadSceneWnds(WALL_ID wall);
    void RefreshSceneWnds() { ReadSceneWnds(m_oWallInfo.wallId); }
    void LoadSceneWnds() { RefreshSceneWnds(); }
    // One window per bound screen: unchanged windows kept, vanished ones deleted, new ones added
    // numbered in the gaps; mode 2 keeps everything local.
    void ApplySceneWnds(WALL_ID wall, int mode);
    void SaveSplicedWindows(WALL_ID wall, int mode) { ApplySceneWnds(wall, mode); }
    std::list<CVideoWallSceneWndInfo> GetSceneWnds() const;

    WallCfgPane* Pane(int row, int column) const;
    QList<WallCfgPane*> SelectedPanes() const { return m_lstSelected; }

signals:
    void select_changed();
    void bind_status_changed();

public slots:
    void OnCfgPaneSelected(WallCfgPane* pScreen, bool bMultiSel);
    void GetChannelStatus(CHN_ID lChlId, qint32& lChlStatus);
    void RestoreSplicedScreen(WallCfgPane* pScreen);
    void OnStartPos(int row, int column);
    void OnEndPos(int row, int column);

private slots:
    void OnPaneBindChanged();

private:
    void RemoveCells();
    void UpdateStretch();
    int Rows() const;
    int Columns() const;

    QGridLayout* m_pGrid = nullptr;
    QList<WallCfgPane*> m_lstSelected;
    WallCfgPane* m_pPanes[kMaxLines][kMaxLines] = {};
    CVideoWallInfo m_oWallInfo;
    CPMRCapability m_oCap;
    std::list<CVideoWallSceneWndBean> m_lstSceneWnds;
    std::list<CVideoWallSceneWndInfo> m_lstResultWnds;
    int m_nPrevRows = 1;
    int m_nPrevCols = 1;
    bool m_bSwapMode = false;
    // While a whole-grid binding runs, cells' changes are reported once at its end.
    int m_nBatch = 0;
    bool m_bBindPending = false;
};
