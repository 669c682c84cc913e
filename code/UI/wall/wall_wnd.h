#pragma once
// Screen grid of a wall being set up: one WallCfgPane per screen in the wall's rows and columns,
// the selection, the bindings of decoding outputs, and the wall's windows derived from them.
#include <QList>
#include <QMap>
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
    // Reads the own wall's windows (or takes the given ones) and shows every window over two or
    // more screens as a spliced block; nothing when the decoder manages windows itself.
    void LoadSceneWnds();
    void SetSceneWnds(const std::list<CVideoWallSceneWndBean>& wnds);
    // One window per bound screen: unchanged windows kept, vanished ones deleted, new ones added
    // numbered in the gaps; mode 2 keeps everything local.
    void ApplySceneWnds(WALL_ID wall, int mode);
    void SaveSplicedWindows(WALL_ID wall, int mode) { ApplySceneWnds(wall, mode); }
    std::list<CVideoWallSceneWndInfo> GetSceneWnds() const;

    // Splices the selected cells into one block (they must be bound, unspliced and fill a
    // rectangle), or undoes the block of the one selected cell.
    void SpliceScreens();
    void UnspliceScreen();
    // The cell at (row, column) heads a block of columnCount x rowCount screens; blocks that
    // would reach beyond the cells or over another block are not made.
    void SpliceBlock(int row, int column, int columnCount, int rowCount);
    // Splice buttons: offered at all, Unsplice in place of Splice, enabled.
    void GetSpliceState(bool& supported, bool& unsplice, bool& enabled) const;
    // End of a drag: exchanges the start and end cells (swap mode) or adds the bound cells of
    // the rectangle between them to the selection.
    void SelectRange(int row, int column);

    WallCfgPane* Pane(int row, int column) const;
    QList<WallCfgPane*> SelectedPanes() const { return m_lstSelected; }
    bool IsDragging() const { return m_bDrag; }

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void RemoveCells();
    void UpdateStretch();
    void StartDrag();
    void SwapScreens(int startRow, int startCol, int endRow, int endCol);
    void SpliceCurrentWnds();
    void ClearSelection();
    static bool IsMatrix(const QMap<int, QList<int>>& lines, int& count);
    bool IsCovered(const WallCfgPane* pane) const;
    void LogRange() const;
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
    bool m_bDrag = false;
    bool m_bSwapMode = false;
    int m_nStartRow = -1;
    int m_nStartCol = -1;
    int m_nEndRow = -1;
    int m_nEndCol = -1;
    // While a whole-grid binding runs, cells' changes are reported once at its end.
    int m_nBatch = 0;
    bool m_bBindPending = false;
};
